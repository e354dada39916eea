/*
 * Checks when coroutine routines run, wait, fail and are stopped. A routine started on a component
 * runs to its first wait inside StartRoutine, then goes on from the engine's Tick, so the tests
 * start one and step frames by hand. Its outcome is seen through references to locals of the test,
 * through the log and through the engine's count of live routines. Stopping a routine frees its
 * frame, which a local with a destructor makes visible.
 */
#include "engine/engine.h"
#include "engine/routine.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Routine;

class RoutineHost : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Binds to members declared earlier: the engine has to exist before the object, and the object
    // before its host.
    RoutineTest() : object(engine.CreateObject("host")), host(object.AddComponent<RoutineHost>()) {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe(
            [this](const std::string& m, const std::string&, engine::LogType) { logged.push_back(m); });
    }
    void Frame() { engine.Tick(1.0 / 60.0); }

    // Keeps messages of every log type, and is declared before the engine so that the subscription
    // can write to it until the engine is gone.
    std::vector<std::string> logged;
    Engine engine;
    GameObject& object;
    RoutineHost& host;
};

// Adds one per resumption plus one for the first run, so the counter ends at frames + 1. With 0
// frames it does not suspend at all.
Routine CountFrames(int& counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++counter;
        co_await engine::WaitFrames();
    }
    ++counter;
}

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenOncePerFrame) {
    int counter = 0;
    auto id = host.StartRoutine(CountFrames(counter, 3));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(counter, 1);
    Frame();
    EXPECT_EQ(counter, 2);
    Frame();
    Frame();
    EXPECT_EQ(counter, 4);
    // The last of the three frames raised the counter from 3 to 4 and ended the routine, so
    // nothing is left to count.
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatNeverWaitsFinishesInsideStart) {
    int counter = 0;
    // The id is 0 because no routine is left to stop. A refused start gives 0 too; here the
    // counter shows that the body ran.
    EXPECT_EQ(host.StartRoutine(CountFrames(counter, 0)), 0u);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

Routine WaitSeconds(double seconds, bool realtime, bool& done) {
    if (realtime) {
        co_await engine::WaitForSecondsRealtime(seconds);
    } else {
        co_await engine::WaitForSeconds(seconds);
    }
    done = true;
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScale) {
    bool done = false;
    host.StartRoutine(WaitSeconds(1.0, false, done));
    // 59 frames of 1/60 s fall just short of the second, and the next one reaches it.
    engine.RunFrames(59);
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);

    done = false;
    engine.SetTimeScale(0.0f);
    host.StartRoutine(WaitSeconds(1.0, false, done));
    engine.RunFrames(600);
    EXPECT_FALSE(done) << "a time scale of 0 holds a scaled wait";

    // A flag of its own, because the scaled wait above is still pending on the other one.
    bool real_done = false;
    host.StartRoutine(WaitSeconds(1.0, true, real_done));
    engine.RunFrames(60);
    EXPECT_TRUE(real_done) << "an unscaled wait ignores the time scale";
}

// Even a wait that is already over suspends once: the flag is still false after StartRoutine and
// set only by the next frame.
TEST_F(RoutineTest, NegativeAndZeroWaitsResumeOnTheNextFrame) {
    for (double seconds : {0.0, -1.0}) {
        SCOPED_TRACE(seconds);
        bool done = false;
        host.StartRoutine(WaitSeconds(seconds, false, done));
        EXPECT_FALSE(done);
        Frame();
        EXPECT_TRUE(done);
    }
}

TEST_F(RoutineTest, WaitStartedInUpdateDoesNotResumeInTheSameFrame) {
    struct Starter : Component {
        bool* done = nullptr;
        bool started = false;
        void Update() override {
            if (!started) {
                // Set before the start so that later updates do not start a second routine.
                started = true;
                StartRoutine(WaitSeconds(0.0, false, *done));
            }
        }
    };
    bool done = false;
    // The pointer is filled in before the first frame, since Update dereferences it.
    object.AddComponent<Starter>().done = &done;
    Frame(); // Start
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
}

Routine Inner(std::vector<std::string>& trace) {
    trace.push_back("inner start");
    co_await engine::WaitFrames(2);
    trace.push_back("inner end");
}

