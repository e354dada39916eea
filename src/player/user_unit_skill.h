#pragma once

#include "static_data/skill.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace player {

class UserUnit;

// What the battle knows when it asks whether a skill fires: whether the unit's view and its playfield still exist,
// the view's current mana and the playfield's added activation chance (AbilitiesController.SkillActivationChanceAdd).
struct SkillRunState {
    bool unit_view_exists = false;
    bool playfield_exists = false;
    float unit_view_mana = 0.0f;
    float playfield_chance_add = 0.0f;
};

// One unlocked skill of a player's unit: a copy of the static skill with its own parameter values (upgrades add to
// them) and the values derived from them and the unit's multipliers. It copies what it needs of the unit when it
// is built, so a reference kept after the unit's recalculation stays safe to read (though out of date: look the
// skill up again with UserUnit::GetSkill).
class UserUnitSkill : public static_data::Skill {
public:
    UserUnitSkill(const UserUnit& unit, const static_data::Skill& skill);

    float Range = 0.0f;
    float DamageMult = 0.0f;
    float StunTime = 0.0f;
    int32_t Count = 0;
    float Interval = 0.0f;
    float Duration = 0.0f;
    float AttackSpeed = 0.0f;
    float Special = 0.0f;
    float Slow = 0.0f;
    float DefenseDecrease = 0.0f;
    float ChanceParam = 0.0f;
    float PlusDamage = 0.0f;
    float ManaRegenPrc = 0.0f;
    float ManaRegenVal = 0.0f;

    // Recomputes every derived value from the parameters and the unit's multipliers.
    void Recalc();
    // "Range" grows by add_value percent of the static skill's own range; every other present parameter by
    // add_value; a missing one is appended with add_value.
    void AddValueToParameter(std::string_view param_code, float add_value);
    // The value of a parameter, 0 when the copy has none.
    float ParamValue(std::string_view code) const;

    // An Active skill fires once the view's mana reached the unit's maximum; any other draws r in [0, 1] from
    // draw01 and fires when r <= Chance / 100 + the unit's SkillChanceAdd + the playfield's added chance. Each call
    // draws anew; nothing is drawn without the view or its playfield.
    bool CanRun(const SkillRunState& state, const std::function<float()>& draw01) const;

    int32_t UnitId() const { return m_unit_id; }
    // The static skill's own "Range", the base of range upgrades.
    float BaseRange() const { return m_base_range; }

private:
    int32_t m_unit_id = 0;
    float m_base_range = 0.0f;
    float m_unit_mana = 0.0f;
    float m_unit_skill_chance_add = 0.0f;
    float m_unit_skill_damage = 1.0f;
    float m_unit_stun = 1.0f;
};

} // namespace player
