/*
 * Binds mission and pass level records to the static data and maps the JSON members of missions,
 * pass levels and recruits to their fields. A record's Bind runs the base binding first and then
 * passes the same static data on to the item counts it holds.
 */
#include "static_data/mission.h"

#include "foundation/game_hooks.h"

namespace static_data {

void Mission::Bind(const StaticData& static_data) {
    StaticCollectionItem::Bind(static_data);
    if (Reward) {
        Reward->Bind(static_data);
    }
}

// The text key is built from the numeric id, not from the code: id 7 looks up "mission_7".
std::string Mission::Title() const {
    return foundation::Localize("mission_" + std::to_string(Id));
}

const engine::json::Fields<Mission>& Mission::JsonFields() {
    // Built on the first call and shared by later ones, hence the returned reference.
    static const auto fields = engine::json::Fields<Mission>()
                                   .Field("id", &Mission::Id)
                                   .Field("#id", &Mission::ModelId)
                                   .Field("params", &Mission::Params)
                                   .Field("reward", &Mission::Reward)
                                   .Field("icon", &Mission::IconPath);
    return fields;
}

void PassLevel::Bind(const StaticData& static_data) {
    StaticCollectionItem::Bind(static_data);
    // The loop goes over pointers to the members; a list of the optionals themselves would hold
    // copies, and binding those would leave the record's own counts unbound. Absent counts are
    // skipped.
    for (auto* count : {&NeedPassPoints, &FreeReward, &PaidReward}) {
        if (*count) {
            (*count)->Bind(static_data);
        }
    }
}

const engine::json::Fields<PassLevel>& PassLevel::JsonFields() {
    static const auto fields = engine::json::Fields<PassLevel>()
                                   .Field("id", &PassLevel::Id)
                                   .Field("#id", &PassLevel::ModelId)
                                   .Field("need", &PassLevel::NeedPassPoints)
                                   .Field("free_reward", &PassLevel::FreeReward)
                                   .Field("paid_reward", &PassLevel::PaidReward);
    return fields;
}

const engine::json::Fields<Recruit>& Recruit::JsonFields() {
    static const auto fields = engine::json::Fields<Recruit>()
                                   .Field("id", &Recruit::Id)
                                   .Field("#id", &Recruit::ModelId)
                                   .Field("need_count", &Recruit::UnitCountToFreeRecruit);
    return fields;
}

} // namespace static_data
