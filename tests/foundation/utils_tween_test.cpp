/*
 * Checks how tweens, sequences and object-linked waits turn into promises, and what a kill does to
 * each. The tests start a tween on the fixture's object or on a local float, convert it with
 * ToPromise and then run frames or kill it. The overloads differ, and the tests pin that down: a
 * move tween keeps its earlier callbacks and rejects when killed, a float tween loses its earlier
 * complete callback, and a killed rotation tween leaves its promise pending.
 */
#include "engine/engine.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "foundation/utils_tween.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace Utils = foundation::Utils;
using engine::Vector3;

class UtilsTweenTest : public ::testing::Test {
protected:
    UtilsTweenTest() : object(engine.CreateObject("target")) { engine.Log().SetEcho(false); }
    void Frames(int n) { engine.RunFrames(n); }

    // Must stay above the reference: members are initialised in declaration order, and the object
    // is created by this engine.
    engine::Engine engine;
    engine::GameObject& object;
};

TEST_F(UtilsTweenTest, MovingTweenKeepsItsCallbacksAndResolvesAfterThem) {
    std::vector<std::string> order;
    auto move = engine::DoMove(object.GetTransform(), Vector3{1, 0, 0}, 0.1f);
    move.OnComplete([&] { order.push_back("own complete"); });
    auto p = Utils::ToPromise(move);
    p.Then([&] { order.push_back("resolved"); });
    // 0.1 s is 6 frames; the rest is slack.
    Frames(10);
    EXPECT_EQ(order, (std::vector<std::string>{"own complete", "resolved"}));
}

TEST_F(UtilsTweenTest, KilledTweenRejectsWithAnEmptyError) {
    std::vector<std::string> order;
    auto move = engine::DoMove(object.GetTransform(), Vector3{1, 0, 0}, 1.0f);
    move.OnKill([&] { order.push_back("own kill"); });
    auto p = Utils::ToPromise(move);
    bool empty_error = false;
    p.Catch([&](const engine::Error& e) {
        order.push_back("rejected");
        empty_error = e.IsEmpty();
    });
    Frames(2);
    move.Kill();
    // No frame runs between the kill and this check, so the rejection happens inside Kill, after
    // the tween's own callback.
    EXPECT_EQ(order, (std::vector<std::string>{"own kill", "rejected"}));
    EXPECT_TRUE(empty_error);
}

TEST_F(UtilsTweenTest, CompletedThenKilledStaysResolved) {
    float value = 0;
    auto tween = engine.Tweens().To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.05f);
    // Keeps the finished tween from being killed on completion, so that the Kill below comes as a
    // separate, later event.
    tween.SetAutoKill(false);
    // The explicit engine::Tween selects the general overload rather than the one for float tweens
    // used in the next test.
    auto p = Utils::ToPromise(engine::Tween(tween));
    Frames(5);
    tween.Kill();
    EXPECT_TRUE(p.IsResolved());
}

TEST_F(UtilsTweenTest, FloatTweenReplacesItsEarlierCallbacks) {
    float value = 0;
    bool own_complete = false;
    auto tween = engine.Tweens().To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.05f);
    // Set before the conversion, which takes its place; a caller who needs both has to use the
    // promise.
    tween.OnComplete([&] { own_complete = true; });
    auto p = Utils::ToPromise(tween);
    Frames(5);
    EXPECT_TRUE(p.IsResolved());
    EXPECT_FALSE(own_complete);
}

TEST_F(UtilsTweenTest, KilledRotationTweenLeavesThePromisePending) {
    auto rotate = engine::DoRotate(object.GetTransform(), Vector3{0, 0, 90}, 1.0f);
    auto p = Utils::ToPromise(rotate);
    Frames(2);
    rotate.Kill();
    // Neither resolved nor rejected: code waiting on a rotation gets no signal from a kill.
    EXPECT_TRUE(p.IsPending());

    auto finished = engine::DoRotate(object.GetTransform(), Vector3{0, 0, 45}, 0.05f);
    auto done = Utils::ToPromise(finished);
    Frames(5);
    EXPECT_TRUE(done.IsResolved());
}

TEST_F(UtilsTweenTest, SequenceToPromise) {
    auto seq = engine.Tweens().CreateSequence();
    seq.AppendInterval(0.1f);
    auto p = Utils::ToPromise(seq);
    // The interval lasts 6 frames, so 4 are too few and 8 are enough.
    Frames(4);
    EXPECT_TRUE(p.IsPending());
    Frames(4);
    EXPECT_TRUE(p.IsResolved());
}

TEST_F(UtilsTweenTest, LinkedWaitIgnoresTimeScaleByDefaultAndDiesWithItsObject) {
    engine.SetTimeScale(0.0f);
    auto unscaled = Utils::Wait(1.0f, object);
    auto scaled = Utils::Wait(1.0f, object, false);
    // One second is 60 frames. Time scale 0 stops only the wait that passed false for ignoring it.
    Frames(61);
    EXPECT_TRUE(unscaled.IsResolved());
    EXPECT_TRUE(scaled.IsPending());

    engine.SetTimeScale(1.0f);
    auto& doomed = engine.CreateObject("doomed");
    auto cancelled = Utils::Wait(0.1f, doomed);
    engine.Destroy(doomed);
    // Five times the 6 frames the wait needed: the destroyed object took the wait with it, and its
    // promise stays pending.
    Frames(30);
    EXPECT_TRUE(cancelled.IsPending());
}

} // namespace
