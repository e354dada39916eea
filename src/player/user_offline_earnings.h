#pragma once

#include "engine/json.h"
#include "player/offline_earnings.h"
#include "static_data/item_count.h"

#include <optional>
#include <vector>

namespace player {

// The rewards and battle statistics the server computed for the time the player was away.
class UserOfflineEarnings {
public:
    // Takes both lists as they are (a missing list becomes none); no record changes nothing.
    void Update(const std::optional<OfflineEarnings>& record);

    const std::optional<std::vector<engine::json::Json>>& Stats() const { return m_stats; }
    const std::optional<std::vector<static_data::ItemCount>>& Rewards() const { return m_rewards; }
    bool HasUnclaimedRewards() const { return m_rewards && !m_rewards->empty(); }

private:
    std::optional<std::vector<engine::json::Json>> m_stats{std::vector<engine::json::Json>()};
    std::optional<std::vector<static_data::ItemCount>> m_rewards{std::vector<static_data::ItemCount>()};
};

} // namespace player
