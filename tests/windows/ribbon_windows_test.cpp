/*
 * Opens the ribbon windows, which appear for a fixed stretch of game time and then close
 * themselves, and checks their texts, their timing and their effect on a window below. The tests
 * open a ribbon through its Of method, advance the driver to a moment inside its delay to read it,
 * then let the driver settle so that it is gone. That last step matters where several ribbons are
 * opened in a loop, since each pass should start from an empty screen.
 */
#include "engine/widgets/canvas_group.h"
#include "static_data/item_count.h"
#include "static_data/unit.h"
#include "static_data/wave.h"
#include "windows/info_window.h"
#include "windows/ribbon_windows.h"
#include "windows_fixture.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

// A namespace of this file's own: its using-directive must not reach the next file of a batched build.
namespace windows_test::ribbon {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace windows;

// Id and NextDelay are the two values these tests depend on: the first gives the wave number in
// the text, the second the time on the boss ribbon. The rest keeps its defaults.
static_data::Wave MakeWave(int id, float duration) {
    static_data::Wave wave;
    wave.Id = id;
    wave.NextDelay = duration;
    return wave;
}

// The ribbon is opened through a function so that it is made in its own turn, when the one before
// it has closed, and not while the table is built.
struct RibbonCase {
    const char* name;
    double delay;
    std::function<ui::AbstractWindow*()> open;
};

class RibbonDelayTest : public WindowsTest {};

// Every ribbon stays for its own delay of game time and then closes itself; nothing else closes it meanwhile.
TEST_F(RibbonDelayTest, EachRibbonClosesItselfAfterItsDelay) {
    const static_data::Wave wave = MakeWave(4, 60.0f);
    const static_data::Unit unit;
    const RibbonCase cases[] = {
        {"new wave", 1.0, [&] { return RibbonNewWaveWindow::Of(wave).Get(); }},
        {"boss wave", 3.0, [&] { return RibbonBossWaveWindow::Of(wave).Get(); }},
        {"hurry up", 3.0, [&] { return RibbonHurryUpWindow::Of(nullptr).Get(); }},
        {"many monsters", 3.0, [&] { return RibbonManyMonstersWindow::Of(nullptr).Get(); }},
        {"boss clear", 2.0, [&] { return RibbonBossClearWindow::Of(wave, false, std::nullopt).Get(); }},
        {"game over by boss", 2.0, [&] { return RibbonGameOverByBossWindow::Of(wave).Get(); }},
        {"unit summon", 3.0, [&] { return RibbonUnitSummonWindow::Of(unit, 12.5f).Get(); }},
        {"summon mythic", 3.0, [&] { return RibbonSummonMythicWindow::Of(unit).Get(); }},
    };
    for (const RibbonCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::AbstractWindow* ribbon = c.open();
        ASSERT_NE(ribbon, nullptr);
        // The raw pointer serves for comparing with the current window; whether the ribbon still
        // exists can be asked only of the handle.
        engine::Handle<ui::AbstractWindow> handle(ribbon);
        // The two steps straddle the delay by 0.1 s. For the new wave ribbon, with 1.0 s, the
        // checks fall at 0.9 s and 1.1 s.
        driver.Advance(c.delay - 0.1);
        ASSERT_TRUE(handle);
        EXPECT_EQ(Current(), ribbon);
        EXPECT_FALSE(ribbon->IsClosing()) << "still up just before its delay";
        driver.Advance(0.2);
        // By now the ribbon may be destroyed or still on its way out, and both count. Settling
        // then finishes the closing.
        EXPECT_TRUE(!handle || handle->IsClosing()) << "closing once its delay has passed";
        ASSERT_TRUE(driver.Settle());
        EXPECT_FALSE(handle);
        EXPECT_THAT(Windows(), ElementsAre("no windows"));
    }
}

// A ribbon over a window fades that window out and shows itself fully; once it is gone the window is back.
TEST_F(WindowsTest, ARibbonOverAWindowShowsFullyAndTheWindowBelowComesBack) {
    engine::Handle<InfoWindow> info = InfoWindow::Of("Title", "Text", true, true, false, true);
    ASSERT_TRUE(driver.Settle());
    const static_data::Wave wave = MakeWave(3, 40.0f);
    engine::Handle<RibbonNewWaveWindow> ribbon = RibbonNewWaveWindow::Of(wave);
    ASSERT_TRUE(ribbon);
    // Half of this ribbon's 1 s delay, so it is still up while the checks run.
    driver.Advance(0.5);
    ASSERT_TRUE(ribbon);
    EXPECT_FLOAT_EQ(ribbon->GetCanvasGroup()->Alpha(), 1.0f) << "the ribbon does not minimise itself";
    EXPECT_FALSE(ribbon->IsMinimized().Value());
    EXPECT_TRUE(info->IsMinimized().Value());
    EXPECT_TRUE(driver.IsShown(*ribbon->Text("Text")->GetGameObject().Parent()));
    // The number shown is one less than the wave's Id: 3 gives 2 here, and 11 gives 10 in the boss
    // wave test.
    EXPECT_EQ(ribbon->Text("Text")->Text(), "[wave_number] 2");

    // Nothing closes the ribbon by hand; settling lets its delay run out, after which the info
    // window is restored.
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(ribbon);
    ASSERT_TRUE(info);
    EXPECT_EQ(Current(), info.Get());
    EXPECT_FALSE(info->IsMinimized().Value());
    EXPECT_FLOAT_EQ(info->GetCanvasGroup()->Alpha(), 1.0f);
}

// A creation lock refuses a ribbon: the handle reads null and nothing is left on screen.
TEST_F(WindowsTest, ARibbonRefusedByACreationLockOpensNothing) {
    // The lock's name comes back in the description that Windows() gives, so the last check also
    // shows that the lock is still held.
    controller->AddNewWindowsCreationAvailableLock("Tutorial");
    EXPECT_FALSE(RibbonNewWaveWindow::Of(MakeWave(2, 30.0f)));
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(Windows(), ElementsAre("no windows", "creation locked by \"Tutorial\""));
}

TEST_F(WindowsTest, TheBossClearRibbonShowsTheFastKillLineAndRewardOnlyForAFastKill) {
    const static_data::Wave wave = MakeWave(6, 60.0f);
    // Both passes hand over the same reward, so the flag alone decides whether the line and the
    // reward appear.
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast" : "slow");
        engine::Handle<RibbonBossClearWindow> ribbon =
            RibbonBossClearWindow::Of(wave, fast, static_data::ItemCount(1, 250));
        driver.Advance(0.5);
        ASSERT_TRUE(ribbon);
        std::vector<std::string> shown = ShownTexts();
        engine::GameObject* reward = ribbon->GetGameObject().Find("Content/FastKillReward");
        ASSERT_NE(reward, nullptr);
        if (fast) {
            // The whole list of texts is compared, so a leftover fast-kill line would fail the
            // slow pass below.
            EXPECT_THAT(shown, ElementsAre("[boss_clear_ribbon]", "[fast_kill_bonus]"));
            EXPECT_TRUE(reward->ActiveSelf());
        } else {
            EXPECT_THAT(shown, ElementsAre("[boss_clear_ribbon]"));
            EXPECT_FALSE(reward->ActiveSelf());
        }
        ASSERT_TRUE(driver.Settle());
    }
}

