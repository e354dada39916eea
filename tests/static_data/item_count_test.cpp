/*
 * Runs item counts and count formulas against small static data tables, with no game running. The
 * fixture owns one loaded StaticData, and the helper C binds counts to it, so the list operations,
 * texts, JSON form and formulas all read the same items. Tests that need a player attach a
 * FakePlayer through SetPlayerState, which then answers holdings and formula names. Such a test
 * has to detach its player before it ends, because the fake is a local variable.
 */
#include "static_data/item_count_extension.h"
#include "static_data/item_count_formula.h"
#include "static_data/player_state.h"
#include "static_data_test_env.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace {

using static_data::ItemCount;
using static_data::ItemCountFormula;
using static_data_test::LoadTables;
using static_data_test::TestEnv;
namespace ext = static_data::ItemCountExtension;

// These ids have to match the item table that LoadTables supplies by default; CountTexts, for
// instance, expects id 3 to print as scroll.
constexpr int MONEY1 = 1;
constexpr int SCROLL = 3;
constexpr int ENERGY = 4;

// Scripted player: anything not set up counts as 0, so a test states just the holdings and
// arguments it cares about.
class FakePlayer : public static_data::PlayerState {
public:
    std::map<int, std::int64_t> amounts;
    std::int64_t ItemAmount(const static_data::Item& item) const override {
        auto it = amounts.find(item.Id);
        return it == amounts.end() ? 0 : it->second;
    }
    // The flag is ignored. A count of 0 is enough even for an item that was never added, since 0
    // >= 0.
    bool HasEnough(const static_data::Item& item, std::int64_t count, bool) override {
        return ItemAmount(item) >= count;
    }
    const engine::ReadOnlyReactiveProperty<std::int64_t>* ObserveItem(const static_data::Item&) override {
        return nullptr;
    }
    // A fixed time keeps results independent of the real clock.
    std::int64_t ServerNowSeconds() const override { return 1000; }
    // The name is recorded before the answer is worked out, so nested questions raised from within
    // resolve appear in asked as well. When resolve is set it wins over arguments.
    std::int64_t FormulaArgumentValue(const std::string& name) override {
        asked.push_back(name);
        if (resolve) {
            return resolve(name);
        }
        auto it = arguments.find(name);
        return it == arguments.end() ? 0 : it->second;
    }
    std::map<std::string, std::int64_t> arguments;
    // Empty by default, which makes the lookup fall through to arguments. A test can set it to
    // call back into a formula.
    std::function<std::int64_t(const std::string&)> resolve;
    // Names in the order of the calls, repeats included, so a test can prove how often the player
    // was asked.
    std::vector<std::string> asked;
};

class ItemCountTest : public ::testing::Test {
protected:
    // The count gets a raw pointer to the fixture's tables, so it must not be used after data is
    // gone.
    ItemCount C(int id, std::int64_t count) const { return ItemCount(id, count, std::nullopt, data.get()); }
    // Keeps the list order, so comparisons check positions too; alternatives are dropped and need
    // checks of their own.
    static std::vector<std::pair<int, std::int64_t>> ToPairs(const std::vector<ItemCount>& list) {
        std::vector<std::pair<int, std::int64_t>> out;
        for (const auto& entry : list) {
            out.emplace_back(entry.ItemId, entry.Count);
        }
        return out;
    }

    // Declared before data so that it is constructed first and destroyed last: the tables load and
    // die inside a live environment.
    TestEnv env;
    std::unique_ptr<static_data::StaticData> data = LoadTables({});
};

using Pairs = std::vector<std::pair<int, std::int64_t>>;

