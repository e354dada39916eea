/*
 * Gets the unit's lock through LockOf, handing it m_lock.
 */
#include "battle/unit_view_base.h"

#include "battle/lock_component.h"

namespace battle {

LockComponent& UnitViewBase::Lock() {
    return LockOf(*this, m_lock);
}

} // namespace battle