TEST_F(WindowsTest, TheBossWaveRibbonShowsTheWaveAndItsTimeWithoutHours) {
    // 95 s is 1 minute 35 seconds, expected as "01:35" with a leading zero and no hours part.
    const static_data::Wave wave = MakeWave(11, 95.0f);
    engine::Handle<RibbonBossWaveWindow> ribbon = RibbonBossWaveWindow::Of(wave);
    driver.Advance(0.5);
    ASSERT_TRUE(ribbon);
    EXPECT_EQ(ribbon->Text("WaveNumber")->Text(), "[wave_number] 10");
    EXPECT_EQ(ribbon->Text("BossTimeDesc")->Text(), "[hunting_time]");
    EXPECT_EQ(ribbon->Text("BossTime")->Text(), "01:35");
}

TEST_F(WindowsTest, TheUnitSummonRibbonWritesTheChanceWithOneDecimalAtMost) {
    const static_data::Unit unit;
    // The cases cover a decimal that is kept (12.5), whole numbers that drop theirs (25.0 gives
    // "25%"), a longer fraction cut to one place (33.333 gives "33.3%") and zero, which is still
    // written.
    const std::pair<float, const char*> cases[] = {{12.5f, "12.5%"}, {25.0f, "25%"}, {33.333f, "33.3%"}, {0.0f, "0%"}};
    for (const auto& [chance, text] : cases) {
        SCOPED_TRACE(text);
        engine::Handle<RibbonUnitSummonWindow> ribbon = RibbonUnitSummonWindow::Of(unit, chance);
        ASSERT_TRUE(ribbon);
        // Read straight after opening, without advancing time, so the text has to be in place when
        // Of returns.
        EXPECT_EQ(ribbon->Text("Chance")->Text(), std::string("[ribbon_chance] ") + text);
        ASSERT_TRUE(driver.Settle());
    }
}

} // namespace
} // namespace windows_test::ribbon
