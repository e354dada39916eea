/*
 * Checks how item counts change through server records, local adds and removes, and rewards that
 * are still flying to their counter, and how formulas read those counts. Server records go through
 * the current player's Update, while local changes go straight to its items. A flying reward is
 * held back from the shown count until it lands, so each start needs a finish of the same amount.
 * Energy is the exception among the counts, being computed from the clock. The formula tests reuse
 * the same player and reach it through the context.
 */
#include "engine/frame_streams.h"
#include "player/user_energy.h"
#include "player/user_formula.h"
#include "player/user_items.h"
#include "player_fixture.h"
#include "static_data/item.h"
#include "static_data/item_count_formula.h"

#include <cmath>

namespace {

using player_test::PlayerFixture;

// These ids must match the rows of the fixture's static tables and the keys written in the JSON,
// such as "4" for SCROLL.
constexpr int MONEY1 = 1;
constexpr int ENERGY = 3;
constexpr int SCROLL = 4;
constexpr int EXP = 11;
constexpr int SPEED = 14;
constexpr int SPEED_HOUR = 15;

class UserItemsTest : public PlayerFixture {
protected:
    UserItemsTest() { items = MakeCurrent().Items(); }
    const static_data::Item* Item(int id) const { return data->Items().Get(id); }
    static_data::ItemCount Count(int id, int64_t count) const { return {id, count, std::nullopt, data.get()}; }

