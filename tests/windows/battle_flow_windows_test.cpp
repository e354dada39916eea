/*
 * Checks the windows around a battle: the search for a partner, the hunting offer and the level
 * end. Each test opens a window through its Of() function, hooks a flag to one of its promises,
 * and moves the manual clock or clicks to see when that promise settles. The engine handle doubles
 * as a check on lifetime, since it turns false once the window is gone. Closing is animated, so
 * tests let the driver settle before they look at what remains.
 */
#include "battle/game_stats_base.h"
#include "battle/level_end_answer.h"
#include "engine/random.h"
#include "foundation/text_formatting.h"
#include "network/base_api_response.h"
#include "network/server_data_updater.h"
#include "static_data/monster.h"
#include "ui/button_text.h"
#include "windows/battle_start_windows.h"
#include "windows/level_end_window.h"
#include "windows/window_frames.h"
#include "windows_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A namespace of this file's own: its using-directive must not reach the next file of a batched build.
namespace windows_test::battle_flow {
namespace {

using ::testing::ElementsAre;
using namespace windows;

std::string LabelOf(const ui::AbstractWindow& window, std::string_view path) {
    engine::RichText* label = frames::LabelAt(window.GetGameObject(), path);
    return label != nullptr ? label->Text() : "<none>";
}

// --- the partner search ---

TEST_F(WindowsTest, ThePartnerSearchEndsAfterTwoToFiveUnscaledSecondsWithCyclingDots) {
    engine::Random random(7);
    // With the time scale at 0 scaled time stands still, so only a wait on unscaled time can end.
    engine.SetTimeScale(0.0f);
    engine::Handle<LookingForCoopWindow> window = LookingForCoopWindow::Of(nullptr, random);
    ASSERT_TRUE(window);
    bool resolved = false;
    window->OnResult().Then([&] { resolved = true; });
    // The first text is taken before any time passes. With the four ticks that makes five samples:
    // one, two, three, one and two dots.
    std::vector<std::string> texts{LabelOf(*window, "Content/Text")};
    for (int i = 0; i < 4; ++i) {
        driver.Advance(LookingForCoopWindow::DOTS_INTERVAL);
        texts.push_back(LabelOf(*window, "Content/Text"));
    }
    EXPECT_THAT(texts,
                ElementsAre(" [looking_for_coop_text].", "  [looking_for_coop_text]..", "   [looking_for_coop_text]...",
                            " [looking_for_coop_text].", "  [looking_for_coop_text].."));
    // The loop has used four intervals already; this brings the total to 1.95 s, just under the
    // minimum. The next step of 3.1 s makes it 5.05 s, just over the maximum, so the checks hold
    // whatever length the generator picks.
    driver.Advance(2.0 - 4 * LookingForCoopWindow::DOTS_INTERVAL - 0.05);
    EXPECT_FALSE(resolved) << "never before 2 s, even with the game's time stopped";
    driver.Advance(3.1);
    EXPECT_TRUE(resolved) << "always by 5 s";
    EXPECT_TRUE(window) << "the battle closes it, not the search";
    driver.Back();
    EXPECT_EQ(Current(), window.Get()) << "the back key does not close it";
}

TEST_F(WindowsTest, CancellingThePartnerSearchRejectsItAndClosesTheWindow) {
    engine::Random random(3);
    engine::Handle<LookingForCoopWindow> window = LookingForCoopWindow::Of(nullptr, random);
    // Half a second is below the two-second minimum, so the search is certainly still running when
    // it is cancelled.
    driver.Advance(0.5);
    bool resolved = false;
    bool rejected = false;
    window->OnResult().Then([&] { resolved = true; }, [&](const engine::Error&) { rejected = true; });
    ASSERT_TRUE(Press("[cancel]"));
    EXPECT_TRUE(rejected);
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(resolved);
    EXPECT_THAT(Windows(), ElementsAre("no windows"));
    // Six seconds exceed the longest possible search; a timer that had survived the window would
    // have resolved by now.
    driver.Advance(6.0);
    EXPECT_FALSE(resolved) << "the wait ended with the window";
}

// --- the hunting offer ---

TEST_F(WindowsTest, TheHuntStartsOnlyFromItsButton) {
    static_data::Monster monster;
    for (const bool by_button : {true, false}) {
        SCOPED_TRACE(by_button ? "the button" : "the back key");
        engine::Handle<HuntingWindow> window = HuntingWindow::Of(monster, 90);
        ASSERT_TRUE(window);
        bool started = false;
        window->OnStartHunt().Then([&] { started = true; });
        ASSERT_TRUE(driver.Settle());
        // The expected text comes from the game's own formatter, so this checks that the 90
        // seconds reach the label, not how they are written.
        EXPECT_EQ(LabelOf(*window, "Content/Time"),
                  foundation::TextFormatting::GetCharNumericTime(std::int64_t{90}, true, -1, false, false));
        if (by_button) {
            ASSERT_TRUE(Press("[hunting_button]"));
        } else {
            driver.Back();
        }
        ASSERT_TRUE(driver.Settle());
        EXPECT_FALSE(window);
        // Both ways close the window, but only the button resolves the promise.
        EXPECT_EQ(started, by_button);
    }
}

// --- the level end ---

class RecordingUpdater : public network::IServerDataUpdater {
public:
    // It keeps addresses, not copies, so a response must stay alive while its entry is compared.
    // Repeated updates give repeated entries, which is how a test sees a double application.
    void Update(const network::BaseApiResponse& response) override { applied.push_back(&response); }
    std::vector<const network::BaseApiResponse*> applied;
};

struct ShareCase {
    float player;
    float other;
    const char* current;
    const char* rest;
};

TEST_F(WindowsTest, TheLevelEndCountsThePlayersShareUpToItsPercent) {
    // The share is the player's damage over the sum of both: 1 of 3 is 33%, leaving 67%. With no
    // damage on either side there is nothing to divide by, and the player gets 0% and the other
    // 100%.
    const ShareCase cases[] = {{50.0f, 50.0f, "50%", "50%"}, {0.0f, 0.0f, "0%", "100%"}, {1.0f, 2.0f, "33%", "67%"}};
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " / " + c.rest);
        battle::GameStatsBase stats;
        stats.Player.Damage = c.player;
        stats.Bot.Damage = c.other;
        stats.Wave = 12;
        engine::Handle<LevelEndWindow> window = LevelEndWindow::Of(stats, {}, nullptr, {});
        ASSERT_TRUE(window);
        EXPECT_EQ(LabelOf(*window, "Content/Contribution/Current"), "0%") << "the count starts at 0";
        // A tenth of a second past the counting time, so the label has reached its final value.
        driver.Advance(LevelEndWindow::CONTRIBUTION_TIME + 0.1);
        EXPECT_EQ(LabelOf(*window, "Content/Contribution/Current"), c.current);
        EXPECT_EQ(LabelOf(*window, "Content/Contribution/Other"), c.rest);
        EXPECT_EQ(LabelOf(*window, "Content/WaveNum"), "12");
        // Each round closes its own window, so the next case starts without it.
        window->Close();
        ASSERT_TRUE(driver.Settle());
    }
}

