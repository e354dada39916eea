#pragma once

#include "static_data/static_data_issue.h"

#include <string_view>
#include <vector>

namespace static_data {

class StaticData;

// The load-time checks of the game-design data: the data that would break the start-up, the player state or a
// battle. Each issue names the table, the file it was read from, the record and the field as the file writes them.
// The game still runs on data with issues (a missing table is empty); they are logged, and the program refuses to
// play on them.
class StaticDataValidator {
public:
    // Rule names, as StaticDataIssue::Rule carries them.
    // Files: an essential table whose file is missing, any table whose file does not read, an essential table
    // without records, a newer download that was refused for the built-in copy.
    static constexpr std::string_view TABLE_MISSING = "table_missing";
    static constexpr std::string_view TABLE_UNREADABLE = "table_unreadable";
    static constexpr std::string_view TABLE_EMPTY = "table_empty";
    static constexpr std::string_view DOWNLOAD_DROPPED = "download_dropped";
    static constexpr std::string_view DUPLICATE_ID = "duplicate_id";
    // Settings.
    static constexpr std::string_view MONSTERS_MAX_COUNT = "monsters_max_count";
    static constexpr std::string_view SPEED_DIVISOR = "speed_divisor";
    static constexpr std::string_view UNITS_MAX_COUNT = "units_max_count";
    static constexpr std::string_view UPGRADE_COST = "upgrade_cost";
    static constexpr std::string_view GAMBLE_COST = "gamble_cost";
    static constexpr std::string_view HUNT_MONSTER = "hunt_monster";
    // References between tables.
    static constexpr std::string_view WELL_KNOWN_ITEM = "well_known_item";
    static constexpr std::string_view ITEM_REFERENCE = "item_reference";
    static constexpr std::string_view FORMULA_ARGUMENT = "formula_argument";
    static constexpr std::string_view UNIT_REFERENCE = "unit_reference";
    static constexpr std::string_view ARTIFACT_REFERENCE = "artifact_reference";
    static constexpr std::string_view DROP_REFERENCE = "drop_reference";
    static constexpr std::string_view DROP_CYCLE = "drop_cycle";
    static constexpr std::string_view SKILL_PARAMETER_REFERENCE = "skill_parameter_reference";
    static constexpr std::string_view UNIT_UPGRADE_REFERENCE = "unit_upgrade_reference";
    static constexpr std::string_view UNIT_TYPE = "unit_type";
    static constexpr std::string_view GENERATED_UNIT = "generated_unit";
    static constexpr std::string_view WAVE_MONSTER = "wave_monster";
    // Battle values.
    static constexpr std::string_view ATTACK_SPEED = "attack_speed";
    static constexpr std::string_view RECOMMENDED_CELL = "recommended_cell";
    static constexpr std::string_view MONSTER_SPEED = "monster_speed";

    // The unit model whose weapon makes another unit, and the code of the unit it makes.
    static constexpr std::string_view GENERATOR_UNIT_CODE = "unit_58";
    static constexpr std::string_view GENERATED_UNIT_CODE = "unit_68";

    // Against the data's own cell count (StaticData::CellCount).
    std::vector<StaticDataIssue> Validate(const StaticData& data) const;
};

} // namespace static_data