    // Not owned: it points into the current player and dangles once that is reset or made again.
    player::UserItems* items = nullptr;
};

TEST_F(UserItemsTest, ServerCountsAbsoluteThenDelta) {
    struct Case {
        const char* name;
        const char* record;
        int64_t before;
        int64_t after;
    };
    // The first case fixes the order: 100 replaces 5, then -30 gives 70. Applying the delta first
    // would end at 100.
    const Case cases[] = {
        {"absolute then delta", R"({"items": {"4": 100}, "items_delta": {"4": -30}})", 5, 70},
        {"delta adds to what is held", R"({"items_delta": {"4": 7}})", 5, 12},
        {"absolute only", R"({"items": {"4": 9}})", 5, 9},
        {"neither keeps the count", R"({"info": {"level": 1}})", 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        items->Set(SCROLL, c.before);
        const auto record = User(c.record);
        current->Update(&record);
        EXPECT_EQ(items->Get(SCROLL), c.after);
    }
}

TEST_F(UserItemsTest, UnknownItemIdNeverLandsOnMoney1) {
    items->Set(MONEY1, 500);
    const auto record = User(R"({"items": {"999": 5, "1": 600}, "items_delta": {"999": 3}})");
    current->Update(&record);
    // The second pass, like the local add and remove below, shows that an unknown id is logged
    // once and not at each use.
    current->Update(&record);
    items->AddItems(Count(999, 10));
    items->RemoveItems(999, 10);
    EXPECT_EQ(items->Get(MONEY1), 600);
    EXPECT_EQ(items->Get(999), 0);
    EXPECT_EQ(CountLogs("item 999 is not in the static data"), 1);
}

TEST_F(UserItemsTest, RemovingMoreThanHeldGoesNegative) {
    items->Set(SCROLL, 3);
    // Counts are not clamped at zero and the removal still reports success: 3 - 5 = -2, and adding
    // 4 later gives 2.
    EXPECT_TRUE(items->RemoveItems(Count(SCROLL, 5)));
    EXPECT_EQ(items->Get(SCROLL), -2);
    items->AddItems(std::vector<static_data::ItemCount>{Count(SCROLL, 4), Count(MONEY1, 2)});
    EXPECT_EQ(items->Get(SCROLL), 2);
    EXPECT_EQ(items->Get(MONEY1), 2);
}

TEST_F(UserItemsTest, ItemNamingATimeItemAddsToItselfButRemovesFromTheTimeItem) {
    items->Set(SPEED, 10000);
    items->AddItems(Item(SPEED_HOUR), 2);
    EXPECT_EQ(items->Get(SPEED_HOUR), 2);
    EXPECT_EQ(items->Get(SPEED), 10000);
    // Removing is not the mirror of adding for such an item: one unit costs 3600 of SPEED and
    // leaves its own count at 2.
    items->RemoveItems(Item(SPEED_HOUR), 1);
    EXPECT_EQ(items->Get(SPEED), 10000 - 3600);
    EXPECT_EQ(items->Get(SPEED_HOUR), 2);
}

TEST_F(UserItemsTest, DropsInFlightLeaveAndReturnOnTheSameItem) {
    items->Set(SCROLL, 200);
    items->Set(SPEED, 7200);
    items->Set(SPEED_HOUR, 1);
    int all_finished = 0;
    auto sub = items->OnAllDropFinishEvent().Subscribe([&](const engine::Unit&) { ++all_finished; });

    items->OnDropStart(Count(SCROLL, 50));
    EXPECT_EQ(items->Get(SCROLL), 150);
    // Passing true adds the flying amount back: 150 shown + 50 in flight = 200.
    EXPECT_EQ(items->GetCount(SCROLL, true), 200);
    items->OnDropStart(Count(SCROLL, 30));
    EXPECT_EQ(items->GetDropedCount(SCROLL), 80);
    EXPECT_EQ(items->GetCount(SCROLL, true), 200);
    items->OnDropFinish(Count(SCROLL, 50));
    // 30 are still flying, so the event waits for the last landing.
    EXPECT_EQ(all_finished, 0);
    EXPECT_EQ(items->GetCount(SCROLL, true), 200);
    items->OnDropFinish(Count(SCROLL, 30));
    EXPECT_EQ(all_finished, 1);
    EXPECT_EQ(items->Get(SCROLL), 200);
    EXPECT_EQ(items->GetDropedCount(SCROLL), 0);

    // An item naming a time item: the flight is accounted on the item itself both ways.
    items->OnDropStart(Count(SPEED_HOUR, 1));
    items->OnDropFinish(Count(SPEED_HOUR, 1));
    EXPECT_EQ(items->Get(SPEED_HOUR), 1);
    // RemoveItems would have taken 3600 from SPEED at the start of the flight.
    EXPECT_EQ(items->Get(SPEED), 7200);
    sub.Dispose();
}

TEST_F(UserItemsTest, ServerCountDuringARewardFlightIsNotCountedTwice) {
    const auto answer = User(R"({"items": {"4": 200}})");
    current->Update(&answer);
    items->OnDropStart(Count(SCROLL, 50));
    EXPECT_EQ(items->Get(SCROLL), 150);
    EXPECT_EQ(items->GetCount(SCROLL, true), 200);
    // The server's count already holds the reward that is still flying.
    current->Update(&answer);
    // The 50 in flight are taken off the delivered 200. Showing 200 now would make the landing
    // below end at 250.
    EXPECT_EQ(items->Get(SCROLL), 150);
    EXPECT_EQ(items->GetCount(SCROLL, true), 200);
    items->OnDropFinish(Count(SCROLL, 50));
    EXPECT_EQ(items->Get(SCROLL), 200);
    EXPECT_EQ(items->GetCount(SCROLL, true), 200);
    // A change while one flies adds to what the counter shows.
    items->OnDropStart(Count(SCROLL, 50));
    // Traced: 200 - 50 = 150 at the start, + 5 = 155, + 50 on landing = 205.
    const auto delta = User(R"({"items_delta": {"4": 5}})");
    current->Update(&delta);
    items->OnDropFinish(Count(SCROLL, 50));
    EXPECT_EQ(items->Get(SCROLL), 205);
}

TEST_F(UserItemsTest, ExperienceDropsTouchNothing) {
    items->Set(EXP, 40);
    items->OnDropStart(Count(EXP, 10));
    EXPECT_EQ(items->Get(EXP), 40);
    EXPECT_EQ(items->GetDropedCount(EXP), 0);
    items->OnDropFinish(Count(EXP, 10));
    EXPECT_EQ(items->Get(EXP), 40);
}

TEST_F(UserItemsTest, UpdatedNotifiesEveryWriteEvenOfTheSameValue) {
    std::vector<int> written;
    auto sub = items->Updated().Subscribe([&](const static_data::Item* item) {
        // Notifications without an item are skipped, so the list holds only writes that name one.
        if (item != nullptr) {
            written.push_back(item->Id);
        }
    });
    items->Set(SCROLL, 1);
    items->Set(SCROLL, 1);
    items->Set(MONEY1, 3);
    EXPECT_EQ(written, (std::vector<int>{SCROLL, SCROLL, MONEY1}));
    sub.Dispose();
}

TEST_F(UserItemsTest, EnergyReadsTheComputedEnergyAndItsCounterFollowsTheClock) {
    const auto record = User(R"({"items": {"3": 99},
        "info": {"energy": 1700001800, "energy_max": 30, "energy_time": 600, "energy_extra": 0}})");
    const std::size_t before = engine.Streams().IntervalCount();
    current->Update(&record);
    // The delivered 99 is not what is read. 27 is three below the maximum of 30, and one step of
    // 600 seconds later the counter shows 28.
    EXPECT_EQ(items->Get(ENERGY), 27);
    const auto* counter = items->GetReactiveProperty(Item(ENERGY));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Value(), 27);
    EXPECT_EQ(engine.Streams().IntervalCount(), before + 1) << "the energy counter's clock";
    clock_ptr->AdvanceMs(600 * 1000);
    // Moving the clock alone does not refresh the counter; its interval has to fire during a tick.
    engine.Tick(1.5f);
    EXPECT_EQ(counter->Value(), 28);
    current.reset();
    // Destroying the player must stop its intervals too, or they would run on for a record that is
    // gone.
    EXPECT_EQ(engine.Streams().IntervalCount(), 0u);
}

