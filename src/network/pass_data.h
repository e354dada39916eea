#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <map>
#include <optional>

namespace network {

// The player's season pass ("hunt_pass"). Only the keys of the collected maps matter. Absent members are left out
// when written.
struct PassData {
    // When the pass season resets, in server seconds.
    std::optional<int64_t> ResetTime;
    // The current level id; the largest static level id + 1 means the pass is at its top.
    std::optional<int32_t> CurrentLevelId;
    std::optional<std::map<int32_t, int32_t>> CollectedFreeLevels;
    std::optional<std::map<int32_t, int32_t>> CollectedPaidLevels;

    static const engine::json::Fields<PassData>& JsonFields();
};

} // namespace network
