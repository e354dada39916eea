#pragma once

#include "core/settings.h"
#include "engine/promise.h"
#include "static_data/artifact.h"
#include "static_data/drop.h"
#include "static_data/items.h"
#include "static_data/mission.h"
#include "static_data/model_version_data.h"
#include "static_data/monster.h"
#include "static_data/player_level.h"
#include "static_data/skill.h"
#include "static_data/static_bank_item.h"
#include "static_data/static_data_files.h"
#include "static_data/static_data_issue.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "static_data/unit_upgrade.h"
#include "static_data/wave.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {

class BankServices;
class GameLocalization;
class PlayerState;
class StaticDataParser;

// The root of the game-design data: every table as a collection, filled once by Load (or GetStaticData) and read
// through the root object afterwards. Records resolve their references through the StaticData they were loaded
// into, so it never moves: it is neither copyable nor movable. A reload makes a new one.
class StaticData {
public:
    static constexpr std::int64_t DEFAULT_GRP = 0;

    // The texts of each load go to `localization` when given.
    explicit StaticData(GameLocalization* localization = nullptr);
    StaticData(const StaticData&) = delete;
    StaticData& operator=(const StaticData&) = delete;
    ~StaticData();

    // Reads every file with the parser and loads it. Rejects with kind "StaticData" when a file step or Load fails.
    engine::Promise<void> GetStaticData(StaticDataParser& parser, std::function<void(float)> progress = {});
    // Builds every collection from the parsed tables. Throws std::runtime_error when a table the game cannot do
    // without is unusable (no "Money1" item, no player level).
    void Load(StaticDataResponse response);

    const std::map<std::string, std::int64_t>& Versions() const { return m_versions; }
    const static_data::ModelVersionData& ModelVersionData() const { return m_model_version; }
    // Null while no "sett" was loaded.
    const core::Settings* Settings() const { return m_settings ? &*m_settings : nullptr; }
    const static_data::Items& Items() const { return m_items; }
    const static_data::Drops& Drops() const { return m_drops; }
    const StaticBankItems& Bank() const { return m_bank; }
    const static_data::PlayerLevels& PlayerLevels() const { return m_player_levels; }
    const static_data::Units& Units() const { return m_units; }
    const static_data::UnitTypes& UnitTypes() const { return m_unit_types; }
    const static_data::Monsters& Monsters() const { return m_monsters; }
    const static_data::Waves& Waves() const { return m_waves; }
    const static_data::SummonsProbabilities& SummonsProbabilities() const { return m_summons; }
    const static_data::SkillParameters& SkillParameters() const { return m_skill_parameters; }
    const static_data::Skills& Skills() const { return m_skills; }
    const static_data::UnitLevelCosts& UnitLevelCosts() const { return m_unit_level_costs; }
    const static_data::UnitUpgrades& UnitUpgrades() const { return m_unit_upgrades; }
    const static_data::UnitUpgradeTypes& UnitUpgradeTypes() const { return m_unit_upgrade_types; }
    const static_data::Artifacts& Artifacts() const { return m_artifacts; }
    const static_data::Missions& Missions() const { return m_missions; }
    const static_data::PassLevels& PassLevels() const { return m_pass_levels; }
    const static_data::Recruits& Recruits() const { return m_recruits; }

    // The player's state and the store, once they exist; null before.
    void SetPlayerState(PlayerState* player) { m_player = player; }
    PlayerState* Player() const { return m_player; }
    void SetBankServices(const BankServices* bank) { m_bank_services = bank; }
    const BankServices* GetBankServices() const { return m_bank_services; }

    // The problems the load-time checks found (each also logged as an error); empty for sound data.
    const std::vector<StaticDataIssue>& Issues() const { return m_issues; }
    // The unit cells of one side of the playfield, against which "units_max_count" and the units' recommended cells
    // are checked; set by the root before the load. 0 (unknown) skips those checks.
    void SetCellCount(std::int32_t cells) { m_cell_count = cells; }
    std::int32_t CellCount() const { return m_cell_count; }

    // How the file of a table was read at the last load; null when it was not read through the parser.
    const FileReadReport* ReadOf(std::string_view file_name) const;
    // Whether the table's file gave no table at the last load (missing or unreadable).
    bool IsAbsent(std::string_view file_name) const;

private:
    GameLocalization* m_localization = nullptr;
    PlayerState* m_player = nullptr;
    const BankServices* m_bank_services = nullptr;

    std::int32_t m_cell_count = 0;
    std::vector<StaticDataIssue> m_issues;
    std::map<std::string, FileReadReport, std::less<>> m_reads;
    std::vector<std::string> m_absent;
    std::map<std::string, std::int64_t> m_versions;
    static_data::ModelVersionData m_model_version;
    std::optional<core::Settings> m_settings;
    static_data::Items m_items;
    static_data::Drops m_drops;
    StaticBankItems m_bank;
    static_data::PlayerLevels m_player_levels;
    static_data::Units m_units;
    static_data::UnitTypes m_unit_types;
    static_data::Monsters m_monsters;
    static_data::Waves m_waves;
    static_data::SummonsProbabilities m_summons;
    static_data::SkillParameters m_skill_parameters;
    static_data::Skills m_skills;
    static_data::UnitLevelCosts m_unit_level_costs;
    static_data::UnitUpgrades m_unit_upgrades;
    static_data::UnitUpgradeTypes m_unit_upgrade_types;
    static_data::Artifacts m_artifacts;
    static_data::Missions m_missions;
    static_data::PassLevels m_pass_levels;
    static_data::Recruits m_recruits;
};

} // namespace static_data
