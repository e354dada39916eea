/*
 * Checks what the loaded tables return and log for lookups by number and by code. Most tests
 * create a TestEnv first so that the log is captured, build the data with LoadTables, clear what
 * loading logged, and then look up and compare. A missing number gives null in a plain collection,
 * while items and unit types hand out a fallback record for an unknown code.
 */
#include "static_data/item_count.h"
#include "static_data_test_env.h"

#include <gtest/gtest.h>

namespace {

using static_data_test::LoadTables;
using static_data_test::TestEnv;

// The member names differ from the ids inside the records (3 against 30), so a lookup shows which
// of the two a record is filed under.
const char* WAVES = R"({"3": {"id": 30, "lvl": 1}, "7": {"id": 70, "lvl": 2}})";
const char* FIVE_UNIT_TYPES = R"({"1": {"id": 1, "#id": "Common"}, "2": {"id": 2, "#id": "Rare"},
 "3": {"id": 3, "#id": "Epic"}, "4": {"id": 4, "#id": "Legend"}, "5": {"id": 5, "#id": "Mythical"}})";

TEST(StaticCollectionTest, RecordsAreFiledUnderTheirMemberNames) {
    TestEnv env;
    auto data = LoadTables({{"waves", WAVES}});
    ASSERT_NE(data->Waves().Get(3), nullptr);
    EXPECT_EQ(data->Waves().Get(3)->Level, 1);
    EXPECT_EQ(data->Waves().Get(7)->Level, 2);
    EXPECT_EQ(data->Waves().Get(30, false), nullptr);
    EXPECT_EQ(data->Waves().All().front().first, 3);
}

TEST(StaticCollectionTest, MissingIdsAreReportedOncePerIdAndNeverForZeroOrNegative) {
    TestEnv env;
    auto data = LoadTables({{"waves", WAVES}});
    env.logs.clear();
    EXPECT_EQ(data->Waves().Get(0, true), nullptr);
    EXPECT_EQ(data->Waves().Get(-5, true), nullptr);
    EXPECT_TRUE(env.logs.empty());
    EXPECT_EQ(data->Waves().Get(12, false), nullptr);
    EXPECT_TRUE(env.logs.empty());
    // The silent lookup above does not use up the report for 12: these two lookups together leave
    // exactly one entry.
    EXPECT_EQ(data->Waves()[12], nullptr);
    EXPECT_EQ(data->Waves().Get(12, true), nullptr);
    ASSERT_EQ(env.logs.size(), 1u);
    EXPECT_EQ(env.logs[0].text, "Element '12' not found in collection Waves");
    EXPECT_EQ(env.logs[0].type, engine::LogType::Error);
}

TEST(StaticCollectionTest, MissingWavesFileGivesAnEmptyCollection) {
    TestEnv env;
    auto data = LoadTables({});
    EXPECT_TRUE(data->Waves().Empty());
    env.logs.clear();
    EXPECT_EQ(data->Waves().Get(2, true), nullptr);
    EXPECT_EQ(env.CountLogs("Element '2' not found in collection Waves"), 1);
}

TEST(StaticCollectionTest, ItemsHandOutTheUnknownItemForMissingIdsAndCodes) {
    TestEnv env;
    auto data = LoadTables({});
    env.logs.clear();
    const auto* unknown = data->Items().UnknownItem();
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->ModelId, "Money1");
    EXPECT_EQ(unknown->Id, 1);
    // The fallback carries the code and id of Money1 but is an object of its own, so only
    // comparing pointers tells a failed lookup from the real Money1.
    EXPECT_NE(unknown, data->Items().Money1());
    EXPECT_EQ(data->Items().Get("no_such_item", false), unknown);
    EXPECT_TRUE(env.logs.empty());
    // With a number the flag decides between the fallback and null, whereas the code lookup above
    // gives the fallback even with false.
    EXPECT_EQ(data->Items().Get(99, true), unknown);
    EXPECT_EQ(data->Items().Get(99, false), nullptr);

    static_data::ItemCount count(99, 5, std::nullopt, data.get());
    EXPECT_EQ(count.GetItem(), unknown);
    // Item 99 is not in the table, so the clone takes the fallback's id 1 instead of keeping 99.
    EXPECT_EQ(count.Clone().ItemId, 1);
}

TEST(StaticCollectionTest, CodeLookupsWarnOncePerCode) {
    TestEnv env;
    auto data = LoadTables({{"unit_types", FIVE_UNIT_TYPES}});
    const auto* unknown = data->UnitTypes()["Ancient"];
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->ModelId, "unknown");
    EXPECT_EQ(unknown->Id, 0);
    data->UnitTypes()["Ancient"];
    EXPECT_EQ(env.CountLogs("Element 'Ancient' not found in collection UnitTypes"), 1);
    EXPECT_EQ(env.logs.back().type, engine::LogType::Warning);
    EXPECT_EQ(data->UnitTypes()["Epic"]->Id, 3);
}

TEST(StaticCollectionTest, ItemsWithoutMoney1FailTheLoad) {
    TestEnv env;
    // A given items table replaces the default one completely, so Money1 is absent here.
    EXPECT_THROW(LoadTables({{"items", R"({"2": {"id": 2, "#id": "Money2"}})"}}), std::runtime_error);
}

TEST(StaticCollectionTest, ListCollectionFindsTheFirstRecordWithTheId) {
    static_data::StaticCollectionList<static_data::StaticCollectionItem> list;
    list.All.resize(3);
    list.All[0].Id = 4;
    list.All[1].Id = 9;
    list.All[2].Id = 9;
    EXPECT_EQ(list.Get(9), &list.All[1]);
    EXPECT_EQ(list[5], nullptr);
}

} // namespace
