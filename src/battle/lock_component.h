#pragma once

#include "engine/component.h"
#include "engine/object.h"

#include <string>
#include <string_view>
#include <vector>

namespace battle {

// Named locks of a unit or a unit group: while any is held the holder is busy (walking to a cell, appearing,
// starting up) and moves and attacks leave it alone. A key may be held several times; each hold needs its release.
class LockComponent : public engine::Component {
public:
    static constexpr const char* SET_POSITION_KEY = "UnitGroupView.SetPosition";
    static constexpr const char* INIT_LOCK_KEY = "Init lock";
    static constexpr const char* ON_START_KEY = "onstart";

    void Lock(std::string key) { m_keys.push_back(std::move(key)); }
    // Removes one hold of the key; nothing when it is not held.
    void Unlock(std::string_view key);
    bool IsLocked() const { return !m_keys.empty(); }
    bool IsLockedByKey(std::string_view key) const;
    void ClearAllLocks() { m_keys.clear(); }
    const std::vector<std::string>& Keys() const { return m_keys; }

private:
    std::vector<std::string> m_keys;
};

// The lock of the owner's object, added when missing. `held` remembers it, so a caller asking on every step (a weapon
// tick) does not search the object's components; it reads null once that lock is gone, and the search runs again.
LockComponent& LockOf(engine::Component& owner, engine::Handle<LockComponent>& held);

} // namespace battle
