#pragma once

#include "core/settings.h"
#include "static_data/artifact.h"
#include "static_data/drop.h"
#include "static_data/file_read_report.h"
#include "static_data/item.h"
#include "static_data/mission.h"
#include "static_data/model_version_data.h"
#include "static_data/monster.h"
#include "static_data/player_level.h"
#include "static_data/record_table.h"
#include "static_data/skill.h"
#include "static_data/static_bank_item.h"
#include "static_data/text_table.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "static_data/unit_upgrade.h"
#include "static_data/wave.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace static_data {

template <> struct JsonTextReader<core::Settings> {
    static core::Settings Read(std::string_view text) { return core::Settings::FromText(text); }
};

// The parsed data files of one load; an absent member stands for a missing or unreadable file.
struct StaticDataFiles {
    std::optional<RecordTable<Item>> ItemsJson;
    std::optional<core::Settings> Settings;
    std::optional<RecordTable<Drop>> Drops;
    std::optional<RecordTable<StaticBankItem>> Bank;
    std::optional<RecordTable<PlayerLevel>> Levels;
    std::optional<RecordTable<UnitType>> UnitTypes;
    std::optional<RecordTable<Unit>> Units;
    std::optional<RecordTable<Monster>> Monsters;
    std::optional<RecordTable<Wave>> Waves;
    std::optional<RecordTable<SummonProbabilities>> SummonsProbabilities;
    std::optional<RecordTable<SkillParameter>> SkillParameters;
    std::optional<RecordTable<Skill>> Skills;
    std::optional<RecordTable<UnitUpgradeType>> UnitUpgradeTypes;
    std::optional<RecordTable<UnitUpgrade>> UnitUpgrades;
    std::optional<RecordTable<UnitLevelCost>> UnitLevelCosts;
    std::optional<RecordTable<Artifact>> Artifacts;
    std::optional<RecordTable<Mission>> Missions;
    std::optional<RecordTable<PassLevel>> PassLevels;
    std::optional<RecordTable<Recruit>> Recruits;
    // The text table of the current language.
    TextTable Localization;
};

// The result of one parse: the files, the newest version of each and the data model's version.
struct StaticDataResponse {
    StaticDataFiles Files;
    std::map<std::string, std::int64_t> Versions;
    ModelVersionData ModelVersion;
    // Milliseconds each file took to read and bind, by file name (for the benchmark and the load log).
    std::map<std::string, double> ReadMilliseconds;
    // Which copy of each file was read and why one did not read, by file name (for the load-time checks).
    std::map<std::string, FileReadReport> Reads;
};

} // namespace static_data
