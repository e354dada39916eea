#pragma once

#include "engine/widgets/callback_list.h"
#include "engine/widgets/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    CallbackList<>& OnClick() { return m_on_click; }

    // A tap: calls the click listeners when IsInteractable(). Returns whether it did.
    bool Click();

private:
    CallbackList<> m_on_click;
};

} // namespace engine
