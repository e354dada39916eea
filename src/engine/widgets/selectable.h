#pragma once

#include "engine/component.h"

namespace engine {

// Base of the controls a player can tap.
class Selectable : public Component {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

    // Whether a tap would reach it now: interactable, active and enabled, and not locked by a
    // canvas group above it.
    bool IsInteractable() const;

private:
    bool m_interactable = true;
};

} // namespace engine
