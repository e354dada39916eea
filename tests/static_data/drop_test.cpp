/*
 * Checks how drop tables are loaded, rolled and flattened. Loading turns the parallel maps of
 * references, counts and percentages into entries, resolves nested tables and cuts cycles,
 * reporting each as an issue. Rolling takes its numbers from a passed generator, so the tests
 * script them and know each outcome. Since cycles are gone after loading, rolls and flattening can
 * recurse freely and must log nothing.
 */
#include "static_data/static_data_validator.h"
#include "static_data_test_env.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

using static_data_test::LoadTables;
using static_data_test::TestEnv;

// The three maps of a record are matched by key. Table 1 picks a single entry and nests table 2,
// which tests its entries separately. Tables 3 and 4 refer to each other, and table 5 has a
// reference of an unknown kind.
const char* DROPS = R"({
 "1": {"id": "1", "condition": 1, "it": {"0": "items:3", "1": "items:4", "2": "drops:2"},
       "cnt": {"0": 1, "1": 2, "2": null}, "prc": {"0": 10, "1": 30, "2": 60}},
 "2": {"id": "2", "condition": 0, "it": {"0": "items:1", "1": "items:5"},
       "cnt": {"0": 100, "1": 7}, "prc": {"0": 50, "1": 49}},
 "3": {"id": "3", "condition": 0, "it": {"0": "drops:4", "1": "items:3"}, "cnt": {"0": 0, "1": 1},
       "prc": {"0": 100, "1": 100}},
 "4": {"id": "4", "condition": 0, "it": {"0": "drops:3"}, "cnt": {"0": 0}, "prc": {"0": 100}},
 "5": {"id": "5", "it": {"0": "things:1", "1": "items:3"}, "cnt": {"0": 1, "1": 1}, "prc": {"0": 1, "1": 1}}
})";

// Hands out the given numbers in order.
struct Scripted {
    // Taking from an empty deque is undefined, so a test has to supply at least as many numbers as
    // the roll draws. It is passed with std::ref so that nested rolls go on drawing from the same
    // queue and not from a copy.
    std::deque<double> values;
    double operator()() {
        double v = values.front();
        values.pop_front();
        return v;
    }
};

// Reduces the entries to plain pairs, which compare with == and print in a failed check.
std::vector<std::pair<int, std::int64_t>> PairsOf(const std::vector<static_data::ItemCount>& list) {
    std::vector<std::pair<int, std::int64_t>> out;
    for (const auto& entry : list) {
        out.emplace_back(entry.ItemId, entry.Count);
    }
    return out;
}

class DropTest : public ::testing::Test {
protected:
    // Members are built in this order, so the log capture is running before the tables load and
    // outlives them.
    TestEnv env;
    std::unique_ptr<static_data::StaticData> data = LoadTables({{"drops", DROPS}});
};

TEST_F(DropTest, EntriesAreBuiltFromReferences) {
    const auto* drop = data->Drops()[1];
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->DropItems().size(), 3u);
    EXPECT_EQ(drop->DropItems()[0].Id, "1:items:3");
    EXPECT_EQ(drop->DropItems()[0].Type(), static_data::DropItem::DropItemType::Item);
    EXPECT_EQ(drop->DropItems()[2].Type(), static_data::DropItem::DropItemType::Drop);
    // The null count of a nested table reads as 0.
    EXPECT_EQ(drop->DropItems()[2].Count, 0);
    EXPECT_EQ(drop->DropItems()[2].ParentDrop, drop);
    // Without arguments GetItems leaves the nested table out, so only the two direct items are
    // counted.
    EXPECT_EQ(drop->GetItems().size(), 2u);
    EXPECT_EQ(data->Drops()[2]->GetMoney1(), 100);
    // Table 2 has item 1 with count 100, but table 1 reaches it only through nesting, which does
    // not count here.
    EXPECT_EQ(drop->GetMoney1(), 0);
    EXPECT_EQ(data->Drops()[99], nullptr);
}

