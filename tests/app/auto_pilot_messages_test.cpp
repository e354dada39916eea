/*
 * Checks how the pilot treats windows that are not part of its own route: one it can leave by
 * tapping outside, one it cannot leave, and a test advert with a countdown. Each test opens the
 * window, flies for some game time and then compares the handle, the stop reason and the list of
 * answers.
 */
#include "app/auto_pilot.h"
#include "engine/frame_streams.h"
#include "mobile/advertising/test_reward_window.h"
#include "windows/info_window.h"
#include "windows_fixture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace windows_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The pilot over windows that a server message or the test advert opens during a run.
class AutoPilotMessagesTest : public WindowsTest {
public:
    // The advert's template is registered up front, before a test asks the controller to open that
    // window.
    AutoPilotMessagesTest() { mobile::TestRewardWindow::RegisterTemplate(engine); }

    void Fly(double seconds) {
        // The product is cut to whole frames, so 2.5 seconds give 150.
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames && !pilot.Stop(); ++i) {
            driver.Frames(1);
            pilot.AfterFrame();
        }
    }

    app::AutoPilot pilot{engine, controller};
};

TEST_F(AutoPilotMessagesTest, AServerMessageWithoutButtonsIsLeftByATapOutside) {
    engine::Handle<windows::InfoWindow> message = windows::InfoWindow::Of("Title", "Server says", true, false, false, true);
    ASSERT_TRUE(message);
    Fly(2.0);
    EXPECT_FALSE(message);
    EXPECT_FALSE(pilot.Stop());
    EXPECT_THAT(pilot.Answered(), ElementsAre("InfoWindow: tap outside"));
    EXPECT_EQ(plays, 0) << "the tap reached nothing under the message";
}

TEST_F(AutoPilotMessagesTest, AMessageThatCannotBeLeftStillStopsTheRunAfterAMinute) {
    // Apart from the text, only the first flag differs from the message above, and that is what
    // takes the tap outside away.
    engine::Handle<windows::InfoWindow> message = windows::InfoWindow::Of("Title", "Wait", false, false, false, true);
    // One second more than the 60 the pilot waits, so the limit is passed within the flight.
    Fly(61.0);
    ASSERT_TRUE(pilot.Stop());
    EXPECT_THAT(*pilot.Stop(), HasSubstr("stayed for 60 game seconds with no rule"));
    EXPECT_TRUE(message);
}

TEST_F(AutoPilotMessagesTest, TheTestAdvertIsClaimedOnceItsCountdownEnds) {
    mobile::TestRewardWindow::Host host;
    // Whole seconds of unscaled time: 4.9 reads as 4.
    host.now = [this] { return static_cast<int64_t>(std::floor(engine.Time().unscaled_time)); };
    host.subscribe_timer = [this](std::function<void()> tick, int64_t interval_ms) {
        return engine.Streams()
            .Interval(static_cast<double>(interval_ms) / 1000.0)
            .Subscribe([tick = std::move(tick)](long long) { tick(); });
    };
    host.reward_time = [] { return int64_t{5}; };
    engine::Handle<mobile::TestRewardWindow> advert(controller->ScreenChange<mobile::TestRewardWindow>(
        false, [host](mobile::TestRewardWindow& window) { window.Init(host); }, true));
    ASSERT_TRUE(advert);
    // Four seconds fall short of the reward time of 5, so the advert is still open and unanswered.
    // The next 2.5 bring the total to 6.5, past the countdown.
    Fly(4.0);
    EXPECT_TRUE(advert);
    EXPECT_THAT(pilot.Answered(), IsEmpty());
    Fly(2.5);
    EXPECT_FALSE(advert);
    EXPECT_THAT(pilot.Answered(), ElementsAre("TestRewardWindow: claim"));
}

} // namespace
} // namespace windows_test
