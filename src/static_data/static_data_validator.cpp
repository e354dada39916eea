#include "static_data/static_data_validator.h"

#include "static_data/static_data.h"

#include <fmt/format.h>

namespace static_data {

std::string StaticDataIssue::ToString() const {
    return fmt::format("[StaticData] {} {} {}: {}", Table, Record.empty() ? "-" : Record, Field.empty() ? "-" : Field,
                       Message);
}

namespace {

class Collector {
public:
    explicit Collector(std::vector<StaticDataIssue>& out) : m_out(out) {}
    void Add(std::string_view rule, std::string table, std::string record, std::string field, std::string message) {
        m_out.push_back({std::string(rule), std::move(table), std::move(record), std::move(field), std::move(message)});
    }

private:
    std::vector<StaticDataIssue>& m_out;
};

using V = StaticDataValidator;

void CheckCost(Collector& issues, const StaticData& data, std::string_view rule, std::string_view key,
               const std::optional<core::ItemCountData>& cost) {
    if (!cost) {
        issues.Add(rule, "sett", "sett", std::string(key), "price is missing");
    } else if (!data.Items().Contains(cost->ItemId)) {
        issues.Add(rule, "sett", "sett", std::string(key) + ".id",
                   fmt::format("item {} is not in \"items\"", cost->ItemId));
    }
}

void CheckSettings(Collector& issues, const StaticData& data, std::int32_t cell_count) {
    const core::Settings* settings = data.Settings();
    if (settings == nullptr) {
        issues.Add(V::SETTINGS_MISSING, "sett", "", "", "the balance file is missing or unreadable");
        return;
    }
    if (settings->MonstersMaxCount <= 0) {
        issues.Add(V::MONSTERS_MAX_COUNT, "sett", "sett", "monsters_max_count",
                   fmt::format("{} must be above 0, or every battle is lost at once", settings->MonstersMaxCount));
    }
    if (settings->Speed_d == 0.0f) {
        issues.Add(V::SPEED_DIVISOR, "sett", "sett", "speed_d", "the monster speed divisor is 0");
    }
    if (settings->Speed_b <= 0.0f) {
        issues.Add(
            V::SPEED_DIVISOR, "sett", "sett", "speed_b",
            fmt::format("{} must be above 0: the monster speed divides by speed_b plus the slows", settings->Speed_b));
    }
    if (settings->UnitsMaxCount > cell_count) {
        issues.Add(V::UNITS_MAX_COUNT, "sett", "sett", "units_max_count",
                   fmt::format("{} is above the {} cells of a side", settings->UnitsMaxCount, cell_count));
    }
    CheckCost(issues, data, V::UPGRADE_COST, "summon_upgrade_cost", settings->SummonUpgradeCost);
    CheckCost(issues, data, V::UPGRADE_COST, "common_rare_upgrade_cost", settings->CommonRareUpgradeCost);
    CheckCost(issues, data, V::UPGRADE_COST, "epic_upgrade_cost", settings->EpicUpgradeCost);
    CheckCost(issues, data, V::UPGRADE_COST, "legendary_mythic_upgrade_cost", settings->LegendaryMythicUpgradeCost);
    CheckCost(issues, data, V::GAMBLE_COST, "summon_rare_cost", settings->SummonRareCost);
    CheckCost(issues, data, V::GAMBLE_COST, "summon_epic_cost", settings->SummonEpicCost);
    CheckCost(issues, data, V::GAMBLE_COST, "summon_legend_cost", settings->SummonLegendCost);
    for (std::size_t i = 0; i < settings->HuntMonstersIds.size(); ++i) {
        const std::int32_t id = settings->HuntMonstersIds[i].Id;
        if (!data.Monsters().Contains(id)) {
            issues.Add(V::HUNT_MONSTER, "sett", "sett", fmt::format("hunt_monsters[{}].id", i),
                       fmt::format("monster {} is not in \"monsters\"", id));
        }
    }
}

void CheckUnits(Collector& issues, const StaticData& data) {
    for (std::string_view code : UnitType::Range) {
        if (data.UnitTypes().Get(code, false) == data.UnitTypes().UnknownItem()) {
            issues.Add(V::UNIT_TYPE, "unit_types", std::string(code), "#id", "the rarity type is missing");
        }
    }
    bool has_generator = false;
    bool has_generated = false;
    for (const auto& [id, unit] : data.Units().All()) {
        const std::string record = std::to_string(id);
        if (unit.AttackSpeed <= 0.0f) {
            issues.Add(V::ATTACK_SPEED, "units", record, "aspeed",
                       fmt::format("{} must be above 0: the time between attacks is its inverse", unit.AttackSpeed));
        }
        if (!data.UnitTypes().Contains(unit.UnitTypeId)) {
            issues.Add(V::UNIT_TYPE, "units", record, "type",
                       fmt::format("unit type {} is not in \"unit_types\"", unit.UnitTypeId));
        }
        has_generator = has_generator || unit.ModelId == V::GENERATOR_UNIT_CODE;
        has_generated = has_generated || unit.ModelId == V::GENERATED_UNIT_CODE;
    }
    if (has_generator && !has_generated) {
        issues.Add(V::GENERATED_UNIT, "units", std::string(V::GENERATOR_UNIT_CODE), "#id",
                   "its weapon makes the unit \"unit_68\", which is not in \"units\"");
    }
    for (const auto& [id, row] : data.SummonsProbabilities().All()) {
        if (!data.UnitTypes().Contains(row.UnitTypeId)) {
            issues.Add(V::UNIT_TYPE, "summon", std::to_string(id), "type",
                       fmt::format("unit type {} is not in \"unit_types\"", row.UnitTypeId));
        }
    }
}

void CheckUpgrades(Collector& issues, const StaticData& data) {
    for (const auto& [id, track] : data.UnitUpgrades().All()) {
        const std::string record = std::to_string(id);
        if (!data.Units().Contains(track.UnitId)) {
            issues.Add(V::UNIT_UPGRADE_REFERENCE, "unit_upgrades", record, "unit",
                       fmt::format("unit {} is not in \"units\"", track.UnitId));
        }
        for (std::size_t i = 0; i < track.All.size(); ++i) {
            const UnitUpgradeByLevel& level = track.All[i];
            if (!data.UnitUpgradeTypes().Contains(level.TypeId)) {
                issues.Add(V::UNIT_UPGRADE_REFERENCE, "unit_upgrades", record, fmt::format("upgrade[{}].type", i),
                           fmt::format("upgrade type {} is not in \"upgrade_types\"", level.TypeId));
            }
            if (!level.SkillUpgrade) {
                continue;
            }
            if (!data.Skills().Contains(level.SkillUpgrade->SkillId)) {
                issues.Add(V::UNIT_UPGRADE_REFERENCE, "unit_upgrades", record, fmt::format("upgrade[{}].skill.id", i),
                           fmt::format("skill {} is not in \"skills\"", level.SkillUpgrade->SkillId));
            }
            if (level.SkillUpgrade->TypeId != 0 && !data.SkillParameters().Contains(level.SkillUpgrade->TypeId)) {
                issues.Add(
                    V::UNIT_UPGRADE_REFERENCE, "unit_upgrades", record, fmt::format("upgrade[{}].skill.type", i),
                    fmt::format("skill parameter {} is not in \"skill_parameters\"", level.SkillUpgrade->TypeId));
            }
        }
    }
}

void CheckWaves(Collector& issues, const StaticData& data) {
    if (data.Waves().Empty()) {
        issues.Add(V::NO_WAVES, "waves", "", "", "the table has no wave, so a battle has nothing to play");
    }
    for (const auto& [id, monster] : data.Monsters().All()) {
        if (monster.MoveSpeed < 0.0f) {
            issues.Add(V::MONSTER_SPEED, "monsters", std::to_string(id), "ms",
                       fmt::format("speed {} must not be below 0", monster.MoveSpeed));
        }
    }
    for (const auto& [id, wave] : data.Waves().All()) {
        const std::string record = std::to_string(id);
        if (!data.Monsters().Contains(wave.MonsterId) && !(wave.MonsterId == 0 && wave.BossId != 0)) {
            issues.Add(V::WAVE_MONSTER, "waves", record, "mnstr",
                       fmt::format("monster {} is not in \"monsters\"", wave.MonsterId));
        }
        if (wave.BossId != 0 && !data.Monsters().Contains(wave.BossId)) {
            issues.Add(V::WAVE_MONSTER, "waves", record, "boss",
                       fmt::format("monster {} is not in \"monsters\"", wave.BossId));
        }
        for (std::size_t i = 0; i < wave.BonusUnits.size(); ++i) {
            if (!data.UnitTypes().Contains(wave.BonusUnits[i].UnitTypeId)) {
                issues.Add(V::UNIT_TYPE, "waves", record, fmt::format("bonus_card[{}].type", i),
                           fmt::format("unit type {} is not in \"unit_types\"", wave.BonusUnits[i].UnitTypeId));
            }
        }
    }
}

} // namespace

std::vector<StaticDataIssue> StaticDataValidator::Validate(const StaticData& data) const {
    std::vector<StaticDataIssue> result;
    Collector issues(result);
    CheckSettings(issues, data, m_cell_count);
    CheckUnits(issues, data);
    CheckUpgrades(issues, data);
    CheckWaves(issues, data);
    return result;
}

} // namespace static_data
