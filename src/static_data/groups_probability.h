#pragma once

#include "engine/json_fields.h"
#include "engine/random.h"
#include "static_data/record_table.h"
#include "static_data/static_collection_item.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace static_data {

// A registration group and its weight.
class GroupProbability : public StaticCollectionItem {
public:
    std::int32_t Probability = 0;

    static const engine::json::Fields<GroupProbability>& JsonFields();
};

// The registration groups of "reg_groups", by name in file order.
class GroupsProbability {
public:
    static constexpr std::string_view NAME = "reg_groups";

    std::vector<std::pair<std::string, GroupProbability>> Groups;

    // A weighted random group id; the last id when the roll lands on the total, 1 for an empty table.
    std::int32_t GetRandomGroup(engine::Random& random) const;

    static GroupsProbability FromText(std::string_view text);
};

template <> struct JsonTextReader<GroupsProbability> {
    static GroupsProbability Read(std::string_view text) { return GroupsProbability::FromText(text); }
};

} // namespace static_data
