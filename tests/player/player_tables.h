/*
 * Turns JSON table texts into a loaded StaticData and supplies such texts, either read from a
 * folder or taken from a small built-in design. Both sources return the same map of table name to
 * text, so a test can take one, replace or erase an entry and pass the result to LoadTables. The
 * keys are names without ".json"; a key that LoadTables does not ask for is ignored without a
 * message. Ids link the tables to each other, so an id changed in one table has to be changed
 * wherever another table refers to it.
 */
#pragma once

#include "static_data/record_table.h"
#include "static_data/static_data.h"
#include "static_data/static_data_files.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace player_test {

// Builds a static data set from table texts by file name (tables not given stay empty).
inline std::unique_ptr<static_data::StaticData> LoadTables(const std::map<std::string, std::string>& texts) {
    using namespace static_data;
    StaticDataResponse response;
    auto& files = response.Files;
    // Picks the reader from the slot itself: `slot` is deduced as a reference, so the reference
    // has to be stripped before `value_type` can name the table type. A name missing from `texts`
    // leaves the slot as the response was constructed, while a name with an empty text still goes
    // to the reader.
    auto read = [&](const char* name, auto& slot) {
        auto it = texts.find(name);
        if (it != texts.end()) {
            using Table = typename std::remove_reference_t<decltype(slot)>::value_type;
            slot = JsonTextReader<Table>::Read(it->second);
        }
    };
    // The first argument is the map key and need not resemble the field: "sett" fills Settings,
    // "hunt_pass" fills PassLevels and "user_levels" fills Levels. A misspelt key here would leave
    // its table empty instead of failing.
    read("items", files.ItemsJson);
    read("sett", files.Settings);
    read("drops", files.Drops);
    read("user_levels", files.Levels);
    read("unit_types", files.UnitTypes);
    read("units", files.Units);
    read("skill_parameters", files.SkillParameters);
    read("skills", files.Skills);
    read("upgrade_types", files.UnitUpgradeTypes);
    read("unit_upgrades", files.UnitUpgrades);
    read("unit_level_cost", files.UnitLevelCosts);
    read("artifacts", files.Artifacts);
    read("bank", files.Bank);
    read("monsters", files.Monsters);
    read("waves", files.Waves);
    read("hunt_pass", files.PassLevels);
    read("recruit", files.Recruits);
    auto data = std::make_unique<StaticData>();
    // `files` refers into `response`, so neither may be used once the response has been moved
    // from.
    data->Load(std::move(response));
    return data;
}

// The tables of a data folder ("<name>.json" files).
inline std::map<std::string, std::string> ReadDataFolder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> texts;
    // Subfolders are not entered. A folder that does not exist makes the iterator throw, so a
    // wrong path stops the test instead of giving an empty design. The listing order is
    // unspecified, which does not matter because the map sorts by name.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The comparison includes the dot and is exact, so "items.JSON" is skipped.
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream content;
        // Copies the whole stream at once. A file with no content still gets a map entry, with an
        // empty text.
        content << in.rdbuf();
        // The stem drops the folder and the last extension: "data/units.json" is stored under
        // "units".
        texts[entry.path().stem().string()] = content.str();
    }
    return texts;
}

