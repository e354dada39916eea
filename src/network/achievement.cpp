/*
 * Maps the optional members of an achievement to their short JSON keys. The table is a
 * function-local static, so it is built on the first call and the same instance is returned
 * afterwards.
 */
#include "network/achievement.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<Achievement>& Achievement::JsonFields() {
    using JsonRules::Dv;
    static const engine::json::Fields<Achievement> fields =
        engine::json::Fields<Achievement>()
            .Field("l", &Achievement::Level, Dv<std::optional<int32_t>>())
            .Field("c", &Achievement::CurrentCount, Dv<std::optional<int32_t>>())
            .Field("nc", &Achievement::RequiredCount, Dv<std::optional<int32_t>>())
            .Field("r", &Achievement::Reward, Dv<std::optional<static_data::ItemCount>>());
    return fields;
}

} // namespace network
