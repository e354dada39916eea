/*
 * Checks a clock that follows the device until a server answer shifts it, and from then on runs
 * ahead of or behind the device by that difference. Time comes from a manual clock that the tests
 * move by hand. The last server time also goes to the preferences, which are written at the end of
 * a frame, so tests that look at the disk run a frame first.
 */
#include "engine/clock.h"
#include "engine/prefs.h"
#include "foundation/engine_fixture.h"
#include "foundation/game_time.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace {

using foundation::GameTime;

// 2023-11-14 22:13:20.250 UTC on the device.
constexpr std::int64_t DEVICE_MS = 1700000000250;

class GameTimeTest : public foundation_test::EngineTest {
protected:
    GameTimeTest() {
        // Has to come before a GameTime is made, so that it finds no server time saved by anything
        // else.
        UseTempFiles();
        auto manual = std::make_unique<engine::ManualClock>(DEVICE_MS);
        // The engine takes ownership in the next line, so the plain pointer is fetched first and
        // is valid while the engine keeps this clock.
        clock = manual.get();
        engine.SetClock(std::move(manual));
    }

    engine::Prefs& Prefs() { return *engine.PlayerPrefs(); }
    // The preferences as a fresh store reads them from disk.
    std::int64_t SavedServerTime() { return engine::Prefs(Prefs().Path()).GetInt64("srv_tm", -1); }

    engine::ManualClock* clock = nullptr;
};

TEST_F(GameTimeTest, BeforeAnyAnswerTheClockIsTheDevicesUnixTime) {
    GameTime time(engine);
    EXPECT_EQ(time.Now(), 1700000000);
    EXPECT_DOUBLE_EQ(time.NowMilli(), 1700000000.25);
    EXPECT_EQ(time.ServerTime(), 0);
}

TEST_F(GameTimeTest, AnAnswerMovesTheClockToTheServersTime) {
    GameTime time(engine);
    // The server is 1000 seconds ahead of the device.
    const std::int64_t server_now = 1700001000;
    time.UpdateFromServer(server_now);
    EXPECT_EQ(time.Now(), server_now);
    // The answer carries whole seconds, and the device's quarter second stays on top of it.
    EXPECT_NEAR(time.NowMilli(), server_now + 0.25, 1e-6);
    clock->AdvanceMs(1000);
    EXPECT_EQ(time.Now(), server_now + 1);
    // The fraction goes from .250 to .999, still the same second; one more millisecond tips it
    // over.
    clock->AdvanceMs(749);
    EXPECT_EQ(time.Now(), server_now + 1);
    clock->AdvanceMs(1);
    EXPECT_EQ(time.Now(), server_now + 2);

    // A later answer jumps without smoothing; so does a change of the device clock.
    time.UpdateFromServer(server_now - 100);
    EXPECT_EQ(time.Now(), server_now - 100);
    clock->AdvanceMs(-10000);
    // The difference to the device is kept, so the 10 seconds the device went back add to the 100
    // from the answer.
    EXPECT_EQ(time.Now(), server_now - 110);
}

TEST_F(GameTimeTest, AnAnswerWithoutATimeChangesNothing) {
    GameTime time(engine);
    time.UpdateFromServer(1700005000);
    // Writes the first answer out, so that a dirty store afterwards could only come from the
    // answer of 0.
    engine.RunFrames(1);
    time.UpdateFromServer(0);
    EXPECT_EQ(time.Now(), 1700005000);
    EXPECT_EQ(time.ServerTime(), 1700005000);
    EXPECT_FALSE(Prefs().IsDirty());
    EXPECT_EQ(SavedServerTime(), 1700005000);
}

TEST_F(GameTimeTest, IsTimePassedOnceTheMomentHasCome) {
    GameTime time(engine);
    // Far ahead of the device, so the cases show that moments are compared with the server's time.
    // A moment equal to now already counts as passed.
    time.UpdateFromServer(1800000000);
    const struct {
        std::int64_t moment;
        bool passed;
    } cases[] = {{time.Now(), true}, {time.Now() + 1, false}, {time.Now() - 1, true}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        EXPECT_EQ(time.IsTimePassed(c.moment), c.passed);
    }
}

TEST_F(GameTimeTest, ServerTimeIsSavedIn64BitsOncePerFrame) {
    GameTime time(engine);
    // 2147495993, just above the 2147483647 that a signed 32-bit number can hold.
    const std::int64_t after_2038 = (std::int64_t{1} << 31) + 12345;
    time.UpdateFromServer(after_2038 - 1);
    time.UpdateFromServer(after_2038);
    EXPECT_EQ(time.ServerTime(), after_2038);
    // Several answers in one frame: nothing on disk until the frame ends, then one write.
    EXPECT_TRUE(Prefs().IsDirty());
    EXPECT_EQ(SavedServerTime(), -1);
    engine.RunFrames(1);
    EXPECT_FALSE(Prefs().IsDirty());
    EXPECT_EQ(SavedServerTime(), after_2038);
    EXPECT_EQ(Prefs().GetInt64("srv_tm"), after_2038);

    // The saved time only echoes to the server: a new run starts from the device's clock again.
    GameTime next_run(engine);
    EXPECT_EQ(next_run.ServerTime(), after_2038);
    EXPECT_EQ(next_run.Now(), DEVICE_MS / 1000);
}

TEST_F(GameTimeTest, SubscribeCallsBackEveryIntervalUntilDisposed) {
    GameTime time(engine);
    int calls = 0;
    engine::Disposable subscription = time.Subscribe([&] { ++calls; });
    engine.SetTargetFrameRate(10);
    // At 10 frames a second the checks fall after 0.9, 1.1 and 3.1 seconds. Staying a frame away
    // from the whole seconds keeps rounding in the summed frame times from deciding the result.
    // The first call comes after a full interval, not on subscribing.
    engine.RunFrames(9);
    EXPECT_EQ(calls, 0);
    engine.RunFrames(2);
    EXPECT_EQ(calls, 1);
    engine.RunFrames(20);
    EXPECT_EQ(calls, 3);
    subscription.Dispose();
    engine.RunFrames(10);
    EXPECT_EQ(calls, 3);
}

} // namespace
