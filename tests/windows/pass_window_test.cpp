/*
 * Runs the pass window against a thirty-level table and checks what it lists, scrolls to, sells,
 * claims and shows. Each test first writes a player state with SetPass, then opens the window,
 * because the opening scroll and the buy offer depend on that state. Clicks go through the driver.
 * Claims leave as requests and are answered with Reply, while ApplyUser stands for a change that
 * comes from the server unasked. Window texts and statuses are read again after each such step,
 * since they follow the player's record.
 */
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "foundation/number_format.h"
#include "foundation/text_formatting.h"
#include "foundation/utils_scroll.h"
#include "player/user_bank_pack_item.h"
#include "meta_windows_fixture.h"
#include "player/user_items.h"
#include "player/user_pass.h"
#include "static_data/item.h"
#include "static_data/static_bank_item.h"
#include "ui/tween_slider_float.h"
#include "ui_views/price_buttons.h"
#include "windows/pass_buy_windows.h"
#include "windows/pass_views.h"
#include "windows/pass_window.h"

#include <fmt/format.h>
#include <set>

namespace {

using player::RewardStatus;
using windows::PassLevelView;
using windows::PassWindow;

// Thirty pass levels (level n needs 10 n pass points, its free reward 5 Money1, its paid one 1 Money2), the pass
// pack 106 on bank product 6.
std::map<std::string, std::string> PassTables() {
    auto tables = player_test::SmallTables();
    std::string levels = "{";
    for (int n = 1; n <= 30; ++n) {
        // The comma goes before every level but the first, so the object has neither a leading nor
        // a trailing one. Doubled braces are fmt's escape for literal ones. For n = 2 the need is
        // 20 of item 8.
        levels += fmt::format(R"({}"{}": {{"id": {}, "need": {{"id": 8, "cnt": {}}}, "free_reward": {{"id": 1, "cnt": 5}},
            "paid_reward": {{"id": 2, "cnt": 1}}}})",
                              n == 1 ? "" : ",", n, n, n * 10);
    }
    tables["hunt_pass"] = levels + "}";
    tables["bank"] = R"({"6": {"id": 6, "transl": "hunt_pass", "soc_val": 7.99}})";
    // This id has to match the pack's key in PASS_PACK, whose bank_pos 6 in turn matches the key
    // of the bank row above.
    tables["sett"] = R"({"hunt_pass_pack_id": 106})";
    return tables;
}

// A member of a JSON object without the enclosing braces; SetPass places it inside the user
// record. It goes in as a format argument, so its own braces need no doubling.
constexpr const char* PASS_PACK = R"("bank_packs": {"106": {"id": 106, "items": [{"id": 7, "cnt": 1}],
    "it_in": [], "bank_pos": 6, "group": 1}})";

// The free rewards of every level below the current one collected except the ready ones.
std::string FreeCollected(int current, const std::set<int>& ready) {
    // The opening brace makes the size 1 while the map is empty, so a size above 1 means that an
    // entry precedes and a comma is due. Testing n > 1 would fail when level 1 is ready and
    // skipped. With current 5 and ready {2} the result is {"1": 1, "3": 1, "4": 1}.
    std::string map = "{";
    for (int n = 1; n < current; ++n) {
        if (ready.count(n) == 0) {
            map += fmt::format(R"({}"{}": 1)", map.size() > 1 ? ", " : "", n);
        }
    }
    return map + "}";
}

// Fixture over the pass tables, with helpers that set the player's pass, open the window and find
// or click its rewards.
class PassWindowTest : public windows_test::MetaWindowsTest {
public:
    PassWindowTest() : MetaWindowsTest(PassTables()) {}

