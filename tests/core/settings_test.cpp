/*
 * Checks how a settings record is built from JSON text and how its lookup methods answer. Most
 * tests hand a short text to FromText and compare the fields with the defaults or with the values
 * given, so a field missing from the text shows its default. Lookups by language, upgrade group
 * and type code then run on the finished record. The log-file limit is the one piece of state
 * shared between records: it goes through a connected ILogFileLimit, or through a process-wide
 * value when none is connected, and the fixture resets both after each test.
 */
#include "core/settings.h"
#include "engine/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using core::Settings;
using core::UnitUpgradeGroup;
using engine::json::JsonError;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records what the settings write to the limit. The counter is there because the value alone can't
// show a write that sets the number already held.
class FakeLogFileLimit : public core::ILogFileLimit {
public:
    std::int32_t GetMaxLogs() const override { return max_logs; }
    void SetMaxLogs(std::int32_t value) override {
        max_logs = value;
        ++sets;
    }
    // Starts at 3, the same number the record reports with no logger connected, so a test that
    // expects no write must look at sets instead of this value.
    std::int32_t max_logs = 3;
    int sets = 0;
};

// The log-file limit is process-wide: every test leaves it as the process starts.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { m_engine.Log().SetEcho(false); }
    // The order matters. The fake limits are locals of the test bodies and are already destroyed
    // when this runs, so the pointer is dropped first; the setter would otherwise write through
    // it. With nothing connected, the setter then puts the process-wide value back to its default
    // for the next test.
    void TearDown() override {
        Settings::ConnectLogFileLimit(nullptr);
        Settings().SetMAX_LOCAL_LOGS(Settings::DEFAULT_MAX_LOCAL_LOGS);
    }

    engine::Engine m_engine;
};

// An empty object is valid input and leaves each field at its initial value. A changed default has
// to be changed here too, since these numbers are what a file that omits the key gets.
TEST_F(SettingsTest, EmptyFileKeepsEveryDefault) {
    Settings s = Settings::FromText("{}");
    EXPECT_EQ(s.LogDelay, 4);
    EXPECT_EQ(s.INACTIVE_TIME, 1);
    EXPECT_EQ(s.INACTIVE_RELOAD_MENU, 0);
    EXPECT_TRUE(s.NEED_SHOW_LOADER_WHEN_QUERY_LOCKS_SCREEN);
    EXPECT_FALSE(s.NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER);
    EXPECT_TRUE(s.CheckFreeSpace);
    EXPECT_EQ(s.NotifyStart, 8);
    EXPECT_EQ(s.NotifyEnd, 22);
    EXPECT_EQ(s.NotifyMinSeconds, 600);
    EXPECT_FALSE(s.NotifyStartSeparate);
    EXPECT_TRUE(s.GDPRDefaultValue);
    EXPECT_EQ(s.IAPPrefix, "aa_");
    EXPECT_EQ(s.BannerType, core::AdSizeType::AnchoredAdaptive);
    EXPECT_EQ(s.BannerReloadDelay, 30);
    EXPECT_FLOAT_EQ(s.BankLoadWaitTime, 5.0f);
    EXPECT_EQ(s.TestAdvertRewardTime, 5);
    EXPECT_EQ(s.LevelDoubleAdvertId, 10);
    EXPECT_EQ(s.MinPlayerLevelForX2InLevelEnd, 4);
    EXPECT_EQ(s.WaveCoinStartCount, 100);
    EXPECT_EQ(s.SummonCostBase, 20);
    EXPECT_EQ(s.SummonCostInc, 2);
    EXPECT_EQ(s.UnitsMaxCount, 20);
    EXPECT_EQ(s.MonstersMaxCount, 0);
    EXPECT_EQ(s.MonstersYellowCount, 70);
    EXPECT_EQ(s.MonstersRedCount, 90);
    EXPECT_FLOAT_EQ(s.MoveUnitsTime, 0.1f);
    EXPECT_FLOAT_EQ(s.CritChance, 5.0f);
    EXPECT_FLOAT_EQ(s.CritDamage, 150.0f);
    EXPECT_FLOAT_EQ(s.ManaRestoreSpeed, 0.05f);
    EXPECT_FLOAT_EQ(s.RandomPowKoef, 1.5f);
    EXPECT_FLOAT_EQ(s.RandomAlpha, 0.5f);
    // The default level cap is the largest 32-bit integer, so comparing a level with an absent cap
    // never limits it, and callers need no special case.
    EXPECT_EQ(s.MaxIngameUpgradeLevelSummon, std::numeric_limits<std::int32_t>::max());
    // The cost is optional: no key means no value at all, which differs from a cost whose count is
    // 0.
    EXPECT_FALSE(s.RecruitCost.has_value());
    EXPECT_THAT(s.HuntMonstersIds, IsEmpty());
    EXPECT_THAT(s.DeleteConfirmLangs, IsEmpty());
}

