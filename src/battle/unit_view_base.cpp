#include "battle/unit_view_base.h"

#include "battle/lock_component.h"
#include "engine/game_object.h"

namespace battle {

LockComponent& UnitViewBase::Lock() {
    if (LockComponent* lock = GetComponent<LockComponent>()) {
        return *lock;
    }
    return GetGameObject().AddComponent<LockComponent>();
}

} // namespace battle
