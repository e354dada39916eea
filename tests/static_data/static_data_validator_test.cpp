/*
 * Checks that a sound table set loads without issues and that a single defect gives exactly one
 * issue with the right rule. The tests read the fixture files into a map from table name to text,
 * change or remove one table, and hand the map to LoadTables, which runs the checks. Because the
 * edits work on raw text, they depend on the exact spelling and spacing of the fixtures.
 */
#include "static_data/static_data_validator.h"
#include "support/source_dir.h"
#include "static_data_test_env.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using static_data::StaticDataValidator;
using static_data_test::TestEnv;

// The file name without its extension becomes the key, which is the name LoadTables looks up. Each
// call reads the files afresh, so a test can change its map without touching the next one.
std::map<std::string, std::string> FixtureTables() {
    std::map<std::string, std::string> tables;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path((std::filesystem::path(brantholm::SourceDir()) / "tests" / "static_data" / "fixtures")) / "grp_0")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        tables[entry.path().stem().string()] = text.str();
    }
    return tables;
}

// Changes the first occurrence only. A text that is not found fails the test, so a reformatted
// fixture cannot slip through as an unbroken copy.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto pos = text.find(from);
    EXPECT_NE(pos, std::string::npos) << from;
    // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value,
    // so this keeps replace from throwing on npos.
    if (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

TEST(StaticDataValidatorTest, SoundFixtureSetHasNoIssues) {
    TestEnv env;
    auto data = static_data_test::LoadTables(FixtureTables());
    // The streamed part is evaluated only when the check fails, which means that front() is
    // reached only with an issue in the list.
    EXPECT_TRUE(data->Issues().empty()) << data->Issues().front().ToString();
}

TEST(StaticDataValidatorTest, EachBrokenCopyIsReportedByExactlyItsRule) {
    // One edit to one table and the issue it must cause. The search text has to match the fixture
    // literally, and an empty replacement removes it.
    struct Case {
        const char* name;
        const char* table;
        std::string from;
        std::string to;
        std::string_view rule;
        const char* field;
    };
    // Each edit may break one rule only, since exactly one issue is expected. Raising
    // units_max_count from 15 to 16, for example, exceeds the 15 cells that LoadTables sets.
    // Indexes in field names count from 0: when the hunt monsters 1 and 2 become 1 and 3, the
    // second entry is at fault and the field is hunt_monsters[1].id.
    const std::vector<Case> cases = {
        {"monsters max count 0", "sett", "\"monsters_max_count\": 100", "\"monsters_max_count\": 0",
         StaticDataValidator::MONSTERS_MAX_COUNT, "monsters_max_count"},
        {"speed divisor 0", "sett", "\"speed_d\": 1.0", "\"speed_d\": 0", StaticDataValidator::SPEED_DIVISOR,
         "speed_d"},
        {"speed addend 0", "sett", "\"speed_b\": 1.0", "\"speed_b\": 0", StaticDataValidator::SPEED_DIVISOR, "speed_b"},
        {"attack speed 0", "units", "\"aspeed\": 0.8", "\"aspeed\": 0", StaticDataValidator::ATTACK_SPEED, "aspeed"},
        {"more units than cells", "sett", "\"units_max_count\": 15", "\"units_max_count\": 16",
         StaticDataValidator::UNITS_MAX_COUNT, "units_max_count"},
        {"upgrade cost missing", "sett", "\"epic_upgrade_cost\": {\"id\": 5, \"cnt\": 60}, ", "",
         StaticDataValidator::UPGRADE_COST, "epic_upgrade_cost"},
        {"upgrade cost of an unknown item", "sett", "\"summon_upgrade_cost\": {\"id\": 5",
         "\"summon_upgrade_cost\": {\"id\": 55", StaticDataValidator::UPGRADE_COST, "summon_upgrade_cost.id"},
        {"gamble cost missing", "sett", "\"summon_rare_cost\": {\"id\": 6, \"cnt\": 1}, ", "",
         StaticDataValidator::GAMBLE_COST, "summon_rare_cost"},
        {"hunt monster missing", "sett", "[{\"id\": 1}, {\"id\": 2}]", "[{\"id\": 1}, {\"id\": 3}]",
         StaticDataValidator::HUNT_MONSTER, "hunt_monsters[1].id"},
        {"rarity type missing", "unit_types", "\"4\": {\"id\": 4, \"#id\": \"Legend\"}, ", "",
         StaticDataValidator::UNIT_TYPE, "#id"},
        {"unit of an unknown type", "units", "\"type\": 2,", "\"type\": 9,", StaticDataValidator::UNIT_TYPE, "type"},
        {"upgrade track of an unknown unit", "unit_upgrades", "\"unit\": 11", "\"unit\": 99",
         StaticDataValidator::UNIT_UPGRADE_REFERENCE, "unit"},
        {"upgrade level of an unknown kind", "unit_upgrades", "{\"type\": 1, \"level\": 2",
         "{\"type\": 8, \"level\": 2", StaticDataValidator::UNIT_UPGRADE_REFERENCE, "upgrade[0].type"},
        {"upgrade of an unknown skill", "unit_upgrades", "\"skill\": {\"id\": 1}}", "\"skill\": {\"id\": 4}}",
         StaticDataValidator::UNIT_UPGRADE_REFERENCE, "upgrade[1].skill.id"},
        {"unit_58 without unit_68", "units", "\"#id\": \"unit_68\"", "\"#id\": \"unit_69\"",
         StaticDataValidator::GENERATED_UNIT, "#id"},
        {"wave of an unknown monster", "waves", "\"mnstr\": 1, \"boss\": 2", "\"mnstr\": 1, \"boss\": 7",
         StaticDataValidator::WAVE_MONSTER, "boss"},
        {"monster walking backwards", "monsters", "\"ms\": 1.5", "\"ms\": -1.4", StaticDataValidator::MONSTER_SPEED,
         "ms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new environment for each case starts with an empty log, so the count at the end covers
        // this case alone.
        TestEnv env;
        auto tables = FixtureTables();
        // A misspelt table name would create an empty text here, and Replace would then fail
        // because it finds nothing to change.
        tables[c.table] = Replace(tables[c.table], c.from, c.to);
        auto data = static_data_test::LoadTables(tables);
        // Guards the access to the first issue. A failure ends the whole test, so the remaining
        // cases do not run.
        ASSERT_EQ(data->Issues().size(), 1u);
        const auto& issue = data->Issues()[0];
        EXPECT_EQ(issue.Rule, c.rule);
        EXPECT_EQ(issue.Field, c.field);
        EXPECT_FALSE(issue.Table.empty());
        EXPECT_EQ(env.CountLogs(issue.ToString()), 1) << "each issue is logged as an error";
    }
}

TEST(StaticDataValidatorTest, AWaveTableWithoutWavesIsReported) {
    TestEnv env;
    auto tables = FixtureTables();
    // The table is present but holds no records, unlike one that is left out of the map.
    tables["waves"] = "{}";
    auto data = static_data_test::LoadTables(tables);
    ASSERT_EQ(data->Issues().size(), 1u);
    EXPECT_EQ(data->Issues()[0].Rule, StaticDataValidator::TABLE_EMPTY);
    EXPECT_EQ(data->Issues()[0].Table, "waves");
}

TEST(StaticDataValidatorTest, MissingSettingsAreReported) {
    TestEnv env;
    auto tables = FixtureTables();
    // LoadTables has defaults only for items and user levels, so the settings really stay absent.
    // Checks that depend on settings must not add issues of their own, as a single one is
    // expected.
    tables.erase("sett");
    auto data = static_data_test::LoadTables(tables);
    ASSERT_EQ(data->Issues().size(), 1u) << data->Issues().front().ToString();
    EXPECT_EQ(data->Issues()[0].Rule, StaticDataValidator::TABLE_MISSING);
    EXPECT_EQ(data->Issues()[0].Table, "sett");
}

} // namespace
