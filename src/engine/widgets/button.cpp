#include "engine/widgets/button.h"

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    m_on_click.Invoke();
    return true;
}

} // namespace engine
