/*
 * Ties the members of PassData to the short JSON keys of the season pass, in one table built on
 * first use. Every key has the Dv rule, so absent members are not written.
 */
#include "network/pass_data.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<PassData>& PassData::JsonFields() {
    using JsonRules::Dv;
    using Levels = std::optional<std::map<int32_t, int32_t>>;
    static const engine::json::Fields<PassData> fields =
        engine::json::Fields<PassData>()
            .Field("tm", &PassData::ResetTime, Dv<std::optional<int64_t>>())
            .Field("level", &PassData::CurrentLevelId, Dv<std::optional<int32_t>>())
            .Field("free_get", &PassData::CollectedFreeLevels, Dv<Levels>())
            .Field("paid_get", &PassData::CollectedPaidLevels, Dv<Levels>());
    return fields;
}

} // namespace network
