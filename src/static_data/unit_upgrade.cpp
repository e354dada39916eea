/*
 * Reads upgrade tracks from JSON and turns their levels into text for the player. The field tables
 * fill a track and sort its levels, then Bind passes the static data down to every level. After
 * that, types and units are looked up on first use and kept, and Skills builds its list once. Desc
 * joins a level's type, its number and its optional skill part into one localized line. A level
 * that has not been bound finds no type, so Desc gives its fallback text.
 */
#include "static_data/unit_upgrade.h"

#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "static_data/decimal_text.h"
#include "static_data/skill.h"
#include "static_data/static_data.h"

#include <algorithm>

namespace static_data {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text is found at every position, so the loop below would never end.
    if (from.empty()) {
        return;
    }
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continue after the inserted text, so that a replacement containing the search text is
        // not matched again: "a" to "aa" turns "a" into "aa" and stops.
        pos += to.size();
    }
}

// Tests only for the four kinds shown as plain numbers, so an unlisted code also gives true. The
// caller must check first that the code is a known one.
bool ShownAsPercent(std::string_view code) {
    return code != UnitUpgradeType::AttackDamageBuff && code != UnitUpgradeType::SkillChance &&
           code != UnitUpgradeType::SkillUnlock && code != UnitUpgradeType::SkillUpgrade;
}

} // namespace

std::string UnitUpgradeType::GetParamFormatted(float value) const {
    // A code outside this list falls through to the plain number. For a value of 15, AttackSpeed
    // gives the decimal text of 15 between "+" and "%", while SkillChance gives that text alone. A
    // new percentage kind has to be added here to get its sign.
    const bool known = ModelId == AttackDamage || ModelId == AttackSpeed || ModelId == AttackAll ||
                       ModelId == AttackDamageBuff || ModelId == BossDamage || ModelId == CriticalDamage ||
                       ModelId == Defense || ModelId == MaxSp || ModelId == RegenSp || ModelId == SkillChance ||
                       ModelId == SkillDamage || ModelId == SkillUnlock || ModelId == SkillUpgrade || ModelId == Slow ||
                       ModelId == Stun;
    if (known && ShownAsPercent(ModelId)) {
        return "+" + DecimalText(value) + "%";
    }
    return DecimalText(value);
}

const engine::json::Fields<UnitUpgradeType>& UnitUpgradeType::JsonFields() {
    static const auto fields = engine::json::Fields<UnitUpgradeType>()
                                   .Field("id", &UnitUpgradeType::Id)
                                   .Field("#id", &UnitUpgradeType::ModelId);
    return fields;
}

void UnitUpgradeByLevel::Bind(const StaticData& static_data) {
    // Only the address is kept, so the static data must outlive this level.
    m_static = &static_data;
    if (SkillUpgrade) {
        SkillUpgrade->Bind(static_data);
    }
}

const UnitUpgradeType* UnitUpgradeByLevel::GetType() const {
    // A null result is not remembered as an answer: the lookup runs again on the next call.
    if (m_type == nullptr && m_static != nullptr) {
        m_type = m_static->UnitUpgradeTypes().Get(TypeId, true);
    }
    return m_type;
}

std::string UnitUpgradeByLevel::Desc() const {
    const UnitUpgradeType* type = GetType();
    // A kind missing from "upgrade_types" has no text of its own.
    if (type == nullptr) {
        return "Unknown desc";
    }
    const std::string& kind = type->ModelId;
    const std::string_view color = Skill::PARAM_COLOR;
    // Levels without a skill part show Param. The text key is built from the kind, for example
    // "AttackSpeed_upgrade_desc".
    if (!SkillUpgrade) {
        return foundation::Localize(kind + "_upgrade_desc", {foundation::TextFormatting::GetColoredText(
                                                                type->GetParamFormatted(Param), color)});
    }
    const Skill* skill = SkillUpgrade->GetSkill();
    // A skill that does not resolve still gives a link, with an empty name.
    const std::string link =
        foundation::TextFormatting::GetLink(skill != nullptr ? skill->Name() : std::string(), 0, color);
    if (kind == UnitUpgradeType::SkillUnlock) {
        return foundation::Localize(kind + "_upgrade_desc", {link});
    }
    if (kind == UnitUpgradeType::SkillUpgrade) {
        // Each skill has its own text here: for skill id 12 the key is
        // "SkillUpgrade_upgrade_desc_12".
        std::string text =
            foundation::Localize(kind + "_upgrade_desc_" + std::to_string(SkillUpgrade->SkillId), {link});
        const SkillParameter* raised = SkillUpgrade->GetType();
        if (raised != nullptr && skill != nullptr) {
            // The localized text names the raised parameter by its code in braces, and every
            // occurrence is filled in. When the parameter or the skill is null, the placeholder
            // stays in the text.
            ReplaceAll(text, "{" + raised->ModelId + "}",
                       foundation::TextFormatting::GetColoredText(
                           "+" + raised->GetParamFormatted(SkillUpgrade->Value, *skill), color));
        }
        return text;
    }
    // Reached by a level that has a skill part but is of neither skill kind; its Param is not
    // shown.
    return "Unknown desc";
}

