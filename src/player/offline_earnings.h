#pragma once

#include "engine/json.h"
#include "engine/json_fields.h"
#include "static_data/item_count.h"

#include <optional>
#include <vector>

namespace static_data {
class StaticData;
}

namespace player {

// The server's "offline" record: what the player earned while away. The battle statistics ("stats") stay JSON
// objects here: their record type belongs to the battle, which reads them (and builds each partner from its "coop"
// with UserData(uid), Init and Update).
struct OfflineEarnings {
    std::optional<std::vector<engine::json::Json>> Stats;
    std::optional<std::vector<static_data::ItemCount>> Reward;

    // The record of a server user's "offline" member, with its counts bound to `data`; none for a missing or null
    // member. Throws engine::json::JsonError for a record that does not read.
    static std::optional<OfflineEarnings> Read(const std::optional<engine::json::Json>& json,
                                               const static_data::StaticData* data);

    static const engine::json::Fields<OfflineEarnings>& JsonFields();
};

} // namespace player
