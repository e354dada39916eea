#pragma once

#include "engine/ui/event_handlers.h"
#include "engine/widgets/callback_list.h"
#include "engine/widgets/selectable.h"

namespace engine {

// A tap on it (a pointer click from the event system) is a Click().
class Button : public Selectable, public IPointerClickHandler {
public:
    CallbackList<>& OnClick() { return m_on_click; }

    // A tap: calls the click listeners when IsInteractable(). Returns whether it did.
    bool Click();

    void OnPointerClick(PointerEventData& event_data) override;

private:
    CallbackList<> m_on_click;
};

} // namespace engine
