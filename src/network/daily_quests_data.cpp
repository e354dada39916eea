/*
 * Maps the daily quest records to their JSON keys, one table per record type. Each table is a
 * function-local static, built on the first call and handed out by reference afterwards. Dv
 * supplies the option that leaves a member out of the written JSON while it is absent.
 */
#include "network/daily_quests_data.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<DailyStep>& DailyStep::JsonFields() {
    using JsonRules::Dv;
    static const engine::json::Fields<DailyStep> fields =
        engine::json::Fields<DailyStep>()
            .Field("need", &DailyStep::RequiredResource, Dv<std::optional<static_data::ItemCount>>())
            .Field("reward", &DailyStep::Rewards, Dv<std::optional<std::vector<static_data::ItemCount>>>());
    return fields;
}

// The key "reward" also occurs in DailyStep, but with another shape: there it is a list of items,
// here a map from id to one item. "steps" differs from the other maps too, as the DailyStep record
// is its key and the number its value.
const engine::json::Fields<DailyQuestsData>& DailyQuestsData::JsonFields() {
    using JsonRules::Dv;
    using D = DailyQuestsData;
    static const engine::json::Fields<D> fields =
        engine::json::Fields<D>()
            .Field("tm", &D::ResetTime, Dv<std::optional<int64_t>>())
            .Field("cnt", &D::CurrentPoints, Dv<std::optional<OrderedMap<int32_t, int32_t>>>())
            .Field("points", &D::RequiredPoints, Dv<std::optional<std::map<int32_t, int32_t>>>())
            .Field("reward", &D::Rewards, Dv<std::optional<std::map<int32_t, static_data::ItemCount>>>())
            .Field("steps", &D::Steps, Dv<std::optional<OrderedMap<DailyStep, int32_t>>>())
            .Field("step", &D::LastCollectedStep, Dv<std::optional<int32_t>>());
    return fields;
}

} // namespace network
