/*
 * Merges portrait records into a map by id and hands out pointers into that map.
 */
#include "player/user_portraits.h"

namespace player {

void UserPortraits::Update(const std::optional<std::map<int32_t, network::Portrait>>& data) {
    if (!data) {
        return;
    }
    for (const auto& [id, record] : *data) {
        auto [it, added] = m_portraits.try_emplace(id, record);
        if (added) {
            continue;
        }
        // A record carrying just a current count of 7 turns 5 of 10 into 7 of 10.
        if (record.CurrentCount) {
            it->second.CurrentCount = record.CurrentCount;
        }
        if (record.RequiredCount) {
            it->second.RequiredCount = record.RequiredCount;
        }
    }
}

const network::Portrait* UserPortraits::GetPortraitById(int32_t id) const {
    auto it = m_portraits.find(id);
    return it != m_portraits.end() ? &it->second : nullptr;
}

} // namespace player
