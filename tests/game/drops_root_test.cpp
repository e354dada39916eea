/*
 * Drives claimed rewards through the running game, from the root's ShowClaimed to the windows, the
 * HUD's drop controller and the user's item counter. An amount that is shown or in flight is held
 * out of the counter, so the tests compare the counter with its value before the claim. They also
 * cover a reload during a flight, a claim with no window to show it, and the rate-us prompt owned
 * by the root. Each test first loads a game to its first screen, since the HUD and the static data
 * are read from there.
 */
#include "game/game.h"
#include "game/game_reloader.h"
#include "game_fixture.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item.h"
#include "static_data/static_data.h"
#include "ui_views/drop_controller.h"
#include "ui_views/rate_us_controller.h"
#include "ui_views/views_hooks.h"
#include "support/ui_driver.h"
#include "ui/button_text.h"
#include "ui/windows_controller.h"
#include "windows/claimed_windows.h"
#include "windows/window_frames.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;

// Gives the tests a loaded game together with the drop controller of its HUD.
class DropsRootTest : public game_test::GameFixture {
protected:
    // A game loaded to its first screen: the HUD's drop controller, null when it did not get there or has none.
    ui_views::DropController* StartedDrops() {
        StartServer();
        CreateGame();
        // The HUD is touched only when the first screen was reached; a start-up that failed or ran
        // out of frames gives null instead.
        return RunToOutcome() == LoadState::FirstScreen ? Game::HUD()->DropController() : nullptr;
    }
};

TEST_F(DropsRootTest, ShowClaimedReachesTheHudsDropsAndAReloadFreesThemMidFlight) {
    ui_views::DropController* drops = StartedDrops();
    ASSERT_NE(drops, nullptr);
    Game& root = *game;

    const static_data::Item* money1 = Game::Static()->Items().Money1();
    const std::vector<static_data::ItemCount> claim = {static_data::ItemCount(money1, 10)};
    // The claim goes through the root here, while the drop below is made directly on the HUD's
    // controller.
    root.ShowClaimed(claim);
    RunFrames(2);
    EXPECT_NE(dynamic_cast<windows::ClaimedItemWindow*>(Game::Windows()->CurrentScreen().Value().Get()), nullptr)
        << "the claim shows its item window";

    player::UserItems* items = Game::User()->Items();
    const int64_t before = items->GetCount(money1, false);
    drops->DropItem(static_data::ItemCount(money1, 25), {0, 0, 0}, true, false);
    // The dropped amount leaves the counter at once and is held back while it flies: with 100
    // before, the counter reads 75 with one drop floating.
    EXPECT_EQ(items->GetCount(money1, false), before - 25);
    EXPECT_EQ(drops->FloatingCount(), 1u);

    // The reload starts while the drop is still floating, which is the case under test: the old
    // HUD has to let go of it.
    engine::Promise<void> restarted = Game::GetGameReloader()->Reload(false, false);
    // The wait ends on either outcome of the promise, so the next line tells success from failure.
    ASSERT_TRUE(RunUntil([&] { return !restarted.IsPending(); }, 600));
    EXPECT_TRUE(restarted.IsResolved());
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen);
    // The controller is fetched again because the reload rebuilds the HUD; the earlier pointer
    // belongs to the old one and must not be used past this point.
    ui_views::DropController* after = Game::HUD()->DropController();
    ASSERT_NE(after, nullptr) << "the rebuilt HUD makes its drops again";
    EXPECT_EQ(after->FloatingCount(), 0u);
}

