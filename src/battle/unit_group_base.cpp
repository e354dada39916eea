/*
 * Gets the group's lock by handing LockOf its m_lock handle.
 */
#include "battle/unit_group_base.h"

#include "battle/lock_component.h"

namespace battle {

LockComponent& UnitGroupBase::Lock() {
    return LockOf(*this, m_lock);
}

} // namespace battle
