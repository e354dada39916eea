#include "static_data_test_env.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

using static_data_test::LoadTables;
using static_data_test::TestEnv;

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
    std::deque<double> values;
    double operator()() {
        double v = values.front();
        values.pop_front();
        return v;
    }
};

std::vector<std::pair<int, std::int64_t>> Pairs(const std::vector<static_data::ItemCount>& list) {
    std::vector<std::pair<int, std::int64_t>> out;
    for (const auto& entry : list) {
        out.emplace_back(entry.ItemId, entry.Count);
    }
    return out;
}

class DropTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(drop->DropItems()[2].Count, 0);
    EXPECT_EQ(drop->DropItems()[2].ParentDrop, drop);
    EXPECT_EQ(drop->GetItems().size(), 2u);
    EXPECT_EQ(data->Drops()[2]->GetMoney1(), 100);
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
        Scripted random{{c.roll, 0.40}};
        EXPECT_EQ(Pairs(data->Drops()[1]->GenerateForUser(std::ref(random))), c.expected);
    }
}

TEST_F(DropTest, AndRollGivesEveryEntryWithAHighEnoughPercent) {
    Scripted at_50{{0.50}};
    EXPECT_EQ(Pairs(data->Drops()[2]->GenerateForUser(std::ref(at_50))),
              (std::vector<std::pair<int, std::int64_t>>{{1, 100}}));
    Scripted at_10{{0.10}};
    EXPECT_EQ(Pairs(data->Drops()[2]->GenerateForUser(std::ref(at_10))).size(), 2u);
}

TEST_F(DropTest, NestedCyclesStopAtTheDepthLimit) {
    Scripted random{std::deque<double>(100, 0.0)};
    const auto result = data->Drops()[3]->GenerateForUser(std::ref(random));
    EXPECT_FALSE(result.empty());
    EXPECT_GE(env.CountLogs("levels deep"), 1);
    EXPECT_FALSE(data->Drops()[3]->GetAllDropItems().empty());
    EXPECT_EQ(data->Drops()[3]->GetAllItems().size(), 1u);
    EXPECT_EQ(data->Drops()[3]->GetItems(false, true).size(),
              static_cast<std::size_t>(static_data::Drop::MAX_DEPTH / 2));
}

TEST_F(DropTest, EntryNamingNeitherItemNorTableIsDroppedWithAnError) {
    EXPECT_GE(env.CountLogs("names neither an item nor a drop table"), 1);
    ASSERT_EQ(data->Drops()[5]->DropItems().size(), 1u);
    EXPECT_EQ(data->Drops()[5]->DropItems()[0].ItemId, 3);
}

TEST(DropReadTest, BadReferenceNumberOrMissingPercentFailsTheFile) {
    EXPECT_THROW(static_data::ReadRecordTable<static_data::Drop>(
                     R"({"1": {"id": "1", "it": {"0": "items:x"}, "cnt": {"0": 1}, "prc": {"0": 1}}})"),
                 engine::json::JsonError);
    EXPECT_THROW(static_data::ReadRecordTable<static_data::Drop>(
                     R"({"1": {"id": "1", "it": {"0": "items:1"}, "cnt": {"0": 1}}})"),
                 engine::json::JsonError);
}

} // namespace