TEST_F(DropTest, OrRollChoosesByCumulativeBoundsAndItemEntriesTakePart) {
    struct Case {
        double roll;
        std::vector<std::pair<int, std::int64_t>> expected;
    };
    // Bounds 10, 40, 100; the nested table is an AND roll that takes a second number.
    const std::vector<Case> cases = {
        {0.05, {{3, 1}}},
        {0.35, {{4, 2}}},
        {0.95, {{1, 100}, {5, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        // A roll of 0.05 is 5, under the bound 10; 0.35 is 35, under 40; 0.95 is 95 and falls to
        // the nested table. That table then draws 0.40, and 40 is within both 50 and 49, so it
        // gives both items. The first two cases leave the second number unused.
        Scripted random{{c.roll, 0.40}};
        EXPECT_EQ(PairsOf(data->Drops()[1]->GenerateForUser(std::ref(random))), c.expected);
    }
}

TEST_F(DropTest, AndRollGivesEveryEntryWithAHighEnoughPercent) {
    // One number serves the whole table: 50 passes the entry with 50 percent, so the bound is
    // inclusive, and fails the one with 49. A second draw would find the queue empty.
    Scripted at_50{{0.50}};
    EXPECT_EQ(PairsOf(data->Drops()[2]->GenerateForUser(std::ref(at_50))),
              (std::vector<std::pair<int, std::int64_t>>{{1, 100}}));
    Scripted at_10{{0.10}};
    EXPECT_EQ(PairsOf(data->Drops()[2]->GenerateForUser(std::ref(at_10))).size(), 2u);
}

// Keeps the cycle findings only, so the counts do not depend on what else the load reports.
std::vector<static_data::StaticDataIssue> CycleIssues(const static_data::StaticData& data) {
    std::vector<static_data::StaticDataIssue> cycles;
    for (const auto& issue : data.Issues()) {
        if (issue.Rule == static_data::StaticDataValidator::DROP_CYCLE) {
            cycles.push_back(issue);
        }
    }
    return cycles;
}

TEST_F(DropTest, CycleIsCutAtItsClosingEntry) {
    const auto cycles = CycleIssues(*data);
    ASSERT_EQ(cycles.size(), 1u);
    // The walk enters at table 3, reaches 4 and comes back to 3, so the closing entry is the one
    // in table 4. Only that entry is removed: table 4 ends up empty, and table 3 keeps its
    // reference to it.
    EXPECT_EQ(cycles[0].Record, "4");
    EXPECT_EQ(cycles[0].Field, "it.0");
    EXPECT_NE(cycles[0].Message.find("3 -> 4 -> 3"), std::string::npos) << cycles[0].Message;
    EXPECT_TRUE(data->Drops()[4]->DropItems().empty());
    // Ten zeros are more than the roll needs, and a zero passes each percentage, so what is
    // missing from the result is missing from the tables.
    Scripted random{std::deque<double>(10, 0.0)};
    EXPECT_EQ(PairsOf(data->Drops()[3]->GenerateForUser(std::ref(random))),
              (std::vector<std::pair<int, std::int64_t>>{{3, 1}}));
    EXPECT_EQ(data->Drops()[3]->GetAllItems().size(), 1u);
}

TEST(DropCycleTest, EachCycleIsReportedOnceAndFlatteningAndRollsLogNothing) {
    struct Case {
        const char* name;
        const char* drops;
        const char* record;
        const char* tables;
    };
    // Both cases also hold a plain item beside the cycle, so flattening and rolling still have
    // something to return after the cut.
    const Case cases[] = {
        {"self", R"({"1": {"id": "1", "it": {"0": "drops:1", "1": "items:3"}, "cnt": {"0": 0, "1": 1},
                        "prc": {"0": 100, "1": 100}}})",
         "1", "1 -> 1"},
        {"two tables", R"({"1": {"id": "1", "it": {"0": "drops:2", "1": "items:3"}, "cnt": {"0": 0, "1": 1},
                              "prc": {"0": 100, "1": 100}},
                        "2": {"id": "2", "it": {"0": "drops:1", "1": "items:4"}, "cnt": {"0": 0, "1": 2},
                              "prc": {"0": 100, "1": 100}}})",
         "2", "1 -> 2 -> 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        auto data = LoadTables({{"drops", c.drops}});
        const auto cycles = CycleIssues(*data);
        ASSERT_EQ(cycles.size(), 1u);
        EXPECT_EQ(cycles[0].Record, c.record);
        EXPECT_EQ(cycles[0].Field, "it.0");
        EXPECT_NE(cycles[0].Message.find(c.tables), std::string::npos) << cycles[0].Message;
        EXPECT_EQ(env.CountLogs(cycles[0].ToString()), 1) << "logged once, at load";

        // Taken after the load, so any later growth means that a flattening or a roll met the
        // cycle again.
        const std::size_t logged = env.logs.size();
        const auto* first = data->Drops()[1];
        EXPECT_FALSE(first->GetAllDropItems().empty());
        EXPECT_FALSE(first->GetAllItems().empty());
        EXPECT_FALSE(first->GetItems(true, true).empty());
        Scripted random{std::deque<double>(10, 0.0)};
        EXPECT_FALSE(first->GenerateForUser(std::ref(random)).empty());
        EXPECT_EQ(env.logs.size(), logged);
    }
}