// Without the claimed windows every claim meets a window that is not there: the chain ends at it, nothing flies and
// nothing is held back, and the chain's promise still resolves.
TEST_F(DropsRootTest, AClaimWhoseWindowIsMissingEndsTheChainAndNothingFlies) {
    ui_views::DropController* drops = StartedDrops();
    ASSERT_NE(drops, nullptr);
    // Taken away after the start-up, since the hooks must be filled in while the game loads and
    // are read again at each claim.
    ui_views::Hooks().claimed = nullptr;
    Game& root = *game;
    const static_data::Item* money1 = Game::Static()->Items().Money1();
    player::UserItems* items = Game::User()->Items();
    const int64_t before = items->GetCount(money1, false);
    const std::vector<static_data::ItemCount> claim = {static_data::ItemCount(money1, 10)};

    root.ShowClaimed(claim);
    // The controller is given the address of the claim, so the vector stays a named local that
    // lives until the test ends.
    engine::Promise<void> chain = drops->ShowClaimed(&claim);
    RunFrames(5);
    EXPECT_TRUE(chain.IsResolved());
    // Two errors for two claims: one made through the root and one made directly on the
    // controller.
    EXPECT_EQ(CountLogs("[ShowClaimed] Error occurred: "), 2);
    EXPECT_EQ(drops->FloatingCount(), 0u);
    EXPECT_FLOAT_EQ(drops->GetDroppedItemsCount(money1), 0.0f);
    EXPECT_EQ(items->GetCount(money1, false), before);
}

// A claim of a mythic card, two unit cards and money: the mythic window, then the cards, then the items, each
// claimed once it unlocks; the money reaches the counter only when its window has closed.
TEST_F(DropsRootTest, AMixedClaimShowsTheMythicThenTheCardsThenTheItems) {
    ASSERT_NE(StartedDrops(), nullptr);
    test_support::UiDriver driver{engine};
    const static_data::StaticData* data = Game::Static();
    const static_data::Item* money1 = data->Items().Money1();
    player::UserItems* items = Game::User()->Items();
    const int64_t before = items->GetCount(money1, false);
    // The money is passed first and the mythic card third, so the order of windows checked below
    // comes from the game and not from the order of the claim.
    game->ShowClaimed({static_data::ItemCount(money1, 10), static_data::ItemCount(1011, 2, std::nullopt, data),
                       static_data::ItemCount(1051, 1, std::nullopt, data),
                       static_data::ItemCount(1021, 1, std::nullopt, data)});
    std::vector<std::string> shown;
    std::optional<int64_t> during_items;
    ASSERT_TRUE(RunUntil(
        [&] {
            ui::AbstractWindow* window = Game::Windows()->CurrentScreen().Value().Get();
            // No window may also mean a gap between two of them, so the run counts as over only
            // after three different windows have been seen.
            if (window == nullptr) {
                return shown.size() >= 3;
            }
            // The same window is met on many frames; its name is added only when it differs from
            // the last one, which leaves one entry for each window in the chain.
            if (shown.empty() || shown.back() != window->ClassName()) {
                shown.push_back(window->ClassName());
            }
            if (dynamic_cast<windows::ClaimedItemWindow*>(window) != nullptr) {
                // Overwritten on each frame that shows the item window, so the last reading is
                // kept. It stays empty if that window never appears, and the comparison below then
                // fails.
                during_items = items->GetCount(money1, false);
            }
            ui::ButtonText* claim = windows::frames::ButtonAt(window->GetGameObject(), "Content/Claim");
            // A claim button takes a click only once its window has finished opening and the
            // button is unlocked; until then the loop tries again on the next frame.
            if (!window->IsOpening() && claim != nullptr && !claim->Locked()) {
                driver.Click(claim->GetGameObject());
            }
            return false;
        },
        1200));
    EXPECT_EQ(shown, (std::vector<std::string>{"ClaimedMythicWindow", "ClaimedManyWindow", "ClaimedItemWindow"}));
    // With 100 before and a claim of 10, the counter reads 90 while the window is open.
    EXPECT_EQ(during_items, before - 10) << "taken out while shown";
    // A lower bound only, because the money may still be on its way to the counter when the last
    // window has gone.
    EXPECT_GE(items->GetCount(money1, false), before - 10);
}

TEST_F(DropsRootTest, RootOwnsTheRateUsPromptOnTheReviewService) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen);
    ui_views::RateUsController* rate = Game::RateUsController();
    ASSERT_NE(rate, nullptr);
    bool done = false;
    rate->ShowRateUs().Done([&] { done = true; });
    // The prompt has to finish within ten frames, with no player input.
    ASSERT_TRUE(RunUntil([&] { return done; }, 10));
    EXPECT_FALSE(rate->HasReviewInfo()) << "the information is used once";
}

} // namespace
