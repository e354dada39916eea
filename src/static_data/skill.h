/*
 * Declares the skill record and its collection; the record is filled through JsonFields, bound by
 * the collection, and then queried for parameters and texts.
 */
#pragma once

#include "engine/json_fields.h"
#include "static_data/skill_parameter.h"
#include "static_data/static_collection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {

enum class DamageType : std::int32_t { None = 0, Physical = 1, Magical = 2 };
enum class SkillType : std::int32_t { None = 0, Attack = 1, Initialize = 2, Chance = 3, Active = 4 };

std::string_view DamageTypeName(DamageType type);

// A unit skill (record of "skills").
class Skill : public StaticCollectionItem {
public:
    static constexpr std::string_view PARAM_COLOR = "FFE400";

    // The order matters: the element at index i fills the mark "{i}" in Desc.
    std::vector<SkillParameterValue> Params;
    DamageType SkillDamageType = DamageType::None; // "dt"
    float Chance = 0.0f;
    SkillType Type = SkillType::None;

    // Hides the base Bind, which is not virtual. Calling it through a StaticCollectionItem
    // reference would leave Params unbound, and their kinds would stay null.
    void Bind(const StaticData& static_data);

    // The first parameter whose kind has the code; null when none has.
    const SkillParameterValue* GetParam(std::string_view code) const;
    // Returns whether GetParam found one.
    bool TryGetParam(std::string_view code, const SkillParameterValue*& value) const;
    std::string Name() const;
    std::string Desc() const;
    std::string IconPath() const { return "img/skills/Skill_" + std::to_string(Id); }

    static const engine::json::Fields<Skill>& JsonFields();
};

class Skills : public StaticCollection<Skill> {
public:
    Skills() : StaticCollection("Skills") {}
    Skills(RecordTable<Skill> table, const StaticData* static_data)
        : StaticCollection("Skills", std::move(table), static_data) {}
};

} // namespace static_data
