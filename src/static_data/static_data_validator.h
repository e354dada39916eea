#pragma once

#include "static_data/static_data_issue.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace static_data {

class StaticData;

// Load-time checks for data that would break a battle: each issue names the table, the record and the field.
class StaticDataValidator {
public:
    // Rule names, as StaticDataIssue::Rule carries them.
    static constexpr std::string_view SETTINGS_MISSING = "settings_missing";
    static constexpr std::string_view MONSTERS_MAX_COUNT = "monsters_max_count";
    static constexpr std::string_view SPEED_DIVISOR = "speed_divisor";
    static constexpr std::string_view ATTACK_SPEED = "attack_speed";
    static constexpr std::string_view UNITS_MAX_COUNT = "units_max_count";
    static constexpr std::string_view UPGRADE_COST = "upgrade_cost";
    static constexpr std::string_view UNIT_UPGRADE_REFERENCE = "unit_upgrade_reference";
    static constexpr std::string_view GAMBLE_COST = "gamble_cost";
    static constexpr std::string_view HUNT_MONSTER = "hunt_monster";
    static constexpr std::string_view UNIT_TYPE = "unit_type";
    static constexpr std::string_view GENERATED_UNIT = "generated_unit";
    static constexpr std::string_view WAVE_MONSTER = "wave_monster";
    static constexpr std::string_view NO_WAVES = "no_waves";
    static constexpr std::string_view MONSTER_SPEED = "monster_speed";

    // The unit model whose weapon makes another unit, and the code of the unit it makes.
    static constexpr std::string_view GENERATOR_UNIT_CODE = "unit_58";
    static constexpr std::string_view GENERATED_UNIT_CODE = "unit_68";

    explicit StaticDataValidator(std::int32_t cell_count = 15) : m_cell_count(cell_count) {}

    std::vector<StaticDataIssue> Validate(const StaticData& data) const;

private:
    std::int32_t m_cell_count;
};

} // namespace static_data
