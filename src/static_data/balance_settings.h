#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {

// The values of the balance file "sett" that the static data itself reads (bank prefixes and the load-time checks),
// under the names and defaults of the core settings record. It stands in for that record until the core layer
// provides it; keys match ignoring case, like the full record.
class BalanceSettings {
public:
    static constexpr std::string_view FILE_NAME = "sett";

    struct Cost {
        std::int32_t ItemId = 0;
        std::int64_t Count = 0;
        static const engine::json::Fields<Cost>& JsonFields();
    };
    struct HuntMonster {
        std::int32_t Id = 0;
        static const engine::json::Fields<HuntMonster>& JsonFields();
    };

    std::string IAPPrefix = "aa_";
    std::int32_t UnitsMaxCount = 20;
    std::int32_t MonstersMaxCount = 0;
    float Speed_c = 0.0f;
    float Speed_d = 0.0f;
    float Speed_b = 0.0f;
    std::optional<Cost> SummonUpgradeCost;
    std::optional<Cost> CommonRareUpgradeCost;
    std::optional<Cost> EpicUpgradeCost;
    std::optional<Cost> LegendaryMythicUpgradeCost;
    std::optional<Cost> SummonRareCost;
    std::optional<Cost> SummonEpicCost;
    std::optional<Cost> SummonLegendCost;
    std::vector<HuntMonster> HuntMonstersIds;

    static const engine::json::Fields<BalanceSettings>& JsonFields();
};

} // namespace static_data
