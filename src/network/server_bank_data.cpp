/*
 * Maps the shop timers to JSON, with the daily shop as a nested record under "daily_shop".
 */
#include "network/server_bank_data.h"

namespace network {

const engine::json::Fields<ServerBankData>& ServerBankData::JsonFields() {
    static const engine::json::Fields<ServerBankData> fields =
        engine::json::Fields<ServerBankData>().Field("daily_shop", &ServerBankData::DailyShop);
    return fields;
}

} // namespace network
