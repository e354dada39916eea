#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <optional>

namespace network {

// One achievement of "achievements", keyed by its id: its level, the current and the needed count (-1 in either
// marks a finished achievement) and the reward of the current level. Absent members are left out when written.
struct Achievement {
    std::optional<int32_t> Level;
    std::optional<int32_t> CurrentCount;
    std::optional<int32_t> RequiredCount;
    std::optional<static_data::ItemCount> Reward;

    static const engine::json::Fields<Achievement>& JsonFields();
};

} // namespace network
