/*
 * Loads the parsed tables into the collections of the root object and answers how each file fared.
 * GetStaticData runs the parser and passes its response to Load, which replaces the previous state
 * member by member and finishes with the validator. Every collection is given this object's
 * address, through which its records later find each other.
 */
#include "static_data/static_data.h"

#include "core/game_logger.h"
#include "static_data/game_localization.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "static_data/static_data_validator.h"

#include <algorithm>
#include <stdexcept>

namespace static_data {

namespace {
// Moves the table out, so call it once per table. An absent one gives an empty table, and its
// collection is still built.
template <class T> RecordTable<T> Take(std::optional<RecordTable<T>>& table) {
    return table ? std::move(*table) : RecordTable<T>();
}

// The table names whose file gave nothing.
std::vector<std::string> AbsentTables(const StaticDataFiles& files) {
    namespace N = StaticDataFileName;
    std::vector<std::string> absent;
    // A new table needs a line below as well; otherwise IsAbsent answers false for it even when
    // its file gave nothing.
    auto check = [&](std::string_view name, bool present) {
        if (!present) {
            absent.emplace_back(name);
        }
    };
    check(N::ITEMS, files.ItemsJson.has_value());
    check(N::SETTINGS, files.Settings.has_value());
    check(N::DROPS, files.Drops.has_value());
    check(N::BANK, files.Bank.has_value());
    check(N::LEVELS, files.Levels.has_value());
    check(N::UNIT_TYPES, files.UnitTypes.has_value());
    check(N::UNITS, files.Units.has_value());
    check(N::MONSTERS, files.Monsters.has_value());
    check(N::WAVES, files.Waves.has_value());
    check(N::SUMMONS, files.SummonsProbabilities.has_value());
    check(N::SKILL_PARAMETERS, files.SkillParameters.has_value());
    check(N::SKILLS, files.Skills.has_value());
    check(N::UNIT_UPGRADE_TYPES, files.UnitUpgradeTypes.has_value());
    check(N::UNIT_UPGRADES, files.UnitUpgrades.has_value());
    check(N::UNIT_LEVEL_COSTS, files.UnitLevelCosts.has_value());
    check(N::ARTIFACTS, files.Artifacts.has_value());
    check(N::MISSIONS, files.Missions.has_value());
    check(N::PASS_LEVELS, files.PassLevels.has_value());
    check(N::RECRUITS, files.Recruits.has_value());
    return absent;
}
} // namespace

StaticData::StaticData(GameLocalization* localization) : m_localization(localization) {}

StaticData::~StaticData() = default;

engine::Promise<void> StaticData::GetStaticData(StaticDataParser& parser, std::function<void(float)> progress) {
    core::GameLogger::info("static load start");
    // The callback keeps a bare this, so the object must outlive the pending promise.
    return parser.Parse(std::move(progress)).Then([this](const std::shared_ptr<StaticDataResponse>& response) {
        core::GameLogger::info("static parse start");
        try {
            // Empties the shared response; another holder must not read its tables afterwards.
            Load(std::move(*response));
        } catch (const std::exception& e) {
            return engine::Promise<void>::Rejected(engine::Error("StaticData", e.what()));
        }
        return engine::Promise<void>::Resolved();
    });
}

void StaticData::Load(StaticDataResponse response) {
    StaticDataFiles& files = response.Files;
    // An absent table becomes an empty collection, so this list is what tells a missing file from
    // an empty one.
    m_absent = AbsentTables(files);
    // Needed because emplace keeps an existing entry: without it a second load would still show
    // the old reports.
    m_reads.clear();
    for (auto& [name, report] : response.Reads) {
        m_reads.emplace(name, std::move(report));
    }
    m_versions = std::move(response.Versions);
    m_model_version = response.ModelVersion;
    if (m_localization != nullptr) {
        m_localization->Load(std::move(files.Localization));
    }
    m_settings = std::move(files.Settings);
    // The static_data:: prefix is needed because the accessor Items() hides the type name inside
    // this class; the same holds for the tables below, except StaticBankItems, whose accessor is
    // Bank(). If a constructor throws, the members assigned before it keep their new contents.
    m_items = static_data::Items(Take(files.ItemsJson), this);
    m_drops = static_data::Drops(Take(files.Drops), this);
    m_bank = StaticBankItems(Take(files.Bank), this);
    m_player_levels = static_data::PlayerLevels(Take(files.Levels), this);
    m_unit_types = static_data::UnitTypes(Take(files.UnitTypes), this);
    m_units = static_data::Units(Take(files.Units), this);
    m_monsters = static_data::Monsters(Take(files.Monsters), this);
    m_waves = static_data::Waves(Take(files.Waves), this);
    m_summons = static_data::SummonsProbabilities(Take(files.SummonsProbabilities), this);
    m_skill_parameters = static_data::SkillParameters(Take(files.SkillParameters), this);
    // Skills look up their parameter kinds on first use, not while being bound, so they do not
    // depend on the line above having run.
    m_skills = static_data::Skills(Take(files.Skills), this);
    m_unit_upgrade_types = static_data::UnitUpgradeTypes(Take(files.UnitUpgradeTypes), this);
    m_unit_upgrades = static_data::UnitUpgrades(Take(files.UnitUpgrades), this);
    m_unit_level_costs = static_data::UnitLevelCosts(Take(files.UnitLevelCosts), this);
    m_artifacts = static_data::Artifacts(Take(files.Artifacts), this);
    m_missions = static_data::Missions(Take(files.Missions), this);
    m_pass_levels = static_data::PassLevels(Take(files.PassLevels), this);
    m_recruits = static_data::Recruits(Take(files.Recruits), this);
    // Comes last, since the validator reads this object and needs all tables in place. Issues are
    // kept and logged but do not fail the load.
    m_issues = StaticDataValidator().Validate(*this);
    for (const auto& issue : m_issues) {
        core::GameLogger::error(issue.ToString());
    }
}

const FileReadReport* StaticData::ReadOf(std::string_view file_name) const {
    // The map's std::less<> lets find take the string_view without building a string. The pointer
    // returned is good until the next Load clears the map.
    auto it = m_reads.find(file_name);
    return it == m_reads.end() ? nullptr : &it->second;
}

bool StaticData::IsAbsent(std::string_view file_name) const {
    // Also false for a name that AbsentTables does not check, and for any name before the first
    // Load.
    return std::find(m_absent.begin(), m_absent.end(), file_name) != m_absent.end();
}

} // namespace static_data
