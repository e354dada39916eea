#pragma once

#include "engine/json_fields.h"
#include "static_data/static_collection_code.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace static_data {

class Skill;

// A kind of skill parameter (record of "skill_parameters"); its code is one of the constants.
class SkillParameter : public StaticCollectionItemCode {
public:
    static constexpr std::string_view Damage = "Damage";
    static constexpr std::string_view Critical = "Critical";
    static constexpr std::string_view Slow = "Slow";
    static constexpr std::string_view Count = "Count";
    static constexpr std::string_view Defense = "Defense";
    static constexpr std::string_view AttackSpeed = "AttackSpeed";
    static constexpr std::string_view AttackDamage = "AttackDamage";
    static constexpr std::string_view Percent = "Percent";
    static constexpr std::string_view SpRegen = "SpRegen";
    static constexpr std::string_view SpRegenVal = "SpRegenVal";
    static constexpr std::string_view Special = "Special";
    static constexpr std::string_view Cost = "Cost";
    static constexpr std::string_view PlusDamage = "PlusDamage";
    static constexpr std::string_view Chance = "Chance";
    static constexpr std::string_view Range = "Range";
    static constexpr std::string_view Duration = "Duration";
    static constexpr std::string_view Stun = "Stun";
    static constexpr std::string_view Interval = "Interval";
    static constexpr std::string_view Distance = "Distance";
    static constexpr std::string_view SubDamage = "SubDamage";
    static constexpr std::string_view AoE = "AoE";

    // The value as skill texts show it, by this parameter's code.
    std::string GetParamFormatted(float value, const Skill& skill) const;

    static const engine::json::Fields<SkillParameter>& JsonFields();
};

class SkillParameters : public StaticCollectionCode<SkillParameter> {
public:
    SkillParameters() : StaticCollectionCode("SkillParameters") {}
    SkillParameters(RecordTable<SkillParameter> table, const StaticData* static_data)
        : StaticCollectionCode("SkillParameters", std::move(table), static_data) {}
};

// A named value inside a skill or an upgrade level. The kind is GetType().
class SkillParameterValue {
public:
    std::int32_t TypeId = 0;
    float Value = 0.0f;

    SkillParameterValue() = default;
    SkillParameterValue(const SkillParameter& kind, float value) : TypeId(kind.Id), Value(value) {}
    virtual ~SkillParameterValue() = default;
    SkillParameterValue(const SkillParameterValue&) = default;
    SkillParameterValue& operator=(const SkillParameterValue&) = default;

    void Bind(const StaticData& static_data) { m_static = &static_data; }
    // Null, after the not-found message, for a kind missing from "skill_parameters".
    const SkillParameter* GetType() const;
    SkillParameterValue Clone() const;

    static const engine::json::Fields<SkillParameterValue>& JsonFields();

protected:
    const StaticData* m_static = nullptr;
    mutable const SkillParameter* m_type = nullptr;
};

// The skill an upgrade level unlocks or raises ("id"); for a raise, the parameter and amount.
class UnitSkillUpgradeByLevel : public SkillParameterValue {
public:
    std::int32_t SkillId = 0;

    const Skill* GetSkill() const;

    static const engine::json::Fields<UnitSkillUpgradeByLevel>& JsonFields();

private:
    mutable const Skill* m_skill = nullptr;
};

} // namespace static_data
