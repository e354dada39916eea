/*
 * Turns a skill record into display text and finds its parameters by code. Bind hands the static
 * data to the skill and to its parameters, which GetType needs to resolve their kinds. Desc then
 * fills the place holders of the localized text with values formatted by those kinds.
 */
#include "static_data/skill.h"

#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "static_data/decimal_text.h"
#include "static_data/static_data.h"

namespace static_data {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty needle matches at any position, so the loop below would insert forever.
    if (from.empty()) {
        return;
    }
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continue after the inserted text; rescanning it would never end if it contained the
        // needle.
        pos += to.size();
    }
}

} // namespace

std::string_view DamageTypeName(DamageType type) {
    switch (type) {
    case DamageType::Physical:
        return "Physical";
    case DamageType::Magical:
        return "Magical";
    case DamageType::None:
        break;
    }
    return "None";
}

void Skill::Bind(const StaticData& static_data) {
    StaticCollectionItem::Bind(static_data);
    // By reference, so that the stored parameters are bound and not copies.
    for (auto& param : Params) {
        param.Bind(static_data);
    }
}

const SkillParameterValue* Skill::GetParam(std::string_view code) const {
    for (const auto& param : Params) {
        const SkillParameter* kind = param.GetType();
        if (kind != nullptr && kind->ModelId == code) {
            return &param;
        }
    }
    return nullptr;
}

// Overwrites value on failure too, with null.
bool Skill::TryGetParam(std::string_view code, const SkillParameterValue*& value) const {
    value = GetParam(code);
    return value != nullptr;
}

std::string Skill::Name() const {
    return foundation::Localize("skill_" + std::to_string(Id));
}

std::string Skill::Desc() const {
    std::string text = foundation::Localize("skill_desc_" + std::to_string(Id));
    for (std::size_t i = 0; i < Params.size(); ++i) {
        const SkillParameter* kind = Params[i].GetType();
        // A kind missing from "skill_parameters" shows its plain value in the numbered place holder.
        const std::string formatted = foundation::TextFormatting::GetColoredText(
            kind != nullptr ? kind->GetParamFormatted(Params[i].Value, *this) : DecimalText(Params[i].Value),
            PARAM_COLOR);
        if (kind != nullptr) {
            // When two parameters share a kind, the first takes every "{code}" mark; the second
            // can be shown just by its number. With kinds Damage and Damage, "{Damage} {1}" shows
            // Params[0], then Params[1].
            ReplaceAll(text, "{" + kind->ModelId + "}", formatted);
        }
        ReplaceAll(text, "{" + std::to_string(i) + "}", formatted);
    }
    // A parameter of kind Chance has already replaced this mark in the loop, so the skill's own
    // Chance fills it just when no such parameter exists.
    if (m_static != nullptr && text.find("{Chance}") != std::string::npos) {
        const SkillParameter* chance = m_static->SkillParameters().Get(SkillParameter::Chance, true);
        const std::string value = chance != nullptr ? chance->GetParamFormatted(Chance, *this) : DecimalText(Chance);
        ReplaceAll(text, "{Chance}", foundation::TextFormatting::GetColoredText(value, PARAM_COLOR));
    }
    return text;
}

const engine::json::Fields<Skill>& Skill::JsonFields() {
    static const auto fields = engine::json::Fields<Skill>()
                                   .Field("id", &Skill::Id)
                                   .Field("param", &Skill::Params)
                                   .Field("dt", &Skill::SkillDamageType)
                                   .Field("ch", &Skill::Chance)
                                   .Field("skill_type", &Skill::Type);
    return fields;
}

} // namespace static_data
