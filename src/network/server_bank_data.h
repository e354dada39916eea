/*
 * Wraps the daily shop's timer in an optional, so a missing record differs from one without a
 * time.
 */
#pragma once

#include "engine/json_fields.h"
#include "network/server_bank_daily_shop.h"

#include <optional>

namespace network {

// Shop timers.
struct ServerBankData {
    // Always written.
    std::optional<ServerBankDailyShop> DailyShop;

    static const engine::json::Fields<ServerBankData>& JsonFields();
};

} // namespace network
