/*
 * Keeps a unit's own copy of a skill, derives its battle values from the parameter list and
 * decides whether it fires. The constructor copies the unit's multipliers, and Recalc combines
 * them with the parameters. AddValueToParameter changes the list and runs Recalc again, so the
 * public fields follow each upgrade. CanRun uses the copied mana and chance bonus along with the
 * state passed in.
 */
#include "player/user_unit_skill.h"

#include "core/game_logger.h"
#include "player/user_unit.h"
#include "static_data/skill_parameter.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"

#include <cmath>

namespace player {

namespace {

// Returns the first match, so a second parameter with the same code would have no effect.
// Parameters with an unresolved type are passed over.
const static_data::SkillParameterValue* FindParam(const std::vector<static_data::SkillParameterValue>& params,
                                                  std::string_view code) {
    for (const auto& param : params) {
        const static_data::SkillParameter* kind = param.GetType();
        if (kind != nullptr && kind->ModelId == code) {
            return &param;
        }
    }
    return nullptr;
}

} // namespace

UserUnitSkill::UserUnitSkill(const UserUnit& unit, const static_data::Skill& skill)
    : static_data::Skill(skill), m_unit_id(unit.Data().Id), m_unit_mana(unit.Mana()),
      m_unit_skill_chance_add(unit.SkillChanceAdd()), m_unit_skill_damage(unit.SkillDamageMultiplayer()),
      m_unit_stun(unit.StunMultiplayer()) {
    // Taken from the static skill before any upgrade; it stays 0 when the skill has no range.
    if (const auto* range = FindParam(skill.Params, static_data::SkillParameter::Range)) {
        m_base_range = range->Value;
    }
    Recalc();
}

float UserUnitSkill::ParamValue(std::string_view code) const {
    const auto* param = FindParam(Params, code);
    return param != nullptr ? param->Value : 0.0f;
}

void UserUnitSkill::Recalc() {
    using P = static_data::SkillParameter;
    Range = ParamValue(P::Range);
    // Damage is a percentage: 150 with a unit multiplier of 1.2 gives 1.8.
    DamageMult = ParamValue(P::Damage) / 100.0f * m_unit_skill_damage;
    StunTime = ParamValue(P::Stun) * m_unit_stun;
    // Drops the fraction, so 2.9 counts as 2; upgrades may add up to a whole step.
    Count = static_cast<int32_t>(std::trunc(ParamValue(P::Count)));
    Interval = ParamValue(P::Interval);
    Duration = ParamValue(P::Duration);
    AttackSpeed = ParamValue(P::AttackSpeed);
    Special = ParamValue(P::Special);
    Slow = ParamValue(P::Slow);
    DefenseDecrease = ParamValue(P::Defense);
    ChanceParam = ParamValue(P::Chance);
    PlusDamage = ParamValue(P::PlusDamage);
    ManaRegenPrc = ParamValue(P::SpRegen);
    ManaRegenVal = ParamValue(P::SpRegenVal);
}

void UserUnitSkill::AddValueToParameter(std::string_view param_code, float add_value) {
    for (auto& param : Params) {
        const static_data::SkillParameter* kind = param.GetType();
        if (kind != nullptr && kind->ModelId == param_code) {
            // Range upgrades take their percentage from the unchanged base and so don't compound:
            // base 4 with two upgrades of 25 goes to 5, then 6.
            param.Value +=
                param_code == static_data::SkillParameter::Range ? add_value / 100.0f * m_base_range : add_value;
            Recalc();
            return;
        }
    }
    const static_data::SkillParameter* kind =
        m_static != nullptr ? m_static->SkillParameters().GetByCode(param_code, true) : nullptr;
    if (kind == nullptr) {
        core::GameLogger::error("[UserUnitSkill] skill " + std::to_string(Id) + ": no skill parameter \"" +
                                std::string(param_code) + "\" to upgrade");
        return;
    }
    // Stored in the copy's list, so the next upgrade with this code finds the entry and adds to
    // it.
    static_data::SkillParameterValue added(*kind, add_value);
    added.Bind(*m_static);
    Params.push_back(std::move(added));
    Recalc();
}

bool UserUnitSkill::CanRun(const SkillRunState& state, const std::function<float()>& draw01) const {
    if (!state.unit_view_exists || !state.playfield_exists) {
        return false;
    }
    if (Type == static_data::SkillType::Active) {
        return state.unit_view_mana >= m_unit_mana;
    }
    // Without a draw function the draw counts as 1, so the skill fires only if the chances reach 1
    // together. With Chance 10 and bonuses of 0.05 and 0.1 the limit is 0.25.
    const float draw = draw01 ? draw01() : 1.0f;
    return draw <= Chance / 100.0f + m_unit_skill_chance_add + state.playfield_chance_add;
}

} // namespace player
