#include "engine/widgets/selectable.h"

#include "engine/widgets/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetGameObject());
}

} // namespace engine
