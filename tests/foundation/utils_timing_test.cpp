/*
 * Drives the timing helpers of foundation::Utils through a real engine whose time moves only when
 * a test ticks it. The fixture registers one Host component as the process-wide main container,
 * the component the helpers need for their routines. A test asks for a promise or a repeating
 * call, advances a counted number of frames and checks the state on both sides of the deadline.
 * Log messages land in a list, so a helper that could not start shows up as text. The second
 * fixture adds an animator and tests waiting for an animation state in the same way.
 */
#include "engine/engine.h"
#include "foundation/utils_timing.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Utils = foundation::Utils;

// Adds no behaviour of its own; it exists so that the container is a component on a game object
// that can be switched inactive.
class Host : public engine::Component {};

class UtilsTimingTest : public ::testing::Test {
protected:
    UtilsTimingTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe(
            [this](const std::string& m, const std::string&, engine::LogType) { warnings.push_back(m); });
        host = &engine.CreateObject("Game").AddComponent<Host>();
        Utils::SetMainContainer(host);
    }
    // The container is global and would outlive the test. This body runs before the members are
    // destroyed, so the pointer is cleared while the host still exists.
    ~UtilsTimingTest() override { Utils::SetMainContainer(nullptr); }
    void Frame() { engine.Tick(1.0 / 60.0); }

    // Declared before the engine and therefore destroyed after it: a message logged while the
    // engine goes down still finds the list the subscriber writes to.
    std::vector<std::string> warnings;
    engine::Engine engine;
    Host* host = nullptr;
};

TEST_F(UtilsTimingTest, WaitZeroIsResolvedOnReturn) {
    bool ran = false;
    // Negative zero compares equal to zero, so both must take the immediate path; the callback
    // runs inside Then, with no frame in between.
    for (float zero : {0.0f, -0.0f}) {
        ran = false;
        Utils::Wait(zero).Then([&] { ran = true; });
        EXPECT_TRUE(ran);
    }
}

// Below zero is not the same case as zero: the promise is still pending on return and needs one
// tick.
TEST_F(UtilsTimingTest, NegativeWaitResolvesOneFrameLater) {
    auto p = Utils::Wait(-1.0f);
    EXPECT_TRUE(p.IsPending());
    Frame();
    EXPECT_TRUE(p.IsResolved());
}

TEST_F(UtilsTimingTest, WaitFollowsScaledTime) {
    auto p = Utils::Wait(0.5f);
    // 29 frames of 1/60 s make about 0.483 s, short of 0.5; the 30th reaches it.
    engine.RunFrames(29);
    EXPECT_TRUE(p.IsPending());
    Frame();
    EXPECT_TRUE(p.IsResolved());

    engine.SetTimeScale(0.0f);
    auto frozen = Utils::Wait(1.0f);
    engine.RunFrames(300);
    EXPECT_TRUE(frozen.IsPending());
    // The 300 frames at scale 0 added nothing, so the full second is still to come: 30 frames x
    // 1/60 s x 2 = 1 s.
    engine.SetTimeScale(2.0f);
    engine.RunFrames(30);
    EXPECT_TRUE(frozen.IsResolved());
}

TEST_F(UtilsTimingTest, WaitWithoutAnActiveHostWarnsAndNeverSettles) {
    host->GetGameObject().SetActive(false);
    auto p = Utils::Wait(0.1f);
    engine.RunFrames(30);
    EXPECT_TRUE(p.IsPending());
    // Exactly one warning after 30 frames: the refusal is reported when the wait is asked for, not
    // again on every tick.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "_mb is null or inactive");

    Utils::SetMainContainer(nullptr);
    warnings.clear();
    Utils::StartRoutine(engine::Routine());
    EXPECT_EQ(warnings, (std::vector<std::string>{"_mb is null"}));
}

TEST_F(UtilsTimingTest, NextFrameCountsTicks) {
    EXPECT_TRUE(Utils::NextFrame(0).IsResolved());
    // Negative counts resolve at once here, unlike a negative Wait.
    EXPECT_TRUE(Utils::NextFrame(-5).IsResolved());
    auto one = Utils::NextFrame();
    auto three = Utils::NextFrame(3);
    EXPECT_TRUE(one.IsPending());
    Frame();
    EXPECT_TRUE(one.IsResolved());
    Frame();
    EXPECT_TRUE(three.IsPending());
    Frame();
    EXPECT_TRUE(three.IsResolved());
}

