/*
 * Gives the static data tests an engine whose log they can inspect, and a way to build a data set
 * straight from JSON texts without a loader or parser. A test creates a TestEnv first and then
 * calls LoadTables, so that messages logged while loading land in the environment's list. The
 * tables pass through the same Load that fills the data elsewhere, including its checks, so the
 * issues are ready on the returned object.
 */
#pragma once

#include "engine/engine.h"
#include "static_data/record_table.h"
#include "static_data/static_data.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace static_data_test {

// An engine with a temporary file root and the log captured.
class TestEnv {
public:
    TestEnv() {
        // The clock ticks set apart separate runs and the counter sets apart environments within
        // one process, even two made in the same tick.
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("static_data_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                "_" + std::to_string(counter++));
        engine.Log().SetEcho(false);
        engine.SetFileRoot(root);
        // The callback holds this, so the object must stay where it is; that is why copying is
        // deleted below.
        m_token = engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            logs.push_back({message, type});
        });
    }
    ~TestEnv() {
        // Has to come first: logs is declared after engine and so is destroyed before it, and a
        // message logged while the engine shuts down would otherwise be added to a dead list.
        engine.Log().Unsubscribe(m_token);
        std::error_code ec;
        // With an error code a failed removal does not throw out of the destructor, and a root
        // that was never created is no error.
        std::filesystem::remove_all(root, ec);
    }
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    struct Entry {
        std::string text;
        engine::LogType type;
    };

    // Matches part anywhere in the text and counts an entry once however often it occurs there; an
    // empty part matches each entry.
    int CountLogs(const std::string& part) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(),
                                              [&](const Entry& e) { return e.text.find(part) != std::string::npos; }));
    }
    int CountErrors() const {
        return static_cast<int>(
            std::count_if(logs.begin(), logs.end(), [](const Entry& e) { return e.type == engine::LogType::Error; }));
    }

    engine::Engine engine;
    std::filesystem::path root;
    std::vector<Entry> logs;

private:
    int m_token = 0;
};

// The unit cells of one side of the playfield.
inline constexpr std::int32_t CELLS_PER_SIDE = 15;

// The smallest items table the load accepts, plus what the tests need.
inline const char* ITEMS_JSON = R"({
 "1": {"id": 1, "#id": "Money1"},
 "2": {"id": 2, "#id": "Money2"},
 "3": {"id": 3, "#id": "scroll"},
 "4": {"id": 4, "#id": "energy", "icon": "energy_big"},
 "5": {"id": 5, "#id": "wave_coin"},
 "6": {"id": 6, "#id": "card_11", "type": "unit", "unit": 11},
 "7": {"id": 7, "#id": "mythic"},
 "8": {"id": 8, "#id": "gold_rate", "formula": "n*10+tier"}
})";

inline const char* LEVELS_JSON = R"({"1": {"id": 1, "need": {"id": 9, "cnt": 100}},
 "2": {"id": 2, "need": {"id": 9, "cnt": 250}}, "3": {"id": 3, "need": {"id": 9, "cnt": 600}}})";

// Builds a static data set from table texts by file name; tables not given are empty, except items and user
// levels, which get the defaults above.
inline std::unique_ptr<static_data::StaticData> LoadTables(std::map<std::string, std::string> texts,
                                                           static_data::GameLocalization* localization = nullptr) {
    using namespace static_data;
    // try_emplace keeps a text that the caller has given, so the defaults only fill gaps.
    texts.try_emplace("items", ITEMS_JSON);
    texts.try_emplace("user_levels", LEVELS_JSON);
    StaticDataResponse response;
    auto& files = response.Files;
    // The record type comes from the slot itself, so one lambda serves tables of different types.
    // A name without a text leaves its slot unset, which is not the same as "{}": the validator
    // reports the first as a missing table and the second as an empty one.
    auto read = [&](const char* name, auto& slot) {
        auto it = texts.find(name);
        if (it != texts.end()) {
            using Table = typename std::remove_reference_t<decltype(slot)>::value_type;
            slot = JsonTextReader<Table>::Read(it->second);
        }
    };
    // Only the names listed here are read; a text under another name is ignored silently.
    read("items", files.ItemsJson);
    read("sett", files.Settings);
    read("drops", files.Drops);
    read("bank", files.Bank);
    read("user_levels", files.Levels);
    read("unit_types", files.UnitTypes);
    read("units", files.Units);
    read("monsters", files.Monsters);
    read("waves", files.Waves);
    read("summon", files.SummonsProbabilities);
    read("skill_parameters", files.SkillParameters);
    read("skills", files.Skills);
    read("upgrade_types", files.UnitUpgradeTypes);
    read("unit_upgrades", files.UnitUpgrades);
    read("unit_level_cost", files.UnitLevelCosts);
    read("artifacts", files.Artifacts);
    read("missions", files.Missions);
    read("hunt_pass", files.PassLevels);
    read("recruit", files.Recruits);
    auto data = std::make_unique<StaticData>(localization);
    // Must come before Load, whose checks compare the allowed number of units with it: 15 passes
    // and 16 is reported.
    data->SetCellCount(CELLS_PER_SIDE);
    data->Load(std::move(response));
    return data;
}

} // namespace static_data_test
