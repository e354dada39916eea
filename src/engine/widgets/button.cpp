/*
 * Turns a left-button pointer click into Click(), which calls the listeners only while the button
 * is interactable.
 */
#include "engine/widgets/button.h"

#include "engine/ui/pointer_event_data.h"

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    // A listener may destroy this button, so no member is touched afterwards.
    m_on_click.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& event_data) {
    if (event_data.button == PointerButton::Left) {
        Click();
    }
}

} // namespace engine
