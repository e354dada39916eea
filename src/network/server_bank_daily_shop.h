#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <optional>

namespace network {

// The daily shop's timer.
struct ServerBankDailyShop {
    // When the daily shop renews; always written.
    std::optional<int64_t> Time;

    // The larger of 0 and the renewal time minus now (0 without a time).
    int64_t TimeLeft(int64_t now) const;

    static const engine::json::Fields<ServerBankDailyShop>& JsonFields();
};

} // namespace network