// Covers one value of each shape: float, integer, text, item, list and enum by name. An item may
// leave out parts: {"id": 2} reads as count 0 with an empty icon. A key the record doesn't know is
// skipped, even when it holds a nested object.
TEST_F(SettingsTest, ValuesFromTheFileReplaceTheDefaults) {
    Settings s = Settings::FromText(R"({
        "crit_chance": 7.5, "units_max_count": 0, "iap_prefix": "bb_", "speed_x2_time": 9000000000,
        "recruit_cost": {"id": 3, "cnt": 150, "icon": "img/recruit"},
        "start_user_items": [{"id": 1, "cnt": 500}, {"id": 2}],
        "hunt_monsters": [{"id": 101}, {"id": 102}],
        "ad_banner_type": "SmartBanner",
        "unknown_key": {"anything": true}
    })");
    EXPECT_FLOAT_EQ(s.CritChance, 7.5f);
    EXPECT_EQ(s.UnitsMaxCount, 0) << "only the notify fields skip zeros";
    EXPECT_EQ(s.IAPPrefix, "bb_");
    // 9000000000 is above 2147483647, so this field has to stay 64 bits wide.
    EXPECT_EQ(s.SpeedX2Time, 9000000000);
    ASSERT_TRUE(s.RecruitCost.has_value());
    EXPECT_EQ(*s.RecruitCost, (core::ItemCountData{3, 150, "img/recruit"}));
    EXPECT_THAT(s.StartItems, ElementsAre(core::ItemCountData{1, 500, {}}, core::ItemCountData{2, 0, {}}));
    EXPECT_THAT(s.HuntMonstersIds, ElementsAre(Settings::HuntMonster{101}, Settings::HuntMonster{102}));
    EXPECT_EQ(s.BannerType, core::AdSizeType::SmartBanner);
}

// In the notify fields a zero, a false or a null counts as not given. For example,
// {"notify_end_time": 0, "notify_min_sec": 0} still yields 22 and 600, while 20 and 60 are taken
// as they are. A start at midnight therefore can't be expressed as 0.
TEST_F(SettingsTest, ZeroInANotifyFieldKeepsTheDefault) {
    struct Case {
        const char* json;
        std::int32_t start;
        std::int32_t end;
        std::int32_t min_seconds;
        bool separate;
    };
    // Each row lists all four fields, so it also shows that setting one of them leaves the others
    // at 8, 22, 600 and false.
    const Case cases[] = {
        {R"({"notify_start_time": 0})", 8, 22, 600, false},
        {R"({"notify_start_time": 9})", 9, 22, 600, false},
        {R"({"notify_end_time": 0, "notify_min_sec": 0})", 8, 22, 600, false},
        {R"({"notify_end_time": 20, "notify_min_sec": 60})", 8, 20, 60, false},
        {R"({"notify_start_time_separate": false})", 8, 22, 600, false},
        {R"({"notify_start_time_separate": true})", 8, 22, 600, true},
        {R"({"notify_start_time": null})", 8, 22, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Settings s = Settings::FromText(c.json);
        EXPECT_EQ(s.NotifyStart, c.start);
        EXPECT_EQ(s.NotifyEnd, c.end);
        EXPECT_EQ(s.NotifyMinSeconds, c.min_seconds);
        EXPECT_EQ(s.NotifyStartSeparate, c.separate);
    }
}

// Letter case is ignored at the top level and also inside nested items and lists, as "ID", "Cnt"
// and "Id" show. When two keys differ only in case, the one spelled exactly as expected is used:
// units_max_count gives 15, and the later UNITS_MAX_COUNT with 99 doesn't overwrite it.
TEST_F(SettingsTest, KeysMatchIgnoringCaseAndAnExactKeyWins) {
    Settings s = Settings::FromText(R"({
        "CRIT_CHANCE": 12, "Notify_Start_Time": 10, "monstersyellowcount": 50, "BOSS_REWARD_CHANCE_EPIC": 0.25,
        "Recruit_Cost": {"ID": 4, "Cnt": 20}, "Hunt_Monsters": [{"Id": 7}],
        "units_max_count": 15, "UNITS_MAX_COUNT": 99
    })");
    EXPECT_FLOAT_EQ(s.CritChance, 12.0f);
    EXPECT_EQ(s.NotifyStart, 10);
    EXPECT_EQ(s.MonstersYellowCount, 50);
    EXPECT_FLOAT_EQ(s.BossRewardChanceEpic, 0.25f);
    ASSERT_TRUE(s.RecruitCost.has_value());
    EXPECT_EQ(*s.RecruitCost, (core::ItemCountData{4, 20, {}}));
    EXPECT_THAT(s.HuntMonstersIds, ElementsAre(Settings::HuntMonster{7}));
    EXPECT_EQ(s.UnitsMaxCount, 15);
}

