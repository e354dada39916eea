/*
 * Checks an advert window that pauses the battle while it is open and offers its claim button once
 * a countdown has run out. Open() gives it a host made of lambdas: time and ticks come from the
 * engine's frames, while pauses are written to a list. Advancing the driver therefore moves the
 * countdown, and the list and the closed flag tell how the advert ended.
 */
#include "engine/frame_streams.h"
#include "mobile/advertising/test_reward_window.h"
#include "ui/button_text.h"
#include "windows_fixture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace windows_test {
namespace {

using ::testing::ElementsAre;
using mobile::TestRewardWindow;

// The test advert's window on a host whose clock is the frames' unscaled time and whose battle records its pauses.
class TestRewardWindowTest : public WindowsTest {
protected:
    TestRewardWindowTest() { TestRewardWindow::RegisterTemplate(engine); }

    engine::Handle<TestRewardWindow> Open(int64_t reward_time) {
        TestRewardWindow::Host host;
        // Whole seconds, rounded down, from unscaled time, so a change of the game's time scale
        // does not hold up the countdown.
        host.now = [this] { return static_cast<int64_t>(std::floor(engine.Time().unscaled_time)); };
        // The window gives its interval in milliseconds and the stream takes seconds: 1000 becomes
        // 1.0.
        host.subscribe_timer = [this](std::function<void()> tick, int64_t interval_ms) {
            return engine.Streams()
                .Interval(static_cast<double>(interval_ms) / 1000.0)
                .Subscribe([tick = std::move(tick)](long long) { tick(); });
        };
        host.reward_time = [reward_time] { return reward_time; };
        host.pause_battle = [this](const std::string& tag) { battle.push_back("pause " + tag); };
        host.unpause_battle = [this](const std::string& tag) { battle.push_back("unpause " + tag); };
        engine::Handle<TestRewardWindow> window(controller->ScreenChange<TestRewardWindow>(
            false, [host](TestRewardWindow& shown) { shown.Init(host); }, true));
        closed = false;
        // A refused window gives null, and closed then stays false.
        if (TestRewardWindow* shown = window.Get()) {
            shown->ClosePromise().Done([this] { closed = true; });
        }
        return window;
    }
    engine::GameObject* Claim() { return Current()->GetGameObject().Find("Content/Claim"); }
    std::string ClaimText() {
        return Current()->GetGameObject().Find("Content/Claim/Text")->GetComponent<engine::RichText>()->Text();
    }

    std::vector<std::string> battle;
    bool closed = false;
};

TEST_F(TestRewardWindowTest, WithNoWaitTheClaimIsOfferedAtOnceAndClosesTheAdvert) {
    // A wait of 0 leaves nothing to count, so the claim text stands there from the start.
    engine::Handle<TestRewardWindow> window = Open(0);
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(ClaimText(), "[claim_btn]");
    EXPECT_THAT(battle, ElementsAre("pause TestRewardWindow"));
    ASSERT_TRUE(driver.Click(*Claim()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window);
    EXPECT_THAT(battle, ElementsAre("pause TestRewardWindow", "unpause TestRewardWindow"));
}

TEST_F(TestRewardWindowTest, TheAdvertCannotBeLeftBeforeItsCountdownEnds) {
    engine::Handle<TestRewardWindow> window = Open(5);
    ASSERT_TRUE(window);
    // Half a second in, so the checks fall between ticks: 00:05 here, 00:04 at 1.5 seconds.
    driver.Advance(0.5);
    EXPECT_EQ(ClaimText(), "00:05");
    EXPECT_FALSE(driver.IsReachable(*Claim())) << "locked and untouchable";
    // A tap on the locked button through the input alone (the driver refuses to aim at it).
    engine.GetInput().PressPointer(*driver.ScreenCenter(*Claim()));
    driver.Frames(1);
    engine.GetInput().ReleasePointer();
    driver.Frames(1);
    driver.Back();
    TapOutside();
    driver.Advance(1.0);
    EXPECT_TRUE(window) << "neither a tap nor the back key leaves it";
    EXPECT_EQ(ClaimText(), "00:04") << "it counts down each second";
    EXPECT_THAT(battle, ElementsAre("pause TestRewardWindow")) << "the battle stays paused";

    // Brings the total to about 5.5 seconds, past the wait of 5, so the button unlocks.
    driver.Advance(4.0);
    EXPECT_EQ(ClaimText(), "[claim_btn]");
    ASSERT_TRUE(driver.Click(*Claim()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(closed);
    // One pause and one unpause under the same tag: the taps during the countdown added nothing.
    EXPECT_THAT(battle, ElementsAre("pause TestRewardWindow", "unpause TestRewardWindow"));
}

} // namespace
} // namespace windows_test