TEST(DropCycleTest, ManyEntriesBackToTheirOwnTableCostNothingLater) {
    TestEnv env;
    // Six entries lead back to the same table. Left in place, a walk would branch six ways at each
    // level, so all of them have to go at load and not just the first.
    auto data = LoadTables({{"drops", R"({"1": {"id": "1", "it": {"0": "drops:1", "1": "drops:1", "2": "drops:1",
        "3": "drops:1", "4": "drops:1", "5": "drops:1"}, "cnt": {"0": 0, "1": 0, "2": 0, "3": 0, "4": 0, "5": 0},
        "prc": {"0": 1, "1": 1, "2": 1, "3": 1, "4": 1, "5": 1}}})"}});
    const std::size_t logged = env.logs.size();
    EXPECT_TRUE(data->Drops()[1]->DropItems().empty());
    EXPECT_TRUE(data->Drops()[1]->GetAllDropItems().empty());
    Scripted random{std::deque<double>(10, 0.0)};
    EXPECT_TRUE(data->Drops()[1]->GenerateForUser(std::ref(random)).empty());
    EXPECT_EQ(env.logs.size(), logged);
}

TEST_F(DropTest, EntryNamingNeitherItemNorTableIsDroppedWithAnError) {
    EXPECT_GE(env.CountLogs("names neither an item nor a drop table"), 1);
    // Only the entry with the unknown reference goes; its neighbour items:3 stays, and the table
    // still loads.
    ASSERT_EQ(data->Drops()[5]->DropItems().size(), 1u);
    EXPECT_EQ(data->Drops()[5]->DropItems()[0].ItemId, 3);
}

TEST(DropReadTest, BadReferenceNumberOrMissingPercentFailsTheFile) {
    // Reading is stricter than resolving: an item reference without a number, or a record without
    // percentages, throws for the whole text. A missing condition is accepted, as table 5 above
    // shows.
    EXPECT_THROW(static_data::ReadRecordTable<static_data::Drop>(
                     R"({"1": {"id": "1", "it": {"0": "items:x"}, "cnt": {"0": 1}, "prc": {"0": 1}}})"),
                 engine::json::JsonError);
    EXPECT_THROW(static_data::ReadRecordTable<static_data::Drop>(
                     R"({"1": {"id": "1", "it": {"0": "items:1"}, "cnt": {"0": 1}}})"),
                 engine::json::JsonError);
}

} // namespace