Routine Outer(std::vector<std::string>& trace) {
    trace.push_back("outer start");
    // Inner begins within the same call that started Outer, and when it ends Outer goes on in that
    // same frame, with no extra frame between "inner end" and "outer after inner".
    co_await Inner(trace);
    trace.push_back("outer after inner");
    co_await engine::WaitFrames();
    trace.push_back("outer end");
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheCaller) {
    std::vector<std::string> trace;
    host.StartRoutine(Outer(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
    Frame();
    EXPECT_EQ(trace.size(), 2u);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
    Frame();
    EXPECT_EQ(trace.back(), "outer end");
}

// A local of this type in a coroutine shows when the frame is destroyed, whether the body ended or
// was cut off at a wait.
struct Flag {
    bool* destroyed;
    ~Flag() { *destroyed = true; }
};

Routine HoldsFlag(bool& destroyed, bool& finished) {
    Flag flag{&destroyed};
    co_await engine::WaitFrames(1000);
    finished = true;
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsAndFreesTheRoutine) {
    bool destroyed = false;
    bool finished = false;
    host.StartRoutine(HoldsFlag(destroyed, finished));
    object.SetActive(false);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(engine.RoutineCount(), 0u);
    object.SetActive(true);
    // One frame more than the routine's wait of 1000, so a routine that had only been paused would
    // have finished by now.
    engine.RunFrames(1001);
    EXPECT_FALSE(finished) << "a stopped routine does not come back";

    destroyed = false;
    host.StartRoutine(HoldsFlag(destroyed, finished));
    // Destroys only the component; the object stays. The frame is freed inside this call, without
    // waiting for a tick.
    engine.Destroy(host);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(finished);
}

Routine DestroysOwnHost(Engine& engine, RoutineHost& host, bool& after) {
    co_await engine::WaitFrames();
    engine.Destroy(host);
    after = true; // still runs: the frame is freed at the next suspension
    co_await engine::WaitFrames();
    after = false;
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnHost) {
    bool after = false;
    host.StartRoutine(DestroysOwnHost(engine, host, after));
    Frame();
    EXPECT_TRUE(after);
    // A second resumption would set the flag back to false, so a flag that is still true shows the
    // routine ended at its wait.
    Frame();
    EXPECT_TRUE(after);
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

Routine Throws() {
    // The wait comes first so that the exception is thrown while a tick resumes the routine, not
    // inside StartRoutine.
    co_await engine::WaitFrames();
    throw std::runtime_error("boom");
}

Routine AwaitsThrower(bool& continued) {
    // The exception comes out of this co_await and ends the awaiting routine as well, yet the
    // failure is logged once, not once per level.
    co_await Throws();
    continued = true;
}

TEST_F(RoutineTest, FailureIsLoggedAndEndsTheRoutine) {
    bool continued = false;
    host.StartRoutine(AwaitsThrower(continued));
    Frame();
    EXPECT_FALSE(continued);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineById) {
    bool destroyed = false;
    bool finished = false;
    auto id = host.StartRoutine(HoldsFlag(destroyed, finished));
    host.StopRoutine(id);
    EXPECT_TRUE(destroyed);
    int counter = 0;
    host.StartRoutine(CountFrames(counter, 5));
    host.StopAllRoutines();
    Frame();
    EXPECT_EQ(counter, 1);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool ready = false;
    bool done = false;
    // The flags are passed as parameters, which are kept in the coroutine frame; captures would
    // stay in the lambda object instead.
    auto routine = [](bool& r, bool& d) -> Routine {
        co_await engine::WaitUntil([&r] { return r; });
        d = true;
    };
    host.StartRoutine(routine(ready, done));
    engine.RunFrames(3);
    EXPECT_FALSE(done);
    ready = true;
    Frame();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, CannotStartOnInactiveHost) {
    object.SetActive(false);
    int counter = 0;
    EXPECT_EQ(host.StartRoutine(CountFrames(counter, 2)), 0u);
    // Calling a routine function only creates it: the body starts in StartRoutine, which refuses
    // here, so not even the first increment happens.
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(logged.size(), 1u);
}

} // namespace
