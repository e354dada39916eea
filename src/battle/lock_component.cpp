/*
 * Stores locks as a list of keys searched from the front, and finds or adds the lock component for
 * an owner.
 */
#include "battle/lock_component.h"

#include "engine/game_object.h"

#include <algorithm>

namespace battle {

void LockComponent::Unlock(std::string_view key) {
    auto found = std::find(m_keys.begin(), m_keys.end(), key);
    if (found != m_keys.end()) {
        // Erases a single entry: with keys a, a, b, unlocking a leaves a, b.
        m_keys.erase(found);
    }
}

LockComponent& LockOf(engine::Component& owner, engine::Handle<LockComponent>& held) {
    if (LockComponent* lock = held.Get()) {
        return *lock;
    }
    LockComponent* lock = owner.GetComponent<LockComponent>();
    if (lock == nullptr) {
        lock = &owner.GetGameObject().AddComponent<LockComponent>();
    }
    // Refreshes the caller's handle so its next call returns at the first test.
    held = engine::Handle<LockComponent>(lock);
    return *lock;
}

bool LockComponent::IsLockedByKey(std::string_view key) const {
    return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
}

} // namespace battle
