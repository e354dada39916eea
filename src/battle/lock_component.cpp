#include "battle/lock_component.h"

#include <algorithm>

namespace battle {

void LockComponent::Unlock(std::string_view key) {
    auto found = std::find(m_keys.begin(), m_keys.end(), key);
    if (found != m_keys.end()) {
        m_keys.erase(found);
    }
}

bool LockComponent::IsLockedByKey(std::string_view key) const {
    return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
}

} // namespace battle