// The word is looked up for the requested language, then for "en", and at last the literal "OK" is
// returned, so a caller always gets a word to show. An empty language code takes the same path.
TEST_F(SettingsTest, DeleteConfirmWordFallsBackToEnglishThenOk) {
    Settings none = Settings::FromText("{}");
    EXPECT_EQ(none.GetDeleteConfirmStringForLang("en"), "OK");
    EXPECT_EQ(none.GetDeleteConfirmStringForLang("de"), "OK");

    Settings english = Settings::FromText(R"({"delete_confirm_langs": {"en": {"confirm": "delete"}}})");
    EXPECT_EQ(english.GetDeleteConfirmStringForLang("en"), "delete");
    EXPECT_EQ(english.GetDeleteConfirmStringForLang("ru"), "delete");
    EXPECT_EQ(english.GetDeleteConfirmStringForLang(""), "delete");

    // No "en" entry here, so a miss falls straight through to "OK". Of the four entries only "ru"
    // and "pl" are stored: "de" has no confirm word and "fr" has a null one. The number 42 is
    // accepted and kept as the text "42".
    Settings several = Settings::FromText(R"({"delete_confirm_langs": {
        "ru": {"confirm": "udalit"}, "de": {"other": "x"}, "fr": {"confirm": null}, "pl": {"confirm": 42}}})");
    EXPECT_EQ(several.GetDeleteConfirmStringForLang("ru"), "udalit");
    EXPECT_EQ(several.GetDeleteConfirmStringForLang("de"), "OK") << "an entry without \"confirm\" is skipped";
    EXPECT_EQ(several.GetDeleteConfirmStringForLang("fr"), "OK");
    EXPECT_EQ(several.GetDeleteConfirmStringForLang("pl"), "42");
    EXPECT_EQ(several.GetDeleteConfirmStringForLang("RU"), "OK") << "language codes match exactly";
    EXPECT_EQ(several.DeleteConfirmLangs.size(), 2u);
}

