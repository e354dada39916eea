/*
 * Formats parameter values for skill texts and resolves the ids in parameter and upgrade records
 * to the records they name. Look-ups wait until first use and go through the bound static data, so
 * an unbound value yields null.
 */
#include "static_data/skill_parameter.h"

#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "static_data/decimal_text.h"
#include "static_data/skill.h"
#include "static_data/static_data.h"

namespace static_data {

std::string SkillParameter::GetParamFormatted(float value, const Skill& skill) const {
    if (ModelId == Damage) {
        return DecimalText(value) + "% " + foundation::Localize(DamageTypeName(skill.SkillDamageType));
    }
    if (ModelId == AttackDamage || ModelId == AttackSpeed || ModelId == Chance || ModelId == Range) {
        return DecimalText(value) + "%";
    }
    if (ModelId == Stun || ModelId == Duration || ModelId == Interval) {
        return foundation::TextFormatting::GetCharNumericTime(value, true, -1);
    }
    // Codes without a case above, such as Count or Cost, show the bare number.
    return DecimalText(value);
}

const engine::json::Fields<SkillParameter>& SkillParameter::JsonFields() {
    static const auto fields =
        engine::json::Fields<SkillParameter>().Field("id", &SkillParameter::Id).Field("#id", &SkillParameter::ModelId);
    return fields;
}

const SkillParameter* SkillParameterValue::GetType() const {
    // A found kind is kept, so TypeId must be set before the first call. A miss is not kept: later
    // calls search again, but the collection logs the id once.
    if (m_type == nullptr && m_static != nullptr) {
        m_type = m_static->SkillParameters().Get(TypeId, true);
    }
    return m_type;
}

SkillParameterValue SkillParameterValue::Clone() const {
    // The cached kind is left out, so the copy looks it up itself. Cloning an upgrade level gives
    // a plain value without its SkillId.
    SkillParameterValue copy;
    copy.TypeId = TypeId;
    copy.Value = Value;
    copy.m_static = m_static;
    return copy;
}

const engine::json::Fields<SkillParameterValue>& SkillParameterValue::JsonFields() {
    static const auto fields = engine::json::Fields<SkillParameterValue>()
                                   .Field("type", &SkillParameterValue::TypeId)
                                   .Field("val", &SkillParameterValue::Value);
    return fields;
}

const Skill* UnitSkillUpgradeByLevel::GetSkill() const {
    if (m_skill == nullptr && m_static != nullptr) {
        m_skill = m_static->Skills().Get(SkillId, true);
    }
    return m_skill;
}

const engine::json::Fields<UnitSkillUpgradeByLevel>& UnitSkillUpgradeByLevel::JsonFields() {
    // The base's fields are listed again because this list starts empty; "id" here names the
    // skill, not the parameter.
    static const auto fields = engine::json::Fields<UnitSkillUpgradeByLevel>()
                                   .Field("type", &SkillParameterValue::TypeId)
                                   .Field("val", &SkillParameterValue::Value)
                                   .Field("id", &UnitSkillUpgradeByLevel::SkillId);
    return fields;
}

} // namespace static_data
