/*
 * Counts down to the shop's renewal and maps the renewal time to "tm".
 */
#include "network/server_bank_daily_shop.h"

#include <algorithm>

namespace network {

int64_t ServerBankDailyShop::TimeLeft(int64_t now) const {
    // A time of 100 gives 30 when now is 70, and 0 when now is 130.
    return Time ? std::max<int64_t>(0, *Time - now) : 0;
}

const engine::json::Fields<ServerBankDailyShop>& ServerBankDailyShop::JsonFields() {
    static const engine::json::Fields<ServerBankDailyShop> fields =
        engine::json::Fields<ServerBankDailyShop>().Field("tm", &ServerBankDailyShop::Time);
    return fields;
}

} // namespace network