    // The player at the level with the points, the ready free rewards, paid or not.
    void SetPass(int level, int64_t points, const std::set<int>& ready, bool paid = false) {
        // Points are the count of item 8 and the paid state is the count of item 7. No paid reward
        // is collected, so with paid set those of the reached levels are ready. The season ends
        // 3600 after the context's clock, which keeps the remaining time positive.
        ApplyUser(fmt::format(R"({{{}, "items": {{"8": {}, "7": {}}}, "hunt_pass": {{"level": {}, "free_get": {},
            "paid_get": {{}}, "tm": {}}}}})",
                              PASS_PACK, points, paid ? 1 : 0, level, FreeCollected(level, ready),
                              context.Now() + 3600));
    }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed opening
    // therefore comes back as null, and callers assert on the pointer before using it.
    PassWindow* Open() {
        PassWindow* window = PassWindow::Of().Get();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(driver.Settle());
        return window;
    }
    // Finds the view by its level's id, not by position, and skips empty handles. A missing level
    // fails the test and yields null.
    PassLevelView* View(PassWindow& window, int level) {
        for (const auto& handle : window.LevelViews()) {
            if (handle.Get() != nullptr && handle->Data()->Id == level) {
                return handle.Get();
            }
        }
        ADD_FAILURE() << "no view of level " << level;
        return nullptr;
    }
    // Clicks a reward's button (the list scrolled so that it shows).
    void ClickReward(PassWindow& window, int level, bool paid) {
        // The asserts here end only this helper, not the calling test. The row is centred and one
        // frame run before the click, since a row far down the list lies outside the viewport at
        // first.
        PassLevelView* view = View(window, level);
        ASSERT_NE(view, nullptr);
        windows::PassRewardView* reward = paid ? view->PaidReward() : view->FreeReward();
        ASSERT_NE(reward, nullptr);
        auto* rect = view->GetGameObject().GetComponent<engine::RectTransform>();
        foundation::Utils::ScrollToOptions options;
        options.VerticalAlignment = foundation::Utils::ScrollAlignment::Center;
        foundation::Utils::ScrollToElement(*window.Scroll(), *rect, options).Done([] {}, [](const engine::Error&) {});
        driver.Frames(1);
        ASSERT_TRUE(driver.Click(reward->GetGameObject())) << driver.ScreenDump();
    }
    const player::UserPass& Pass() const { return *user->Pass(); }
};

TEST_F(PassWindowTest, OpeningListsEveryLevelInOrderAndScrollsToTheLowestReadyLevelElseTheCurrentOne) {
    struct Case {
        std::set<int> ready;
        int target;
    };
    // Level 10 needs 100 points and the player has 95. With 3 and 7 ready the lower one wins; with
    // nothing ready the target falls back to level 10.
    for (const Case& c : {Case{{3, 7}, 3}, Case{{7}, 7}, Case{{}, 10}}) {
        SCOPED_TRACE(c.target);
        SetPass(10, 95, c.ready);
        PassWindow* window = Open();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->LevelViews().size(), 30u);
        for (std::size_t i = 0; i < window->LevelViews().size(); ++i) {
            ASSERT_EQ(window->LevelViews()[i]->Data()->Id, static_cast<int>(i) + 1);
        }
        ASSERT_NE(window->ScrollTarget(), nullptr);
        EXPECT_EQ(window->ScrollTarget()->Data()->Id, c.target);
        // The position is read only after these frames, so that the opening scroll has come to
        // rest.
        driver.Frames(70);
        // The rows are 200 high, 10 apart, and the viewport 800: the target's middle is at the viewport's.
        const float expected = static_cast<float>((c.target - 1) * 210 + 100 - 400);
        // Target 3 gives 2 * 210 + 100 - 400 = 120, target 7 gives 960 and target 10 gives 1590.
        // All three lie between 0 and the largest offset of thirty rows, 6290 - 800 = 5490, so
        // neither end of the list cuts them off.
        EXPECT_NEAR(window->Scroll()->Content()->AnchoredPosition().y, expected, 1.0f);
        // The highlight follows the current level even when the scroll went to a lower ready one.
        EXPECT_TRUE(View(*window, 10)->Highlighted());
        EXPECT_FALSE(View(*window, 9)->Highlighted());
        window->Close();
        driver.Frames(2);
    }
}

