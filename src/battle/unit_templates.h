#pragma once

#include "battle/unit_template.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}
namespace static_data {
class StaticData;
}

namespace battle {

struct BattlePrefabPaths;

// The templates of the battle's units by unit code: one row per unit in unit_templates.cpp, covering every unit of
// the sample data. Registering them makes "Units/" + code (the unit with its weapon and skill components),
// "Bullets/" + code + "/" + key (its projectiles) and "Effects/" + code + "/" + key (its effects), plus the unit
// group template and the two universal units of a code without a row.
class UnitTemplates {
public:
    explicit UnitTemplates(std::vector<UnitTemplate> rows) : m_rows(std::move(rows)) {}

    // The table of the game's units.
    static const UnitTemplates& Default();

    const std::vector<UnitTemplate>& All() const { return m_rows; }
    // Null for a code without a row.
    const UnitTemplate* Get(std::string_view code) const;
    // The codes of static units without a row (each logged as an error).
    std::vector<std::string> Missing(const static_data::StaticData& static_data) const;

    // Registers every template named above with the engine, replacing earlier ones at the same paths.
    void Register(engine::Engine& engine, const BattlePrefabPaths& paths) const;
    // A single unit's templates (a test adds its own rows this way).
    static void RegisterUnit(engine::Engine& engine, const UnitTemplate& row, const std::string& path);

private:
    std::vector<UnitTemplate> m_rows;
};

} // namespace battle