TEST_F(ItemCountTest, ListOperations) {
    // merged and the two extracted lists are separate results from the same origin and target, not
    // consecutive steps.
    struct Case {
        const char* name;
        Pairs origin;
        Pairs target;
        Pairs merged;
        Pairs extracted_origin;
        Pairs extracted;
    };
    // A negative count works in both directions: merging -1 into 1 gives 0 and drops the entry,
    // while extracting -1 raises 1 to 2 and takes nothing. Asking for 5 of 3 takes the 3 that are
    // there and removes the entry.
    const std::vector<Case> cases = {
        {"merge adds and appends",
         {{MONEY1, 10}, {SCROLL, 1}},
         {{SCROLL, 2}, {ENERGY, 5}},
         {{MONEY1, 10}, {SCROLL, 3}, {ENERGY, 5}},
         {{MONEY1, 10}},
         {{SCROLL, 1}}},
        {"merge to zero drops the entry", {{SCROLL, 1}}, {{SCROLL, -1}}, {}, {{SCROLL, 2}}, {}},
        {"extract more than held",
         {{SCROLL, 3}, {MONEY1, 7}},
         {{SCROLL, 5}},
         {{SCROLL, 8}, {MONEY1, 7}},
         {{MONEY1, 7}},
         {{SCROLL, 3}}},
        {"extract less than held",
         {{SCROLL, 3}, {MONEY1, 7}},
         {{SCROLL, 2}},
         {{SCROLL, 5}, {MONEY1, 7}},
         {{SCROLL, 1}, {MONEY1, 7}},
         {{SCROLL, 2}}},
        {"empty target", {{SCROLL, 3}}, {}, {{SCROLL, 3}}, {{SCROLL, 3}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto make = [&](const Pairs& pairs) {
            std::vector<ItemCount> list;
            for (auto [id, count] : pairs) {
                list.push_back(C(id, count));
            }
            return list;
        };
        auto origin = make(c.origin);
        auto target = make(c.target);
        // The clone form has to run first, because Extract below changes origin in place.
        EXPECT_EQ(ToPairs(ext::MergeItemCountsClone(origin, target)), c.merged);
        EXPECT_EQ(ToPairs(origin), c.origin) << "the clone form leaves origin alone";
        auto taken = ext::Extract(origin, target);
        EXPECT_EQ(ToPairs(origin), c.extracted_origin);
        EXPECT_EQ(ToPairs(taken), c.extracted);
    }
}

TEST_F(ItemCountTest, UniqueCountsRemoveUnknownAndMultiply) {
    // Id 99 has no record, so that count falls to the unknown item and shows up under id 1. The
    // two scroll counts, 1 and 4, join as 5 at the place of the first one.
    std::vector<ItemCount> list = {C(SCROLL, 1), C(MONEY1, 2), C(SCROLL, 4), C(99, 3)};
    // The unknown item stands apart from the real Money1 although it carries its id.
    EXPECT_EQ(ToPairs(ext::GetUniqueItemCounts(list)), (Pairs{{SCROLL, 5}, {MONEY1, 2}, {MONEY1, 3}}));
    ext::RemoveUnknownItems(list);
    EXPECT_EQ(ToPairs(list), (Pairs{{SCROLL, 1}, {MONEY1, 2}, {SCROLL, 4}}));
    // Multiply scales entry by entry and does not join repeats: 1 and 4 scrolls become 3 and 12.
    EXPECT_EQ(ToPairs(ext::Multiply(list, 3)), (Pairs{{SCROLL, 3}, {MONEY1, 6}, {SCROLL, 12}}));
}

TEST_F(ItemCountTest, CountTexts) {
    // The flag hides a count of exactly one. Money1 prints without the x, zero prints nothing, and
    // a negative count keeps its sign.
    EXPECT_EQ(C(SCROLL, 1).GetCountAsText(true), "");
    EXPECT_EQ(C(SCROLL, 1).GetCountAsText(false), "x1");
    EXPECT_EQ(C(SCROLL, 3).GetCountAsText(true), "x3");
    EXPECT_EQ(C(MONEY1, 250).GetCountAsText(true), "250");
    EXPECT_EQ(C(SCROLL, 0).GetCountAsText(), "");
    EXPECT_EQ(C(SCROLL, -2).GetCountAsText(), "x-2");
    EXPECT_EQ(C(0, 5).GetCountAsText(), "");
    EXPECT_EQ(C(0, 5).GetItem(), nullptr);
    // Id 0 names no item, so needing 0 of it is satisfied and needing 1 is not, even with no
    // player attached.
    EXPECT_TRUE(C(0, 0).EnoughInUser());
    EXPECT_FALSE(C(0, 1).EnoughInUser());
    EXPECT_EQ(C(SCROLL, 3).ToString(), "scroll(3) : 3");
}

TEST_F(ItemCountTest, IconPathsAndWellKnownItems) {
    EXPECT_EQ(data->Items().Energy()->IconPath(), "img/icons/energy_big");
    EXPECT_EQ(data->Items().Scroll()->IconPath(), "img/icons/scroll");
    EXPECT_TRUE(data->Items().Money1()->IsMoney1());
    // The unknown item carries the id of Money1, so comparing ids alone would give the wrong
    // answer here.
    EXPECT_FALSE(data->Items().UnknownItem()->IsMoney1());
    EXPECT_EQ(data->Items().GetAllByType("unit").size(), 1u);
}

TEST_F(ItemCountTest, AlternativeIsGivenWhenThePlayerHoldsTheItem) {
    FakePlayer player;
    data->SetPlayerState(&player);
    ItemCount reward = C(SCROLL, 2);
    EXPECT_EQ(reward.CheckAlternatives().ItemId, SCROLL);
    reward.AlternativeItemCount = std::make_shared<ItemCount>(C(MONEY1, 50));
    // No scroll is held yet, so the reward itself comes back, stripped of its alternative.
    ItemCount without = reward.CheckAlternatives();
    EXPECT_EQ(without.ItemId, SCROLL);
    EXPECT_EQ(without.AlternativeItemCount, nullptr);
    // Holding a single scroll is enough to switch to the alternative, although the reward is for
    // two.
    player.amounts[SCROLL] = 1;
    EXPECT_EQ(reward.CheckAlternatives().ItemId, MONEY1);
    EXPECT_EQ(reward.CheckAlternatives().Count, 50);
    EXPECT_TRUE(C(SCROLL, 1).EnoughInUser());
    // Three scrolls are needed and one is held, so that entry stays; needing 0 Money1 leaves
    // nothing to list.
    EXPECT_EQ(ext::PlayerNeededAmount({C(SCROLL, 3), C(MONEY1, 0)}).size(), 1u);
    // The tables outlive the local player and would otherwise keep a pointer to a destroyed
    // object.
    data->SetPlayerState(nullptr);
}

TEST_F(ItemCountTest, AlternativeRoundTripsThroughJson) {
    auto count = engine::json::ReadText<ItemCount>(R"({"id": 3, "cnt": 2, "alt": {"id": 1, "cnt": 50}})");
    ASSERT_NE(count.AlternativeItemCount, nullptr);
    EXPECT_EQ(count.AlternativeItemCount->Count, 50);
    EXPECT_EQ(engine::json::WriteText(count), R"({"id":3,"cnt":2,"alt":{"id":1,"cnt":50}})");
    // Unset fields are left out, so a default count writes an empty object.
    EXPECT_EQ(engine::json::WriteText(ItemCount()), "{}");
}

TEST_F(ItemCountTest, FormulaResultsAreTruncatedAndClamped) {
    // In the formulas n is level, tier is entity_level and n_tier is upgrade.
    struct Case {
        const char* formula;
        int level, entity_level, upgrade;
        std::int64_t expected;
    };
    // Fractions are cut (7/2 gives 3) and negatives rise to 0 (1-5 gives 0). A finite value that
    // is too large clamps to the maximum, but division by zero gives 0, not the maximum. Text that
    // does not parse and unknown names count as 0.
    const std::vector<Case> cases = {
        {"n*10+tier", 3, 2, 0, 32},
        {"n-5", 1, 0, 0, 0},
        {"1/n", 0, 0, 0, 0},
        {"n/n", 0, 0, 0, 0},
        {"-1/n", 0, 0, 0, 0},
        {"7/2", 0, 0, 0, 3},
        {"1e30", 0, 0, 0, std::numeric_limits<std::int64_t>::max()},
        {"floor(n_tier*1.5)+ceil(0.2)", 0, 0, 3, 5},
        {"pow(2, n) % 5", 3, 0, 0, 3},
        {"gps_gold_rate + item__scroll", 0, 0, 0, 0},
        {"n n", 1, 0, 0, 0},
        {"unknown_name + 4", 0, 0, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        ItemCountFormula formula(SCROLL, std::string(c.formula), data.get());
        EXPECT_EQ(formula.GetCount(c.level, c.entity_level, c.upgrade), c.expected);
    }
}

TEST_F(ItemCountTest, FormulaArgumentsAreAskedOfThePlayerState) {
    FakePlayer player;
    player.arguments = {{"gps_gold_rate", 4}, {"item__scroll", 7}};
    data->SetPlayerState(&player);
    ItemCountFormula formula(MONEY1, std::string("gps_gold_rate * 2 + item__scroll"), data.get());
    EXPECT_EQ(formula.PlayerArguments(), (std::vector<std::string>{"gps_gold_rate", "item__scroll"}));
    // 4 * 2 + 7 = 15.
    EXPECT_EQ(formula.GetCount(), 15);
    // One question per name also shows that PlayerArguments lists the names without asking the
    // player for values.
    EXPECT_EQ(player.asked, (std::vector<std::string>{"gps_gold_rate", "item__scroll"}));
    const auto* rate = data->Items()["gold_rate"]->GetItemCountFormula();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->GetCount(3, 2, 0), 32);
    EXPECT_FALSE(formula.GetItemCount(0, 0, 0) == std::nullopt);
    // 1 - 5 clamps to 0, and a zero result yields no item count at all.
    EXPECT_EQ(ItemCountFormula(MONEY1, std::string("n-5"), data.get()).GetItemCount(1, 0, 0), std::nullopt);
    data->SetPlayerState(nullptr);
}

TEST_F(ItemCountTest, SelfReferringFormulaStopsWithAnError) {
    // The item's formula asks for its own rate, which the resolver below answers by evaluating the
    // same formula again.
    auto looped = LoadTables({{"items", R"({"1": {"id": 1, "#id": "Money1", "formula": "gps_Money1 + 1"}})"}});
    const ItemCountFormula* money = looped->Items().Money1()->GetItemCountFormula();
    FakePlayer player;
    player.resolve = [money](const std::string&) { return money->GetCount(); };
    looped->SetPlayerState(&player);
    // The innermost call gives 0 and each level on the way out adds 1, so the result equals the
    // number of levels allowed. With a limit of 3 it would be 0 + 1 + 1 + 1 = 3.
    EXPECT_EQ(money->GetCount(), ItemCountFormula::MAX_NESTING);
    EXPECT_EQ(env.CountLogs("nests other formulas too deeply"), 1);
    looped->SetPlayerState(nullptr);
}

TEST_F(ItemCountTest, WithoutAPlayerStateArgumentsCountZeroSilently) {
    // Compared before and after, so errors logged while the fixture loaded do not matter.
    const int errors = env.CountErrors();
    EXPECT_EQ(ItemCountFormula(MONEY1, std::string("item__scroll + level + 3"), data.get()).GetCount(), 3);
    EXPECT_EQ(env.CountErrors(), errors);
}

} // namespace
