/*
 * Turns the JSON text of the registration groups into an ordered table and draws a group id from
 * it by weight. FromText fills the table through JsonFields, and GetRandomGroup then makes two
 * passes over it, one for the total and one for the pick.
 */
#include "static_data/groups_probability.h"

#include "engine/json_stream.h"

namespace static_data {

const engine::json::Fields<GroupProbability>& GroupProbability::JsonFields() {
    static const auto fields = engine::json::Fields<GroupProbability>()
                                   .Field("id", &GroupProbability::Id)
                                   .Field("ver", &GroupProbability::Probability);
    return fields;
}

std::int32_t GroupsProbability::GetRandomGroup(engine::Random& random) const {
    // In 64 bits: a few large weights would overflow a 32-bit sum.
    std::int64_t total = 0;
    for (const auto& [name, group] : Groups) {
        total += group.Probability;
    }
    // With weights 30, 50 and 20 the total is 100. A roll of 45 fails against 30 and passes
    // against 80, so the second group wins. A group of weight 0 leaves the sum unchanged and is
    // not picked here.
    const float roll = random.Range(0.0f, static_cast<float>(total));
    std::int64_t sum = 0;
    for (const auto& [name, group] : Groups) {
        sum += group.Probability;
        if (roll < static_cast<float>(sum)) {
            return group.Id;
        }
    }
    return Groups.empty() ? 1 : Groups.back().second.Id;
}

GroupsProbability GroupsProbability::FromText(std::string_view text) {
    GroupsProbability table;
    engine::json::ForEachMember(text, [&](std::string_view key, engine::json::Json&& value) {
        table.Groups.emplace_back(std::string(key), engine::json::Read<GroupProbability>(value));
    });
    return table;
}

} // namespace static_data