const engine::json::Fields<UnitUpgradeByLevel>& UnitUpgradeByLevel::JsonFields() {
    static const auto fields = engine::json::Fields<UnitUpgradeByLevel>()
                                   .Field("type", &UnitUpgradeByLevel::TypeId)
                                   .Field("level", &UnitUpgradeByLevel::Level)
                                   .Field("skill", &UnitUpgradeByLevel::SkillUpgrade)
                                   .Field("param", &UnitUpgradeByLevel::Param);
    return fields;
}

void UnitUpgrade::Bind(const StaticData& static_data) {
    StaticCollectionItem::Bind(static_data);
    // The levels live inside the track and keep their own static data pointer, so each needs its
    // own Bind before GetType can find anything.
    for (auto& level : All) {
        level.Bind(static_data);
    }
}

const Unit* UnitUpgrade::GetUnit() const {
    if (m_unit == nullptr && m_static != nullptr) {
        m_unit = m_static->Units().Get(UnitId, true);
    }
    return m_unit;
}

const std::vector<const Skill*>& UnitUpgrade::Skills() const {
    // Built once and then kept, even when empty. Call it only after Bind: unbound levels have no
    // type, so an early call would store an empty list for good. Later changes to All are not
    // picked up either.
    if (!m_skills) {
        std::vector<const Skill*> skills;
        for (const auto& level : All) {
            const UnitUpgradeType* type = level.GetType();
            if (level.SkillUpgrade && type != nullptr && type->ModelId == UnitUpgradeType::SkillUnlock) {
                skills.push_back(level.SkillUpgrade->GetSkill());
            }
        }
        m_skills = std::move(skills);
    }
    return *m_skills;
}

const engine::json::Fields<UnitUpgrade>& UnitUpgrade::JsonFields() {
    static const auto fields = engine::json::Fields<UnitUpgrade>()
                                   .Field("id", &UnitUpgrade::Id)
                                   .Field("#id", &UnitUpgrade::ModelId)
                                   .Field("unit", &UnitUpgrade::UnitId)
                                   .Field("upgrade", &UnitUpgrade::All)
                                   .AfterRead([](UnitUpgrade& track) {
                                       // Positions are recorded before the sort, which is the last
                                       // moment the index still equals the place in the file.
                                       for (std::size_t i = 0; i < track.All.size(); ++i) {
                                           track.All[i].FilePosition = i;
                                       }
                                       // Levels with equal numbers keep their file order. Levels
                                       // 3, 1, 3 at positions 0, 1, 2 become 1, 3, 3 with
                                       // positions 1, 0, 2.
                                       std::stable_sort(track.All.begin(), track.All.end(),
                                                        [](const UnitUpgradeByLevel& a, const UnitUpgradeByLevel& b) {
                                                            return a.Level < b.Level;
                                                        });
                                   });
    return fields;
}

const UnitUpgrade* UnitUpgrades::GetByUnit(const Unit& unit) const {
    for (const auto& [id, track] : All()) {
        // Compares addresses, not ids, so the argument must be the very object the static data
        // holds; a copy of a unit finds no track.
        if (track.GetUnit() == &unit) {
            return &track;
        }
    }
    return nullptr;
}

} // namespace static_data