// Each lookup maps a group to its own field: level_1 belongs to COMMON_RARE and level_4 to SUMMON.
// What a miss returns depends on the lookup: 0 for the cost step, the largest integer for the
// level cap, and a null pointer for the base cost.
TEST_F(SettingsTest, UpgradeLookupsByGroup) {
    Settings s = Settings::FromText(R"({
        "summon_upgrade_cost": {"id": 9, "cnt": 30}, "epic_upgrade_cost": {"id": 9, "cnt": 60},
        "common_rare_upgrade_cost_inc": 5, "epic_upgrade_cost_inc": 10, "legendary_mythic_upgrade_cost_inc": 20,
        "max_ingame_upgrade_level_1": 3, "max_ingame_upgrade_level_4": 6
    })");
    // A number that matches no group handled by the lookups, used to reach their fallback results.
    const auto other = static_cast<UnitUpgradeGroup>(7);

    EXPECT_EQ(s.GetUnitUpgradeCostInc(UnitUpgradeGroup::COMMON_RARE), 5);
    EXPECT_EQ(s.GetUnitUpgradeCostInc(UnitUpgradeGroup::EPIC), 10);
    EXPECT_EQ(s.GetUnitUpgradeCostInc(UnitUpgradeGroup::LEGENDARY_MYTHIC), 20);
    EXPECT_EQ(s.GetUnitUpgradeCostInc(UnitUpgradeGroup::SUMMON), 0);
    EXPECT_EQ(s.GetUnitUpgradeCostInc(other), 0);

    EXPECT_EQ(s.GetMaxIngameUpgrade(UnitUpgradeGroup::COMMON_RARE), 3);
    EXPECT_EQ(s.GetMaxIngameUpgrade(UnitUpgradeGroup::EPIC), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.GetMaxIngameUpgrade(UnitUpgradeGroup::SUMMON), 6);
    EXPECT_EQ(s.GetMaxIngameUpgrade(other), std::numeric_limits<std::int32_t>::max());

    // The cost comes back as a pointer that is null when the file has no price, so the check has
    // to stop the test before the pointer is followed.
    ASSERT_NE(s.GetBaseUnitUpgradeCost(UnitUpgradeGroup::SUMMON), nullptr);
    EXPECT_EQ(s.GetBaseUnitUpgradeCost(UnitUpgradeGroup::SUMMON)->Count, 30);
    ASSERT_NE(s.GetBaseUnitUpgradeCost(UnitUpgradeGroup::EPIC), nullptr);
    EXPECT_EQ(s.GetBaseUnitUpgradeCost(UnitUpgradeGroup::EPIC)->Count, 60);
    EXPECT_EQ(s.GetBaseUnitUpgradeCost(UnitUpgradeGroup::COMMON_RARE), nullptr);
    EXPECT_EQ(s.GetBaseUnitUpgradeCost(other), nullptr);
}

// Type codes compare by exact letter case, unlike the JSON keys: "Rare" finds 0.5 but "rare" finds
// nothing and gives 0. An unknown code and a known code without a price both give a null cost, so
// null alone doesn't tell them apart.
TEST_F(SettingsTest, GambleLookupsUseTheExactTypeCode) {
    Settings s = Settings::FromText(R"({
        "summon_rare_prob": 0.5, "summon_epic_prob": 0.25, "summon_legend_prob": 0.1,
        "summon_legend_cost": {"id": 2, "cnt": 3}
    })");
    EXPECT_FLOAT_EQ(s.GetBaseSummonUnitProbability("Rare"), 0.5f);
    EXPECT_FLOAT_EQ(s.GetBaseSummonUnitProbability("Epic"), 0.25f);
    EXPECT_FLOAT_EQ(s.GetBaseSummonUnitProbability("Legend"), 0.1f);
    EXPECT_FLOAT_EQ(s.GetBaseSummonUnitProbability("rare"), 0.0f);
    EXPECT_FLOAT_EQ(s.GetBaseSummonUnitProbability("Mythical"), 0.0f);
    ASSERT_NE(s.GetBaseSummonUnitCost("Legend"), nullptr);
    EXPECT_EQ(s.GetBaseSummonUnitCost("Legend")->Count, 3);
    EXPECT_EQ(s.GetBaseSummonUnitCost("Rare"), nullptr) << "no price in the file";
    EXPECT_EQ(s.GetBaseSummonUnitCost("Common"), nullptr);
}

// While a limit is connected the record keeps no copy of the number: reads and writes both go to
// the limit. That is why the first record, built from an empty file and reading 3, reads 7 after
// the second one is set to 7.
TEST_F(SettingsTest, MaxLocalLogsReachesTheConnectedLoggerLimit) {
    FakeLogFileLimit limit;
    Settings::ConnectLogFileLimit(&limit);

    Settings without = Settings::FromText("{}");
    EXPECT_EQ(limit.sets, 0) << "a file without the key leaves the logger alone";
    EXPECT_EQ(without.MAX_LOCAL_LOGS(), 3);

    Settings with = Settings::FromText(R"({"max_local_logs": 5})");
    EXPECT_EQ(limit.max_logs, 5);
    EXPECT_EQ(with.MAX_LOCAL_LOGS(), 5);
    with.SetMAX_LOCAL_LOGS(7);
    EXPECT_EQ(limit.max_logs, 7);
    EXPECT_EQ(without.MAX_LOCAL_LOGS(), 7) << "every record reads the one logger limit";
}