TEST_F(PassWindowTest, OpeningUnpaidAtTheTopLevelOpensTheBuyWindowOnTopAtOnce) {
    struct Case {
        int level;
        bool paid;
        bool buy_window;
    };
    // Level 31 is one past the last level of the table, so every level is done. Only there, and
    // only unpaid, is the offer expected; level 5 shows that being unpaid is not enough.
    for (const Case& c : {Case{31, false, true}, Case{31, true, false}, Case{5, false, false}}) {
        SCOPED_TRACE(fmt::format("level {} paid {}", c.level, c.paid));
        SetPass(c.level, 0, {}, c.paid);
        // No Settle follows, so the buy window must already be current when the call returns.
        PassWindow::Of();
        EXPECT_EQ(CurrentAs<windows::BuyPassWindow>() != nullptr, c.buy_window);
        // The pass window stays open in every case, beneath the offer when there is one.
        EXPECT_EQ(controller->GetOpenWindow<PassWindow>() != nullptr, true);
        // Closes both windows, so the next case does not find this one's.
        controller->CloseAllScreensPromise("", false).Done([] {}, [](const engine::Error&) {});
        driver.Frames(3);
    }
}

TEST_F(PassWindowTest, TheBuyButtonShowsThePriceUntilThePaymentThenReadsPurchasedAndIsLocked) {
    SetPass(5, 0, {});
    PassWindow* window = Open();
    ASSERT_NE(window, nullptr);
    ui_views::ButtonTextIcon* buy = window->BuyButton();
    // Taken from the bank item so that the test does not depend on how a price is written.
    const std::string price = windows::HuntPassPack()->BankItem()->Label();
    EXPECT_FALSE(price.empty());
    EXPECT_EQ(buy->Text(), price);
    EXPECT_EQ(buy->Text2(), "[pass_window_btn_buy_name]");
    EXPECT_FALSE(buy->Locked());

    ASSERT_TRUE(driver.Click(buy->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    auto* offer = CurrentAs<windows::BuyPassWindow>();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(driver.FindText("[buy_pass_window_title]") != nullptr);
    ASSERT_TRUE(Press("[buy_pass_window_details_btn]"));
    ASSERT_TRUE(driver.Settle());
    ASSERT_NE(CurrentAs<windows::BuyNotificationWindow>(), nullptr);
    EXPECT_TRUE(driver.FindText("[buy_notification_window_policy]") != nullptr);
    // The notification covers the offer, so it is closed before the offer's price button is
    // pressed.
    CurrentAs<windows::BuyNotificationWindow>()->Close();
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(Press(price));
    ASSERT_TRUE(driver.Settle());
    ASSERT_EQ(store.purchases.size(), 1u);
    // The store receives the pack's id together with the product id of its bank item.
    EXPECT_EQ(store.purchases[0], std::make_pair(106, std::string(windows::HuntPassPack()->BankItem()->ProductId())));
    EXPECT_EQ(controller->GetOpenWindow<windows::BuyPassWindow>(), nullptr) << "closed at once";
    EXPECT_EQ(buy->Text2(), "[pass_window_btn_buy_name]") << "nothing changes before the server confirms";

    // Owning item 7 is what marks the pass as paid. The window was opened before this, so its
    // button has to follow the change by itself.
    ApplyUser(R"({"items": {"7": 1}})");
    EXPECT_EQ(buy->Text(), "");
    EXPECT_EQ(buy->Text2(), "[pass_window_btn_buy_purchased]");
    EXPECT_TRUE(buy->Locked());
    EXPECT_FALSE(buy->Touchable());
}

TEST_F(PassWindowTest, AReadyRewardIsClaimedAndTheAnswerMarksItWhileOtherClicksSendNothing) {
    // Level 1 is collected, level 2 has both rewards ready, and level 8 lies above the current
    // level 5, so both of its rewards are locked.
    SetPass(5, 0, {2}, true);
    PassWindow* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(View(*window, 1)->FreeReward()->Status(), RewardStatus::Collected);
    ASSERT_EQ(View(*window, 8)->FreeReward()->Status(), RewardStatus::Locked);
    ClickReward(*window, 1, false);
    ClickReward(*window, 8, false);
    ClickReward(*window, 8, true);
    EXPECT_TRUE(http->Requests().empty()) << "collected and locked rewards send nothing";

    ClickReward(*window, 2, true);
    // The count is one because the three clicks before it sent nothing.
    ASSERT_EQ(SentRequests().size(), 1u);
    const engine::json::Json request = SentRequests()[0];
    EXPECT_EQ(request["action"], "hunt_pass_reward");
    EXPECT_EQ(request["level"], 2);
    EXPECT_EQ(request["paid"], true);
    // The answer names only the paid side of level 2, so the free reward of the same level must
    // stay ready.
    Reply(R"({"user": {"hunt_pass": {"paid_get": {"2": 1}}, "items": {"2": 1}}})");
    EXPECT_EQ(View(*window, 2)->PaidReward()->Status(), RewardStatus::Collected);
    EXPECT_EQ(View(*window, 2)->FreeReward()->Status(), RewardStatus::CanBeCollected);

    ClickReward(*window, 2, false);
    Reply(R"({"error": "busy"})");
    EXPECT_TRUE(Logged("Failed to collect pass level: ")) << "a failed claim is logged";
    EXPECT_EQ(View(*window, 2)->FreeReward()->Status(), RewardStatus::CanBeCollected) << "and changes nothing";
}

TEST_F(PassWindowTest, TheProgressShowsThePointsOverTheNeedOfThePassesCurrentLevelAtEachRefresh) {
    SetPass(5, 12, {});
    PassWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Level 5 needs 5 * 10 = 50 points, and 12 of 50 fills the bar to 0.24.
    EXPECT_EQ(window->ProgressText()->Text(), "12/50");
    EXPECT_EQ(window->CurrentLevelText()->Text(), "5");
    EXPECT_EQ(window->NextLevelText()->Text(), "6");
    EXPECT_FLOAT_EQ(window->ProgressBar()->RealValue.Value(), 12.0f / 50.0f);

    // Points and level change in one record. Measured against the old level the text would read
    // 60/50; level 6 needs 60, which fills the bar exactly.
    ApplyUser(R"({"items": {"8": 60}, "hunt_pass": {"level": 6}})");
    EXPECT_EQ(window->ProgressText()->Text(), "60/60") << "the new current level measures the points";
    EXPECT_EQ(window->CurrentLevelText()->Text(), "6");
    EXPECT_EQ(window->NextLevelText()->Text(), "7");
    EXPECT_FLOAT_EQ(window->ProgressBar()->RealValue.Value(), 1.0f);
    // Checks the number formatter directly, as the points in this test are whole.
    EXPECT_EQ(foundation::NumberFormat::General(12.5f), "12.5") << "fractional points keep their fraction";
}

TEST_F(PassWindowTest, TheTimerShowsTheSeasonsTimeLeftAndARemovedLevelLeavesTheList) {
    SetPass(5, 0, {});
    PassWindow* window = Open();
    ASSERT_NE(window, nullptr);
    auto timers = window->GetGameObject().GetComponentsInChildren<windows::PassTimer>();
    ASSERT_EQ(timers.size(), 1u);
    // The expected text is formatted from the same remaining time, so the test holds whatever the
    // clock says.
    EXPECT_EQ(timers[0]->Text()->Text(),
              foundation::TextFormatting::GetCharNumericTime(Pass().RemainingTimeReactive().Value(), false, -1, false,
                                                             true));
    EXPECT_GT(Pass().RemainingTimeReactive().Value(), 0);

    // A level of the player's pass, not a view. It outlives its removed view, so its address can
    // still be compared below.
    const player::UserPassLevel& level = *Pass().Levels().at(3);
    window->RemoveLevelView(level);
    driver.Frames(1);
    EXPECT_EQ(window->LevelViews().size(), 29u);
    for (const auto& view : window->LevelViews()) {
        EXPECT_NE(view->Data(), &level);
    }
}

} // namespace
