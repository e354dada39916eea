/*
 * Opens one window per test, lets the pilot act after each engine frame, and checks what it
 * pressed, what it recorded and whether it asked to stop. Windows with a rule are answered and the
 * run goes on; errors, a forced update, repeated connection loss and a window that stays too long
 * leave a reason in Stop(). That reason also ends Fly, so a flight can be shorter than the time it
 * was given.
 */
#include "app/auto_pilot.h"
#include "battle/game_stats_base.h"
#include "engine/random.h"
#include "windows/battle_start_windows.h"
#include "windows/claimed_windows.h"
#include "windows/forced_update_window.h"
#include "windows/info_window.h"
#include "windows/level_end_window.h"
#include "windows/level_up_window.h"
#include "windows/no_connection_window.h"
#include "windows_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace windows_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AutoPilotTest : public WindowsTest {
public:
    // Frames of 1/60 s with the pilot after each, until it stops or the time is up.
    void Fly(double seconds, const std::function<void()>& each_frame = {}) {
        // Game time, not real time: 2.0 seconds are 120 frames, however fast the machine runs
        // them. The cast drops a part of a frame.
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames && !pilot.Stop(); ++i) {
            driver.Frames(1);
            pilot.AfterFrame();
            // Called after the pilot has acted in this frame, so the callback already sees the
            // effect of a press.
            if (each_frame) {
                each_frame();
            }
        }
    }

    app::AutoPilot pilot{engine, controller};
};

TEST_F(AutoPilotTest, AnInfoWindowIsAnsweredWithItsFirstButton) {
    std::vector<std::string> pressed;
    windows::InfoWindow::Of("Title", "Text", false, false, false, true)
        ->AddButton(core::ButtonPrefab::GreenSquareButtonWithText, "Yes", nullptr, [&] { pressed.push_back("yes"); })
        .AddButton(core::ButtonPrefab::RedSquareButtonWithText, "No", nullptr, [&] { pressed.push_back("no"); })
        .FinishAddingButtons();
    Fly(2.0);
    // The list also shows that the button was pressed once, though the flight goes on after the
    // window has closed.
    EXPECT_THAT(pressed, ElementsAre("yes"));
    EXPECT_FALSE(pilot.Stop());
    EXPECT_EQ(pilot.AnsweredLine(), "windows answered: InfoWindow: first button");
    EXPECT_THAT(Windows(), ElementsAre("no windows"));
}

TEST_F(AutoPilotTest, AnErrorWindowIsAnsweredAndThenStopsTheRunWithItsKey) {
    int callbacks = 0;
    windows::InfoWindow::OfError("game_logic_error", "Err", [&] { ++callbacks; });
    Fly(3.0);
    // The callback count proves that the window was answered before the run stopped; a pilot that
    // stopped at the sight of the error would leave it at 0.
    EXPECT_EQ(callbacks, 1);
    ASSERT_TRUE(pilot.Stop());
    EXPECT_EQ(*pilot.Stop(), "the error window opened: game_logic_error");
}

// Three retries, each answering a new window; the fourth window stops the run.
TEST_F(AutoPilotTest, TheNoConnectionWindowIsRetriedThreeTimesThenStopsTheRun) {
    int retries = 0;
    bool waiting = false;
    // Clears the flag before it opens a window, so that one retry leads to one new window.
    // Pressing retry sets the flag again.
    auto open = [&] {
        waiting = false;
        windows::NoConnectionWindow::Of([&] {
            ++retries;
            waiting = true;
        });
    };
    open();
    // The request service opens the next window when the resent request fails again.
    Fly(10.0, [&] {
        // The old window may still be closing when its retry callback runs. Waiting until no
        // window is current keeps two connection windows from being open at once, which would blur
        // the count of retries.
        if (waiting && Current() == nullptr) {
            open();
        }
    });
    // Window 1, 2 and 3 are each retried; window 4 is opened by the third retry and is left
    // unanswered, so the count stays at 3.
    EXPECT_EQ(retries, 3);
    ASSERT_TRUE(pilot.Stop());
    EXPECT_THAT(*pilot.Stop(), HasSubstr("no connection to the server after 3 retries"));
}

TEST_F(AutoPilotTest, TheForcedUpdateStopsTheRun) {
    windows::ForcedUpdateWindow::Of();
    Fly(2.0);
    ASSERT_TRUE(pilot.Stop());
    EXPECT_THAT(*pilot.Stop(), HasSubstr("forced-update"));
    EXPECT_EQ(root.store_opens, 0) << "nothing is pressed";
}

// The partner search has no rule: it is waited for, and one that stays a minute stops the run.
TEST_F(AutoPilotTest, AWindowWithoutARuleThatStaysAMinuteStopsTheRun) {
    // A fixed seed, so the search window draws the same values in each run.
    engine::Random random(1);
    engine::Handle<windows::LookingForCoopWindow> search = windows::LookingForCoopWindow::Of(nullptr, random);
    Fly(59.0);
    EXPECT_FALSE(pilot.Stop());
    EXPECT_TRUE(search) << "not cancelled";
    // 59 + 2 = 61 seconds in total, which crosses the limit of 60 without depending on the exact
    // frame.
    Fly(2.0);
    ASSERT_TRUE(pilot.Stop());
    EXPECT_THAT(*pilot.Stop(), HasSubstr("LookingForCoopWindow stayed for 60 game seconds"));
}

// Without an advert on offer the level end is answered with its shown button, once its busy cover has gone.
TEST_F(AutoPilotTest, TheLevelEndIsAnsweredWithTheShownButtonWhenNoAdvertIsOffered) {
    battle::GameStatsBase stats;
    engine::Handle<windows::LevelEndWindow> window = windows::LevelEndWindow::Of(stats, {}, nullptr, {});
    // Stands for a request under way. The lock is named by its key, so the Unlock below must pass
    // the same text.
    locker->Lock("REQUEST");
    Fly(1.0);
    EXPECT_TRUE(window) << "nothing is pressed through the locker";
    EXPECT_THAT(pilot.Answered(), IsEmpty());
    locker->Unlock("REQUEST");
    Fly(2.0);
    EXPECT_FALSE(window);
    EXPECT_THAT(pilot.Answered(), ElementsAre("LevelEndWindow: next"));
    EXPECT_FALSE(pilot.Stop());
}

TEST_F(AutoPilotTest, ALevelUpIsAnsweredWithItsClaim) {
    engine::Handle<windows::LevelUpWindow> window = windows::LevelUpWindow::Of({}, 4);
    Fly(2.0);
    EXPECT_FALSE(window);
    EXPECT_THAT(pilot.Answered(), ElementsAre("LevelUpWindow: claim"));
    EXPECT_FALSE(pilot.Stop());
}

TEST_F(AutoPilotTest, AClaimedItemWindowIsClaimedOnceItsLastItemHasShown) {
    engine::Handle<windows::ClaimedItemWindow> window =
        windows::ClaimedItemWindow::Of({static_data::ItemCount(1, 5), static_data::ItemCount(2, 7)});
    // With two items the claim is still locked after 1.5 seconds and has been answered after 3, so
    // the pilot must wait for the lock instead of giving up on the window.
    Fly(1.5);
    EXPECT_TRUE(window) << "the claim is locked while items are still to show";
    EXPECT_THAT(pilot.Answered(), IsEmpty());
    Fly(1.5);
    EXPECT_FALSE(window);
    EXPECT_THAT(pilot.Answered(), ElementsAre("ClaimedItemWindow: claim"));
}

} // namespace
} // namespace windows_test