// Against a bot: no damage share, the next button's group only; it closes on that button.
TEST_F(WindowsTest, TheLevelEndAgainstABotShowsOnlyTheNextGroup) {
    battle::GameStatsBase stats;
    bool closed = false;
    engine::Handle<LevelEndWindow> window = LevelEndWindow::Of(stats, {}, nullptr, {});
    ASSERT_TRUE(window);
    window->ClosePromise().Then([&] { closed = true; });
    ASSERT_TRUE(driver.Settle());
    const engine::GameObject& shown = window->GetGameObject();
    // The groups are dereferenced and must exist in the window whether or not they are visible;
    // only their visibility is compared.
    EXPECT_TRUE(driver.IsShown(*shown.Find("Content/NextGroup")));
    EXPECT_FALSE(driver.IsShown(*shown.Find("Content/LobbyGroup")));
    EXPECT_FALSE(driver.IsShown(*shown.Find("Content/Contribution")));
    EXPECT_EQ(driver.FindText("[lobby]"), nullptr);
    ASSERT_TRUE(Press("[next]"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(closed);
}

// The doubled reward applies the level-end answer before its own request; the battle's close step then finds it
// applied and applies nothing again.
TEST_F(WindowsTest, TheDoubledRewardAppliesTheLevelEndAnswerFirstAndOnlyOnce) {
    // Declared before the answer, which keeps its address, and so destroyed after it.
    RecordingUpdater updater;
    auto response = std::make_shared<network::BaseApiResponse>();
    auto answer = std::make_shared<battle::LevelEndAnswer>(response, &updater);
    battle::GameStatsBase stats;
    engine::Handle<LevelEndWindow> window = LevelEndWindow::Of(stats, {}, answer, {});
    ASSERT_TRUE(driver.Settle());
    // No request service here: the doubling request cannot go, and the window closes.
    window->OnAdvertReward(network::AdOptions{});
    ASSERT_TRUE(driver.Settle());
    // One entry means the answer was applied even though the doubling request could not go out.
    EXPECT_THAT(updater.applied, ElementsAre(response.get()));
    EXPECT_FALSE(window);
    // ApplyOnce() reports false when there is nothing left to do, and the list below still has its
    // single entry.
    EXPECT_FALSE(answer->ApplyOnce()) << "the close step finds it applied";
    EXPECT_THAT(updater.applied, ElementsAre(response.get()));
}

} // namespace
} // namespace windows_test::battle_flow
