/*
 * Maps the portrait collection to JSON in two levels: "progress" holds a map from item id to
 * Portrait, and a Portrait has the short keys "c" and "n". Each table is built once, and absent
 * members are not written.
 */
#include "network/portrait_progress.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<Portrait>& Portrait::JsonFields() {
    using JsonRules::Dv;
    static const engine::json::Fields<Portrait> fields =
        engine::json::Fields<Portrait>()
            .Field("c", &Portrait::CurrentCount, Dv<std::optional<int32_t>>())
            .Field("n", &Portrait::RequiredCount, Dv<std::optional<int32_t>>());
    return fields;
}

const engine::json::Fields<PortraitProgress>& PortraitProgress::JsonFields() {
    using JsonRules::Dv;
    static const engine::json::Fields<PortraitProgress> fields = engine::json::Fields<PortraitProgress>().Field(
        "progress", &PortraitProgress::Portraits, Dv<std::optional<std::map<int32_t, Portrait>>>());
    return fields;
}

} // namespace network