// A small design: items with every well-known code, three player levels, two units with upgrade tracks, skills,
// level costs and one artifact.
inline std::map<std::string, std::string> SmallTables() {
    // Some rows are irregular, and tidying them would take those inputs away from the tests.
    // gps_loop_a and gps_loop_b name each other in their formulas, unit 11 lists a level 3 upgrade
    // before the level 2 ones, and one of its upgrades names skill 999, which has no row in
    // "skills". Unit 12 has no level costs and artifact 7 has no "cost". The "need" counts of item
    // 11 in "user_levels" are 100, 250 and 450, so 300 passes two of them.
    return {
        {"items", R"({
 "1": {"id": 1, "#id": "Money1"}, "2": {"id": 2, "#id": "Money2"}, "3": {"id": 3, "#id": "energy"},
 "4": {"id": 4, "#id": "scroll"}, "6": {"id": 6, "#id": "quest_point"}, "7": {"id": 7, "#id": "hunt_pass_paid"},
 "8": {"id": 8, "#id": "hunt_pass_point"}, "11": {"id": 11, "#id": "Exp"},
 "14": {"id": 14, "#id": "speed_x2"},
 "15": {"id": 15, "#id": "speed_x2_hour", "val": 3600, "time_item": "speed_x2"},
 "30": {"id": 30, "#id": "gps_rate", "formula": "10 + item__scroll * 2"},
 "31": {"id": 31, "#id": "gps_loop_a", "formula": "gps_loop_b + 1"},
 "32": {"id": 32, "#id": "gps_loop_b", "formula": "gps_loop_a + 1"},
 "40": {"id": 40, "#id": "avatar_1", "type": "avatar"}, "41": {"id": 41, "#id": "avatar_2", "type": "avatar"},
 "50": {"id": 50, "#id": "frame_1", "type": "frame"}, "51": {"id": 51, "#id": "frame_2", "type": "frame"},
 "1011": {"id": 1011, "#id": "card_unit_11", "type": "unit", "unit": 11},
 "1013": {"id": 1013, "#id": "card_unit_13", "type": "unit", "unit": 13},
 "2001": {"id": 2001, "#id": "card_artifact_1", "type": "artifact", "artifact": 1}
})"},
        {"user_levels", R"({"1": {"id": 1, "need": {"id": 11, "cnt": 100}, "reward": [{"id": 1, "cnt": 50}]},
 "2": {"id": 2, "need": {"id": 11, "cnt": 250}}, "3": {"id": 3, "need": {"id": 11, "cnt": 450}}})"},
        {"unit_types",
         R"({"1": {"id": 1, "#id": "Common"}, "2": {"id": 2, "#id": "Rare"}, "3": {"id": 3, "#id": "Epic"},
 "4": {"id": 4, "#id": "Legend"}, "5": {"id": 5, "#id": "Mythical"}})"},
        {"skill_parameters", R"({"1": {"id": 1, "#id": "Damage"}, "4": {"id": 4, "#id": "Count"},
 "15": {"id": 15, "#id": "Range"}, "16": {"id": 16, "#id": "Stun"}, "17": {"id": 17, "#id": "Chance"}})"},
        {"skills", R"({
 "111": {"id": 111, "skill_type": 3, "dt": 1, "ch": 25, "param": [{"type": 1, "val": 100}, {"type": 15, "val": 2}]},
 "112": {"id": 112, "skill_type": 4, "dt": 2, "ch": 0, "param": [{"type": 16, "val": 1.5}, {"type": 4, "val": 2.9}]},
 "131": {"id": 131, "skill_type": 1, "dt": 1, "ch": 100, "param": [{"type": 1, "val": 40}]},
 "132": {"id": 132, "skill_type": 3, "dt": 1, "ch": 0, "param": []}
})"},
        {"upgrade_types", R"({"1": {"id": 1, "#id": "AttackDamage"}, "2": {"id": 2, "#id": "AttackSpeed"},
 "3": {"id": 3, "#id": "AttackAll"}, "5": {"id": 5, "#id": "BossDamage"}, "6": {"id": 6, "#id": "CriticalDamage"},
 "8": {"id": 8, "#id": "MaxSp"}, "10": {"id": 10, "#id": "SkillChance"}, "11": {"id": 11, "#id": "SkillDamage"},
 "12": {"id": 12, "#id": "SkillUnlock"}, "13": {"id": 13, "#id": "SkillUpgrade"}, "15": {"id": 15, "#id": "Stun"},
 "7": {"id": 7, "#id": "Defense"}})"},
        {"units", R"({
 "11": {"id": 11, "#id": "unit_11", "type": 1, "dmg": 10, "udmg": 2, "aspeed": 1, "uaspeed": 0.1, "sp": 100},
 "12": {"id": 12, "#id": "unit_12", "type": 5, "dmg": 20, "udmg": 0, "aspeed": 2, "uaspeed": 0, "sp": 50},
 "13": {"id": 13, "#id": "unit_13", "type": 1, "dmg": 5, "udmg": 1, "aspeed": 1, "uaspeed": 0, "sp": 0}
})"},
        {"unit_upgrades", R"({
 "1": {"id": 1, "#id": "up_11", "unit": 11, "upgrade": [
   {"type": 12, "level": 1, "skill": {"id": 111}},
   {"type": 1, "level": 3, "param": 10},
   {"type": 1, "level": 2, "param": 10},
   {"type": 8, "level": 2, "param": 10},
   {"type": 8, "level": 3, "param": 10},
   {"type": 13, "level": 3, "skill": {"id": 111, "type": 15, "val": 50}},
   {"type": 15, "level": 4, "param": 20},
   {"type": 12, "level": 4, "skill": {"id": 112}},
   {"type": 13, "level": 5, "skill": {"id": 112, "type": 1, "val": 20}},
   {"type": 13, "level": 5, "skill": {"id": 999, "type": 1, "val": 5}},
   {"type": 11, "level": 5, "param": 50},
   {"type": 10, "level": 5, "param": 5},
   {"type": 3, "level": 6, "param": 25},
   {"type": 5, "level": 6, "param": 30},
   {"type": 6, "level": 6, "param": 20},
   {"type": 7, "level": 6, "param": 99}
 ]},
 "2": {"id": 2, "#id": "up_12", "unit": 12, "upgrade": [
   {"type": 12, "level": 1, "skill": {"id": 112}}, {"type": 8, "level": 2, "param": 20}]},
 "3": {"id": 3, "#id": "up_13", "unit": 13, "upgrade": [
   {"type": 1, "level": 2, "param": 10}, {"type": 12, "level": 2, "skill": {"id": 131}}]}
})"},
        {"unit_level_cost", R"({"1": {"id": 1, "unit": 11, "cost": [[{"id": 1, "cnt": 100}, {"id": 1011, "cnt": 2}],
 [{"id": 1, "cnt": 200}, {"id": 1011, "cnt": 4}]]},
 "3": {"id": 3, "unit": 13, "cost": [[{"id": 1, "cnt": 10}]]}})"},
        {"artifacts", R"({"1": {"id": 1, "#id": "artifact_1", "bonus": 5, "upgrade_bonus": 1.5,
 "cost": [[{"id": 1, "cnt": 100}, {"id": 2001, "cnt": 2}]]},
 "7": {"id": 7, "#id": "artifact_7", "bonus": 1, "upgrade_bonus": 1}})"},
    };
}

} // namespace player_test
