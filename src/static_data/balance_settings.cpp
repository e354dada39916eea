/*
 * Maps the JSON keys of the balance settings to members, with one field table for the settings and
 * one for each of the two nested record types. Each table is a function-local static, built on the
 * first call and then shared by reference for the rest of the run. The key strings must match the
 * balance file, while members can be renamed freely.
 */
#include "static_data/balance_settings.h"

namespace static_data {

const engine::json::Fields<BalanceSettings::Cost>& BalanceSettings::Cost::JsonFields() {
    // Case matching is requested on this nested table itself, as on the other two.
    static const auto fields =
        engine::json::Fields<Cost>().Field("id", &Cost::ItemId).Field("cnt", &Cost::Count).IgnoreCase();
    return fields;
}

const engine::json::Fields<BalanceSettings::HuntMonster>& BalanceSettings::HuntMonster::JsonFields() {
    // Each monster is an object with an "id", not a bare number.
    static const auto fields = engine::json::Fields<HuntMonster>().Field("id", &HuntMonster::Id).IgnoreCase();
    return fields;
}

const engine::json::Fields<BalanceSettings>& BalanceSettings::JsonFields() {
    // The cost members are optional, so a cost that was not given can be told apart from one with
    // a count of 0. Members that no key sets keep their defaults from the class, such as 20 for
    // UnitsMaxCount.
    static const auto fields = engine::json::Fields<BalanceSettings>()
                                   .Field("iap_prefix", &BalanceSettings::IAPPrefix)
                                   .Field("units_max_count", &BalanceSettings::UnitsMaxCount)
                                   .Field("monsters_max_count", &BalanceSettings::MonstersMaxCount)
                                   .Field("speed_c", &BalanceSettings::Speed_c)
                                   .Field("speed_d", &BalanceSettings::Speed_d)
                                   .Field("speed_b", &BalanceSettings::Speed_b)
                                   .Field("summon_upgrade_cost", &BalanceSettings::SummonUpgradeCost)
                                   .Field("common_rare_upgrade_cost", &BalanceSettings::CommonRareUpgradeCost)
                                   .Field("epic_upgrade_cost", &BalanceSettings::EpicUpgradeCost)
                                   .Field("legendary_mythic_upgrade_cost", &BalanceSettings::LegendaryMythicUpgradeCost)
                                   .Field("summon_rare_cost", &BalanceSettings::SummonRareCost)
                                   .Field("summon_epic_cost", &BalanceSettings::SummonEpicCost)
                                   .Field("summon_legend_cost", &BalanceSettings::SummonLegendCost)
                                   .Field("hunt_monsters", &BalanceSettings::HuntMonstersIds)
                                   .IgnoreCase();
    return fields;
}

} // namespace static_data
