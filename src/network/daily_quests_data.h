#pragma once

#include "engine/json_fields.h"
#include "network/ordered_map.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace network {

// One step of the daily ladder: what the player must own and what the step pays.
struct DailyStep {
    std::optional<static_data::ItemCount> RequiredResource;
    std::optional<std::vector<static_data::ItemCount>> Rewards;

    static const engine::json::Fields<DailyStep>& JsonFields();
};

// The player's daily quests ("daily_quests"). Quest ids key every map; -1 as a point count marks a quest whose reward
// was collected. The quest and step maps keep the server's order. Absent members are left out when written.
struct DailyQuestsData {
    // When the daily quests reset, in server seconds.
    std::optional<int64_t> ResetTime;
    std::optional<OrderedMap<int32_t, int32_t>> CurrentPoints;
    std::optional<std::map<int32_t, int32_t>> RequiredPoints;
    std::optional<std::map<int32_t, static_data::ItemCount>> Rewards;
    std::optional<OrderedMap<DailyStep, int32_t>> Steps;
    // The id of the last step collected; absent counts as 0.
    std::optional<int32_t> LastCollectedStep;

    static const engine::json::Fields<DailyQuestsData>& JsonFields();
};

} // namespace network