TEST_F(UtilsTimingTest, AtNextFrameRunsOnceInTheOrderOfAsking) {
    std::vector<std::string> calls;
    Utils::NextFrame().Then([&] { calls.push_back("wait before"); });
    Utils::AtNextFrame([&] { calls.push_back("action"); });
    Utils::NextFrame().Then([&] { calls.push_back("wait after"); });
    // Disposed before the tick, so its entry must be missing from the list below.
    Utils::AtNextFrame([&] { calls.push_back("disposed"); }).Dispose();
    // An empty function has nothing to run and gives a handle that is already disposed.
    EXPECT_TRUE(Utils::AtNextFrame({}).IsDisposed());
    EXPECT_TRUE(calls.empty());
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"wait before", "action", "wait after"}));
    // Two more ticks would expose an action that repeats.
    Frame();
    Frame();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(UtilsTimingTest, ForEachFrameAndTimeRunUntilDisposed) {
    int frames = 0;
    int seconds = 0;
    auto each_frame = Utils::ForEachFrame([&] { ++frames; });
    auto each_second = Utils::ForEachSecond([&] { ++seconds; });
    engine.RunFrames(120);
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(seconds, 2);
    each_frame.Dispose();
    each_second.Dispose();
    engine.RunFrames(60);
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(seconds, 2);
}

class Operation : public engine::AsyncOperation {
public:
    void Finish() { MarkDone(); }
};

TEST_F(UtilsTimingTest, AsyncOperationToPromise) {
    auto done = std::make_shared<Operation>();
    done->Finish();
    // Counted after Finish and before the conversion, so that any difference comes from the
    // conversion alone.
    size_t routines = engine.RoutineCount();
    EXPECT_TRUE(Utils::AsyncOperationToPromise(done).IsResolved());
    EXPECT_EQ(engine.RoutineCount(), routines) << "a finished operation starts no routine";

    auto later = std::make_shared<Operation>();
    auto p = Utils::AsyncOperationToPromise(later);
    Frame();
    EXPECT_TRUE(p.IsPending());
    // The test grants one more tick after the operation finishes before it expects the promise to
    // be settled.
    later->Finish();
    Frame();
    EXPECT_TRUE(p.IsResolved());
}

TEST_F(UtilsTimingTest, IsMainComparesWithTheRecordedThread) {
    Utils::SetMainThread(std::this_thread::get_id());
    EXPECT_TRUE(Utils::IsMain(std::this_thread::get_id()));
    std::thread::id other;
    // The join makes the write to the captured id visible before it is read. The main thread is
    // still running, so its id cannot equal this one.
    std::thread([&] { other = std::this_thread::get_id(); }).join();
    EXPECT_FALSE(Utils::IsMain(other));
}

} // namespace

#include "engine/widgets/animator.h"
#include "engine/widgets/animator_controller.h"

namespace {

// The base constructor has already registered the host, so only the animator is built here. "open"
// plays once in 0.5 s (30 frames), "spin" loops every 0.25 s (15 frames).
class PlayAnimationTest : public UtilsTimingTest {
protected:
    PlayAnimationTest() {
        auto controller = std::make_shared<engine::AnimatorController>("door");
        controller->AddState("idle", 1.0f, true);
        controller->AddState("open", 0.5f, false);
        controller->AddState("spin", 0.25f, true);
        animator = &engine.CreateObject("door").AddComponent<engine::Animator>();
        animator->SetController(controller);
    }
    engine::Animator* animator = nullptr;
};

TEST_F(PlayAnimationTest, ResolvesWhenTheStateHasPlayedThrough) {
    // Starts disabled to show that PlayAnimation enables the animator itself.
    animator->SetEnabled(false);
    auto p = Utils::PlayAnimation(*animator, "open");
    EXPECT_TRUE(animator->IsEnabled());
    engine.RunFrames(29);
    EXPECT_TRUE(p.IsPending());
    engine.RunFrames(2);
    EXPECT_TRUE(p.IsResolved());
}

TEST_F(PlayAnimationTest, LoopingStateEndsAfterItsFirstLoopAndReplacementEndsTheWait) {
    auto looping = Utils::PlayAnimation(*animator, "spin");
    // One loop takes 15 frames; the two extra leave room for the frame on which the end is
    // noticed.
    engine.RunFrames(17);
    EXPECT_TRUE(looping.IsResolved());

    auto replaced = Utils::PlayAnimation(*animator, "open");
    Frame();
    // Only one frame of the 30 in "open" has passed, so the promise can resolve only because
    // another state took over.
    animator->Play("idle");
    Frame();
    EXPECT_TRUE(replaced.IsResolved());
}

TEST_F(PlayAnimationTest, DestroyedAnimatorResolvesAtTheNextFrame) {
    auto p = Utils::PlayAnimation(*animator, "open");
    Frame();
    // Destroying does not settle the promise by itself; the next tick does. The animator pointer
    // must not be used after this line.
    engine.Destroy(animator->GetGameObject());
    EXPECT_TRUE(p.IsPending());
    Frame();
    EXPECT_TRUE(p.IsResolved());
}

TEST_F(PlayAnimationTest, WithoutHostNeverSettles) {
    Utils::SetMainContainer(nullptr);
    auto p = Utils::PlayAnimation(*animator, "open");
    // Twice the length of "open", so a pending promise means that nothing is watching the state.
    engine.RunFrames(60);
    EXPECT_TRUE(p.IsPending());
    EXPECT_EQ(warnings.back(), "_mb is null");
}

} // namespace