TEST_F(UserItemsTest, ReactiveCountsAreCreatedAtZeroAndFollowWrites) {
    const auto* scroll = items->GetReactiveProperty(Item(SCROLL));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->Value(), 0);
    items->Set(SCROLL, 12);
    EXPECT_EQ(scroll->Value(), 12);
    EXPECT_EQ(items->GetReactiveProperty(nullptr), nullptr);
    EXPECT_EQ(items->GetReactiveProperty(data->Items().UnknownItem()), nullptr);
    // Clear sets the existing property to zero and does not replace it, so a pointer taken earlier
    // keeps following the count.
    items->Clear();
    EXPECT_EQ(scroll->Value(), 0);
}

TEST_F(UserItemsTest, LogOfTheDropsInFlight) {
    items->LogAllForDebug();
    EXPECT_TRUE(AnyLogContains("CurrentDrop is null"));
    items->Set(SCROLL, 10);
    items->OnDropStart(Count(SCROLL, 4));
    items->OnDropStart(Count(MONEY1, 2));
    items->LogAllForDebug();
    // Item 1 is listed first although item 4 took off before it.
    EXPECT_TRUE(AnyLogContains("CurrentDrop = item_1 = 2, item_4 = 4"));
}

class UserFormulaTest : public UserItemsTest {
protected:
    // The formulas of the static data ask the player context for their arguments, as in the game.
    UserFormulaTest() { data->SetPlayerState(&context.PlayerState()); }
    static_data::ItemCountFormula Formula(const char* text) const {
        return static_data::ItemCountFormula(MONEY1, std::string(text), data.get());
    }

    player::UserFormula& formula = context.Formula();
};

TEST_F(UserFormulaTest, ArgumentsReadThePlayerAndOtherFormulas) {
    items->Set(SCROLL, 3);
    // The part after "item__" is an item code, and the value is the count held.
    EXPECT_EQ(formula.GetFormulaArgumentValue("item__scroll"), 3);
    // "gps_" names the item whose code is the whole argument: "gps_rate" is 10 + scroll * 2.
    EXPECT_EQ(Formula("gps_rate * 2").GetCount(), 32);
    // n is 3 and tier is 2: 16 + 30 + 2 = 48.
    EXPECT_EQ(Formula("gps_rate + n * 10 + tier").GetCount(3, 2, 0), 48);
    items->Set(SCROLL, 5);
    EXPECT_EQ(formula.GetFormulaArgumentValue("item__scroll"), 5);
    // The rate is worked out afresh from the new count: (10 + 5 * 2) * 2 = 40.
    EXPECT_EQ(Formula("gps_rate * 2").GetCount(), 40);
    EXPECT_EQ(data->Items()["gps_rate"]->GetItemCountFormula()->GetCount(), 20);
    // A negative result counts as 0, and so does a division by zero below.
    EXPECT_EQ(Formula("n - 5").GetCount(1, 0, 0), 0);
    EXPECT_EQ(Formula("1 / 0").GetCount(), 0);
}

TEST_F(UserFormulaTest, UnknownArgumentsLogOnceAndCountZero) {
    EXPECT_EQ(Formula("level + 4").GetCount(), 4);
    EXPECT_EQ(Formula("level + 4").GetCount(), 4);
    EXPECT_EQ(Formula("level + 4").GetCount(), 4);
    // Each call above builds a new formula object, so the memory of what was logged lies outside
    // it.
    EXPECT_EQ(CountLogs("Cant parse formula argument level"), 1);
    EXPECT_EQ(formula.GetFormulaArgumentValue("level"), 0);
    EXPECT_EQ(CountLogs("Cant parse formula argument level"), 1);
    EXPECT_EQ(Formula("item__nothing + 1").GetCount(), 1);
}

TEST_F(UserFormulaTest, CycleOfFormulasStopsAtTheDepthCap) {
    const int64_t value = formula.GetFormulaArgumentValue("gps_loop_a");
    EXPECT_LE(value, static_data::ItemCountFormula::MAX_NESTING);
    EXPECT_EQ(CountLogs("nests other formulas too deeply"), 1);
    // The nesting depth must unwind after the cut-off, or this plain sum would fail as well.
    EXPECT_EQ(Formula("2 + 2").GetCount(), 4);
}

TEST_F(UserFormulaTest, ProvidersFollowANewStaticDataSet) {
    EXPECT_EQ(formula.GetFormulaArgumentValue("gps_rate"), 10);
    // From here `items` dangles; the checks use only the context's formula object, which outlives
    // the player and the table set.
    current.reset();
    auto tables = player_test::SmallTables();
    auto& items_table = tables["items"];
    // If the table no longer holds this text, find returns npos and replace throws, so the test
    // cannot pass on unchanged tables.
    items_table.replace(items_table.find("10 + item__scroll * 2"), std::string("10 + item__scroll * 2").size(), "7");
    LoadStatic(tables);
    MakeCurrent();
    // A 10 here would mean the formula of the earlier set was still in use.
    EXPECT_EQ(formula.GetFormulaArgumentValue("gps_rate"), 7);
}

} // namespace
