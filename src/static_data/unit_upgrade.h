#pragma once

#include "engine/json_fields.h"
#include "static_data/skill_parameter.h"
#include "static_data/static_collection_code.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {

class Skill;
class Unit;

// A kind of unit upgrade (record of "upgrade_types").
class UnitUpgradeType : public StaticCollectionItemCode {
public:
    static constexpr std::string_view AttackDamage = "AttackDamage";
    static constexpr std::string_view AttackSpeed = "AttackSpeed";
    static constexpr std::string_view AttackAll = "AttackAll";
    static constexpr std::string_view AttackDamageBuff = "AttackDamageBuff";
    static constexpr std::string_view BossDamage = "BossDamage";
    static constexpr std::string_view CriticalDamage = "CriticalDamage";
    static constexpr std::string_view Defense = "Defense";
    static constexpr std::string_view MaxSp = "MaxSp";
    static constexpr std::string_view RegenSp = "RegenSp";
    static constexpr std::string_view SkillChance = "SkillChance";
    static constexpr std::string_view SkillDamage = "SkillDamage";
    static constexpr std::string_view SkillUnlock = "SkillUnlock";
    static constexpr std::string_view SkillUpgrade = "SkillUpgrade";
    static constexpr std::string_view Slow = "Slow";
    static constexpr std::string_view Stun = "Stun";

    // "+{0}%" for the percentage kinds, the plain number for the others.
    std::string GetParamFormatted(float value) const;

    static const engine::json::Fields<UnitUpgradeType>& JsonFields();
};

class UnitUpgradeTypes : public StaticCollectionCode<UnitUpgradeType> {
public:
    UnitUpgradeTypes() : StaticCollectionCode("UnitUpgradeTypes") {}
    UnitUpgradeTypes(RecordTable<UnitUpgradeType> table, const StaticData* static_data)
        : StaticCollectionCode("UnitUpgradeTypes", std::move(table), static_data) {}
};

// One level of an upgrade track.
class UnitUpgradeByLevel {
public:
    std::int32_t TypeId = 0;
    std::int32_t Level = 0;
    std::optional<UnitSkillUpgradeByLevel> SkillUpgrade;
    float Param = 0.0f;
    // Where the level stands in the file's "upgrade" list (the list is sorted by Level after reading).
    std::size_t FilePosition = 0;

    void Bind(const StaticData& static_data);
    const UnitUpgradeType* GetType() const;
    float ParamMult() const { return Param / 100.0f; }
    std::string Desc() const;

    static const engine::json::Fields<UnitUpgradeByLevel>& JsonFields();

private:
    const StaticData* m_static = nullptr;
    mutable const UnitUpgradeType* m_type = nullptr;
};

// A unit's upgrade track (record of "unit_upgrades"); the levels are sorted by Level (stable) right after reading.
class UnitUpgrade : public StaticCollectionItemCode {
public:
    std::int32_t UnitId = 0;
    std::vector<UnitUpgradeByLevel> All;

    void Bind(const StaticData& static_data);
    const Unit* GetUnit() const;
    // The skills of the "SkillUnlock" levels, in track order.
    const std::vector<const Skill*>& Skills() const;

    static const engine::json::Fields<UnitUpgrade>& JsonFields();

private:
    mutable const Unit* m_unit = nullptr;
    mutable std::optional<std::vector<const Skill*>> m_skills;
};

class UnitUpgrades : public StaticCollectionCode<UnitUpgrade> {
public:
    UnitUpgrades() : StaticCollectionCode("UnitUpgrades") {}
    UnitUpgrades(RecordTable<UnitUpgrade> table, const StaticData* static_data)
        : StaticCollectionCode("UnitUpgrades", std::move(table), static_data) {}

    // The first track whose unit is the given unit.
    const UnitUpgrade* GetByUnit(const Unit& unit) const;
};

} // namespace static_data