// With nothing connected the value is still shared by the whole process: after a file sets it to
// 4, a newly made record also reads 4. The first check expects 3 and so depends on the reset in
// TearDown.
TEST_F(SettingsTest, MaxLocalLogsWithoutALoggerKeepsItsOwnValue) {
    EXPECT_EQ(Settings().MAX_LOCAL_LOGS(), 3);
    Settings s = Settings::FromText(R"({"Max_Local_Logs": 4})");
    EXPECT_EQ(s.MAX_LOCAL_LOGS(), 4);
    EXPECT_EQ(Settings().MAX_LOCAL_LOGS(), 4);
}

// An error must name the settings file and the place of the bad value. Nested places are written
// as a path, and list positions count from zero, so a bad id in the second monster is reported as
// hunt_monsters[1].id. The count 3000000000 is a valid number but doesn't fit in 32 bits, so it is
// refused instead of wrapped.
TEST_F(SettingsTest, BadInputFailsWithTheFileAndTheKey) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"crit_chance": "high"})", "\"crit_chance\""},
        {R"({"notify_start_time": "nine"})", "\"notify_start_time\": expected integer"},
        {R"({"units_max_count": 3000000000})", "\"units_max_count\""},
        {R"({"ad_banner_type": 5})", "\"ad_banner_type\": expected banner size"},
        {R"({"recruit_cost": {"cnt": "x"}})", "\"recruit_cost.cnt\""},
        {R"({"hunt_monsters": [{"id": 1}, {"id": true}]})", "\"hunt_monsters[1].id\""},
        {R"({"delete_confirm_langs": ["en"]})", "\"delete_confirm_langs\": expected an object of languages"},
        {R"({"delete_confirm_langs": {"en": "delete"}})", "language \"en\": expected object"},
        {R"({"delete_confirm_langs": {"en": {"confirm": ["a"]}}})", "\"confirm\" must be text"},
        {R"([1, 2])", "expected object"},
        {R"({"crit_chance": )", "sett"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // Both ways of reading are run on the same text: one returns no value and fills in the
        // message, the other throws. They have to agree on what counts as bad input.
        EXPECT_FALSE(Settings::TryFromText(c.text, &error).has_value());
        EXPECT_THAT(error, HasSubstr("settings \"sett\""));
        EXPECT_THAT(error, HasSubstr(c.expected));
        EXPECT_THROW(Settings::FromText(c.text), JsonError);
    }
}

// The valid limit stands before the bad key in the text, and still nothing is written. The limit
// may only be applied once the whole record has been read, or a rejected file would change the
// running logger.
TEST_F(SettingsTest, BadFileLeavesTheLoggerLimitAlone) {
    FakeLogFileLimit limit;
    Settings::ConnectLogFileLimit(&limit);
    EXPECT_THROW(Settings::FromText(R"({"max_local_logs": 6, "crit_chance": "x"})"), JsonError);
    EXPECT_EQ(limit.sets, 0);
}

// Writing and reading must be inverse for optional, enum, map and list fields. The banner size is
// given as the number 0 here, which is read as Standard. The epic level cap is left at its
// default, so the largest 32-bit integer has to survive the trip too.
TEST_F(SettingsTest, WrittenRecordReadsBackTheSame) {
    Settings s = Settings::FromText(R"({"notify_start_time": 9, "recruit_cost": {"id": 3, "cnt": 1},
        "ad_banner_type": 0, "delete_confirm_langs": {"en": {"confirm": "yes"}}, "hunt_monsters": [{"id": 5}]})");
    Settings again = Settings::FromJson(engine::json::Write(s));
    EXPECT_EQ(again.NotifyStart, 9);
    EXPECT_EQ(again.RecruitCost, s.RecruitCost);
    EXPECT_EQ(again.BannerType, core::AdSizeType::Standard);
    EXPECT_EQ(again.DeleteConfirmLangs, s.DeleteConfirmLangs);
    EXPECT_EQ(again.HuntMonstersIds, s.HuntMonstersIds);
    EXPECT_EQ(again.MaxIngameUpgradeLevelEpic, s.MaxIngameUpgradeLevelEpic);
}

} // namespace
