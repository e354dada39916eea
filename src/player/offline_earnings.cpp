/*
 * Turns the optional "offline" JSON into a typed record in two steps: the field table from
 * JsonFields drives the parse, then Read ties the reward entries to static data.
 */
#include "player/offline_earnings.h"

#include "static_data/static_data.h"

namespace player {

std::optional<OfflineEarnings> OfflineEarnings::Read(const std::optional<engine::json::Json>& json,
                                                     const static_data::StaticData* data) {
    if (!json || json->is_null()) {
        return std::nullopt;
    }
    OfflineEarnings record;
    engine::json::ReadValue(*json, record, engine::json::Path().Key("offline"));
    // Entries are bound in place through a reference, since binding a copy would leave the record
    // untouched. Without static data the rewards are returned unbound.
    if (record.Reward && data != nullptr) {
        for (auto& entry : *record.Reward) {
            entry.Bind(*data);
        }
    }
    return record;
}

const engine::json::Fields<OfflineEarnings>& OfflineEarnings::JsonFields() {
    using engine::json::Opt;
    // The table is built on the first call and kept for the life of the process, so the returned
    // reference stays valid.
    static const auto fields =
        engine::json::Fields<OfflineEarnings>()
            .Field("stats", &OfflineEarnings::Stats, Opt<std::optional<std::vector<engine::json::Json>>>().SkipIfZero())
            .Field("reward", &OfflineEarnings::Reward,
                   Opt<std::optional<std::vector<static_data::ItemCount>>>().SkipIfZero());
    return fields;
}

} // namespace player
