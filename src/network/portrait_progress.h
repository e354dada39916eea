#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <map>
#include <optional>

namespace network {

// The unlock progress of one avatar or frame item. Absent members are left out when written.
struct Portrait {
    std::optional<int32_t> CurrentCount;
    std::optional<int32_t> RequiredCount;

    static const engine::json::Fields<Portrait>& JsonFields();
};

// The avatar and frame collection ("avatar" of a server user record).
struct PortraitProgress {
    // Item id -> progress.
    std::optional<std::map<int32_t, Portrait>> Portraits;

    static const engine::json::Fields<PortraitProgress>& JsonFields();
};

} // namespace network
