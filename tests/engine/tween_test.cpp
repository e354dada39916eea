/*
 * Checks tweens, sequences and the transform shortcuts by stepping an engine frame by frame and
 * comparing values, callback order and live counts. Each test makes its tweens through helpers of
 * a shared fixture, which write to floats and add callback names to a log. The two derived
 * fixtures add time stamps for sequences and an object with a transform for the shortcuts. Nearly
 * all expected numbers follow from frames of a quarter second, so a linear tween of one second
 * moves by 0.25 a frame and can often be compared exactly.
 */
#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Component;
using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;
using engine::Quaternion;
using engine::Sequence;
using engine::Tween;
using engine::TweenCallback;
using engine::Tweener;
using engine::TweenManager;
using engine::Vector3;
using Log = std::vector<std::string>;

// Frames of a quarter second: exact in binary and under the engine's cap on scaled frames.
constexpr double TWEEN_FRAME = 0.25;

// The log, the warnings and the value are declared before the engine and so outlive it, because
// tweens and the log subscription write to them. The reference to the manager comes last, since it
// is taken from the engine.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) { warnings.push_back(message); });
    }

    // Uses the engine's default ease. Without a target it drives the fixture's own value; the
    // lambdas copy the pointer, so a given float has to outlive the tween's updates.
    Tweener<float> FloatTo(float end, float duration, float* target = nullptr) {
        float* v = target ? target : &value;
        return tweens.To([v] { return *v; }, [v](float x) { *v = x; }, end, duration);
    }
    Tweener<float> LinearTo(float end, float duration, float* target = nullptr) {
        return FloatTo(end, duration, target).SetEase(Ease::Linear);
    }
    // The name is copied into the callback, so temporary strings can be passed.
    TweenCallback Record(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    // Every callback of the tween, logged as "<name>.<callback>".
    void RecordAll(Tween& tween, const std::string& name) {
        // A tween has one slot per callback and setting it replaces what was there. Tests that
        // need a callback of their own therefore set it after this call.
        tween.OnStart(Record(name + ".start"))
            .OnUpdate(Record(name + ".update"))
            .OnStepComplete(Record(name + ".step"))
            .OnComplete(Record(name + ".complete"))
            .OnKill(Record(name + ".kill"));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(TWEEN_FRAME);
        }
    }

    Log log;
    Log warnings;
    float value = 0.0f;
    Engine engine;
    TweenManager& tweens = engine.Tweens();
};

TEST_F(TweenTest, ValueLandsExactlyOnTheEndWhateverTheRounding) {
    // Pairs where start + (end - start) * 1 misses end in float.
    const float pairs[][2] = {{0.3f, 0.1f}, {-3.3f, 1e-3f}, {1000.1f, 0.2f}, {1e8f, 1.0f}, {7.0f, 0.1f}};
    // For 1e8 to 1, floats of that size are 8 apart, so end - start rounds to -1e8 and the sum
    // gives 0 instead of 1. The end therefore has to be written as given, not computed.
    for (const auto& [start, end] : pairs) {
        SCOPED_TRACE(testing::Message() << start << " -> " << end);
        value = start;
        Color color{start, start, start, start};
        Vector3 position{start, start, start};
        FloatTo(end, 1.0f);
        tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color{end, end, end, end}, 1.0f);
        tweens.To([&] { return position; }, [&](Vector3 p) { position = p; }, Vector3{end, end, end}, 1.0f)
            .SetEase(Ease::Linear);
        engine.RunFrames(70); // 1/60 s frames do not sum to exactly one second
        EXPECT_EQ(value, end);
        EXPECT_EQ(color, (Color{end, end, end, end}));
        EXPECT_EQ(position, (Vector3{end, end, end}));
        // The getters and setters refer to locals of this pass, so no tween may be left when the
        // pass ends.
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    value = 10.0f;
    FloatTo(20.0f, 1.0f);
    Frames(2);
    // OutQuad(t) is 1 - (1 - t)^2, which is 0.75 at half time; a linear tween would be at 15.
    EXPECT_FLOAT_EQ(value, 17.5f); // 10 + 10 * OutQuad(0.5)
}

TEST_F(TweenTest, CustomEaseCurveIsUsedAndEndsStayExact) {
    LinearTo(8.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Frames(2);
    // Half time cubed is 0.125, and 0.125 of 8 is 1.
    EXPECT_FLOAT_EQ(value, 1.0f);
    Frames(2);
    EXPECT_EQ(value, 8.0f);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndStartValuesAreReadWhenItEnds) {
    auto t = LinearTo(20.0f, 1.0f).SetDelay(0.5f);
    RecordAll(t, "t");
    Frames(1);
    EXPECT_TRUE(log.empty());
    value = 10.0f; // changed during the delay: the tween starts from here
    // This frame uses up the rest of the delay with nothing left over, so the tween starts and
    // updates at time 0 and shows the value it has just read.
    Frames(1);
    EXPECT_EQ(log, (Log{"t.start", "t.update"}));
    EXPECT_FLOAT_EQ(value, 10.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 15.0f);
}

TEST_F(TweenTest, DelayLeftoverCarriesIntoTheBody) {
    LinearTo(1.0f, 1.0f).SetDelay(0.125f);
    Frames(1);
    // The frame is twice as long as the delay, and the other 0.125 s already plays.
    EXPECT_FLOAT_EQ(value, 0.125f);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensOnly) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    int scaled_calls = 0;
    int unscaled_calls = 0;
    LinearTo(1.0f, 1.0f, &scaled);
    // The flag makes the tween ignore the time scale. Delayed calls ignore it by default, so the
    // second one below has to pass false to be held.
    LinearTo(1.0f, 1.0f, &unscaled).SetUpdate(true);
    tweens.DelayedCall(0.5f, [&] { ++unscaled_calls; });
    tweens.DelayedCall(
        0.5f, [&] { ++scaled_calls; }, false);
    engine.SetTimeScale(0.0f);
    Frames(2);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_EQ(unscaled_calls, 1);
    EXPECT_EQ(scaled_calls, 0);
    // The held tween goes on from 0 and gets only this frame's quarter second, not the time that
    // passed while it was stopped.
    engine.SetTimeScale(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, CallbacksRunInOrderAcrossLoops) {
    auto t = LinearTo(1.0f, 0.5f).SetLoops(2);
    RecordAll(t, "t");
    Frames(1);
    EXPECT_EQ(log, (Log{"t.start", "t.update"}));
    log.clear();
    // The end of loop 1 shows the end value, then loop 2 begins within the same frame.
    Frames(1);
    EXPECT_EQ(log, (Log{"t.update", "t.step", "t.update"}));
    EXPECT_EQ(value, 0.0f);
    log.clear();
    Frames(2);
    // The third frame gives one plain update, the fourth ends the last loop: update, step,
    // complete, kill. Nothing starts after it, so the value stays at 1.
    EXPECT_EQ(log, (Log{"t.update", "t.update", "t.step", "t.complete", "t.kill"}));
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
    // The handle still answers after the tween has been killed.
    EXPECT_EQ(t.CompletedLoops(), 2);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    auto t = FloatTo(5.0f, 0.0f);
    RecordAll(t, "t");
    // Nothing is written when the tween is made; even without a duration it waits for its first
    // update.
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(log, (Log{"t.start", "t.update", "t.step", "t.complete", "t.kill"}));
}

// A loop without length would fit into a frame without limit, so each frame counts exactly one and
// the call returns.
TEST_F(TweenTest, ZeroDurationInfiniteLoopsStepOncePerFrameAndNeverComplete) {
    auto t = FloatTo(5.0f, 0.0f).SetLoops(-1);
    int steps = 0;
    t.OnStepComplete([&] { ++steps; }).OnComplete(Record("complete"));
    Frames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    auto t = LinearTo(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    t.OnComplete(Record("complete"));
    Frames(1000);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    // 1000 frames are 250 seconds, which makes 500 loops of half a second.
    EXPECT_EQ(t.CompletedLoops(), 500);
    EXPECT_TRUE(log.empty());
    // The whole duration of an endless tween is infinite; passing false asks for one loop only.
    EXPECT_TRUE(std::isinf(t.Duration()));
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
}

TEST_F(TweenTest, LoopTypesShapeEveryLoop) {
    struct Case {
        LoopType type;
        int loops;
        // The last entry repeats the one before it: a frame after the end must change nothing.
        // Restart shows 0 and not 1 between loops because the next loop begins in the same frame,
        // and Yoyo with two loops ends back at 0.
        std::vector<float> after_each_frame;
    };
    // 0 -> 1 over half a second, linear, frames of a quarter: two frames per loop.
    const Case cases[] = {
        {LoopType::Restart, 3, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
        {LoopType::Incremental, 3, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops);
        // All cases drive the same float, so it has to be put back before the next tween reads its
        // start.
        value = 0.0f;
        auto t = LinearTo(1.0f, 0.5f).SetLoops(c.loops, c.type);
        std::vector<float> seen;
        for (size_t i = 0; i < c.after_each_frame.size(); ++i) {
            Frames(1);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.after_each_frame);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, FromAndRelativeChooseTheEnds) {
    struct Case {
        const char* name;
        bool relative;
        bool from;
        // The value right after the tween is set up, before any frame. Only From writes at once: 3
        // when absolute, 2 + 3 = 5 when relative.
        float applied_at_once;
        float at_end;
    };
    // The value starts at 2 and the tween is given 3.
    const Case cases[] = {
        {"to", false, false, 2.0f, 3.0f},
        {"relative", true, false, 2.0f, 5.0f},
        {"from", false, true, 3.0f, 2.0f},
        {"relative from", true, true, 5.0f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        value = 2.0f;
        // Set before From, which needs to know whether the 3 is absolute or an offset when it
        // writes the start value.
        auto t = LinearTo(3.0f, 1.0f).SetRelative(c.relative);
        if (c.from) {
            t.From();
        }
        EXPECT_EQ(value, c.applied_at_once);
        Frames(2);
        // Half time of a linear tween is the middle of its two ends, whichever way it runs.
        EXPECT_FLOAT_EQ(value, (c.applied_at_once + c.at_end) / 2.0f);
        Frames(2);
        EXPECT_EQ(value, c.at_end);
    }
}

TEST_F(TweenTest, RelativeEndIsAddedToTheValueAfterTheDelay) {
    value = 1.0f;
    LinearTo(10.0f, 0.25f).SetRelative().SetDelay(0.25f);
    value = 4.0f;
    Frames(2);
    // The first frame ends the delay and reads 4, the second ends the tween at 4 + 10. The 1 from
    // the time of creation plays no part.
    EXPECT_EQ(value, 14.0f);
}

TEST_F(TweenTest, KillFiresOnKillOnceAndCompleteFirstWhenAsked) {
    struct Case {
        bool complete;
        Log expected;
        float value_after;
    };
    const Case cases[] = {
        {false, {"t.kill"}, 2.5f},
        {true, {"t.complete", "t.kill"}, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complete);
        value = 0.0f;
        log.clear();
        auto t = LinearTo(10.0f, 1.0f);
        Frames(1);
        // Attached after the first frame, so the start and update of that frame are not in the
        // log.
        RecordAll(t, "t");
        t.Kill(c.complete);
        // The second call finds the tween dead and must change nothing, neither the value nor the
        // log.
        t.Kill(c.complete);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(value, c.value_after);
        EXPECT_FALSE(t.IsActive());
        Frames(2);
        EXPECT_EQ(value, c.value_after);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfTheLastLoop) {
    struct Case {
        LoopType type;
        int loops;
        float expected;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 1.0f},
        {LoopType::Yoyo, 2, 0.0f},
        {LoopType::Incremental, 3, 3.0f},
    };
    // Completing goes to where the last loop would end, whatever loop is playing: two Yoyo loops
    // end at the start, three Incremental ones at 3 x 1. The loops jumped over give no update or
    // step callbacks.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        value = 0.0f;
        log.clear();
        auto t = LinearTo(1.0f, 1.0f).SetLoops(c.loops, c.type);
        RecordAll(t, "t");
        Frames(1);
        log.clear();
        t.Complete();
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(log, (Log{"t.complete", "t.kill"}));
    }
}

TEST_F(TweenTest, DestroyingTheLinkedObjectKillsWithOnlyOnKill) {
    GameObject& object = engine.CreateObject("linked");
    auto t = LinearTo(1.0f, 1.0f).SetLink(object);
    RecordAll(t, "t");
    Frames(1);
    log.clear();
    float before = value;
    engine.Destroy(object);
    // Three more frames would have ended the tween, so an unchanged value shows that it really
    // stopped.
    Frames(3);
    EXPECT_EQ(log, (Log{"t.kill"}));
    EXPECT_EQ(value, before);
    EXPECT_FALSE(t.IsActive());
}

// A paused tween gets no time, but losing its object must still kill it, or it would stay forever.
TEST_F(TweenTest, PausedTweenWithADeadLinkIsKilledToo) {
    GameObject& object = engine.CreateObject("linked");
    auto t = LinearTo(1.0f, 1.0f).SetLink(object).OnKill(Record("kill"));
    t.Pause();
    engine.Destroy(object);
    Frames(1);
    EXPECT_EQ(log, (Log{"kill"}));
}

TEST_F(TweenTest, WrappedOnCompleteRunsTheOriginalAndTheWrapper) {
    auto t = LinearTo(1.0f, 0.25f).OnComplete(Record("original"));
    // Setting OnComplete replaces the old callback, so code that wants to add to it takes the
    // present one first and calls it from the new one.
    TweenCallback original = t.GetOnComplete();
    t.OnComplete([this, original] {
        original();
        log.push_back("wrapper");
    });
    // Wrapping twice, as separate game systems do.
    TweenCallback wrapped = t.GetOnComplete();
    t.OnComplete([this, wrapped] {
        log.push_back("outer");
        wrapped();
    });
    Frames(1);
    // The last wrapper runs first and calls inwards, so each callback runs once.
    EXPECT_EQ(log, (Log{"outer", "original", "wrapper"}));
}

TEST_F(TweenTest, CallbackReplacedWhileRunningFinishesAndTheReplacementRunsNext) {
    auto t = LinearTo(1.0f, 1.0f);
    // Heap-stored captures: the running callback must not be destroyed or moved under itself.
    std::string first_name(64, 'a');
    std::string second_name(64, 'b');
    // Replaces itself on the first frame, so that frame logs the first name and the two after it
    // the second. The lambda is mutable because setting a callback changes the captured handle.
    t.OnUpdate([this, t, first_name, second_name]() mutable {
        EXPECT_TRUE(static_cast<bool>(t.GetOnUpdate()));
        t.OnUpdate([this, second_name] { log.push_back(second_name); });
        log.push_back(first_name); // still running on its own captures
    });
    Frames(3);
    EXPECT_EQ(log, (Log{first_name, second_name, second_name}));
    t.OnUpdate(nullptr); // the lambda holds a handle to its own tween
}

TEST_F(TweenTest, KillFromInsideItsOwnCallbackFiresOnKillOnce) {
    const char* slots[] = {"start", "update", "step", "complete"};
    for (const char* slot : slots) {
        SCOPED_TRACE(slot);
        log.clear();
        value = 0.0f;
        auto t = LinearTo(1.0f, 0.25f);
        // A weak pointer, because a callback that held the tween itself would make the tween own
        // itself and keep it alive.
        std::weak_ptr<engine::detail::TweenCore> weak = t.Core();
        auto kill = [this, weak, slot] {
            log.push_back(std::string(slot) + "!");
            Tween(weak.lock()).Kill();
        };
        // Records all slots first; the one under test is then overwritten with the callback that
        // kills.
        RecordAll(t, "t");
        std::string name = slot;
        if (name == "start") {
            t.OnStart(kill);
        } else if (name == "update") {
            t.OnUpdate(kill);
        } else if (name == "step") {
            t.OnStepComplete(kill);
        } else {
            t.OnComplete(kill);
        }
        // The tween lasts one frame, so start, update, step and complete all come up in the first
        // one. The second shows that nothing follows the kill.
        Frames(2);
        EXPECT_EQ(std::count(log.begin(), log.end(), "t.kill"), 1);
        EXPECT_EQ(log.back(), "t.kill");
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(tweens.ActiveCount(), 0);
        // A kill from an earlier callback also has to call off the completion that was due in the
        // same frame.
        if (name != "complete") {
            EXPECT_EQ(std::count(log.begin(), log.end(), "t.complete"), 0);
        }
    }
}

TEST_F(TweenTest, KillWithCompleteFromOnUpdateCompletesThenKills) {
    auto t = LinearTo(4.0f, 1.0f);
    std::weak_ptr<engine::detail::TweenCore> weak = t.Core();
    RecordAll(t, "t");
    t.OnUpdate([weak] { Tween(weak.lock()).Kill(true); });
    Frames(1);
    // No step is logged: the kill ends the frame's work on the tween at once. The value is 4, the
    // end, and not the 1 that a quarter of the way would give.
    EXPECT_EQ(log, (Log{"t.start", "t.complete", "t.kill"}));
    EXPECT_EQ(value, 4.0f);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillOtherTweens) {
    float other = 0.0f;
    Tween victim;
    bool created = false;
    std::vector<Tween> spawned;
    // Sized once and not grown later, since the tweens keep pointers to its elements.
    std::vector<float> spawned_values(200, 0.0f);
    LinearTo(1.0f, 1.0f).OnUpdate([&] {
        // Kills and spawns on the first update only; later frames would otherwise add 200 more
        // each.
        if (created) {
            return;
        }
        created = true;
        victim.Kill();
        // Enough to make the manager's storage grow mid-pass.
        for (float& v : spawned_values) {
            spawned.push_back(LinearTo(1.0f, 1.0f, &v).OnStart(Record("spawned.start")));
        }
    });
    victim = LinearTo(1.0f, 1.0f, &other); // after the killer in the list
    Frames(1);
    EXPECT_EQ(other, 0.0f); // killed before its turn this frame
    EXPECT_TRUE(log.empty()) << "created during the tweens stage: starts next frame";
    // The killer and its 200 tweens; the victim is already out of the count.
    EXPECT_EQ(tweens.ActiveCount(), 201);
    Frames(1);
    EXPECT_EQ(log.size(), 200u);
    EXPECT_EQ(spawned_values, std::vector<float>(200, 0.25f));
}

TEST_F(TweenTest, TweenCreatedBeforeTheStageRunsInTheSameFrame) {
    struct Starter : Component {
        TweenManager* tweens = nullptr;
        float* value = nullptr;
        void Update() override {
            if (tweens) {
                // The pointer is copied into the lambdas, so the tween does not depend on the
                // component that made it.
                tweens->To([v = value] { return *v; }, [v = value](float x) { *v = x; }, 1.0f, 1.0f)
                    .SetEase(Ease::Linear);
                // Cleared after use, which keeps later updates from making another tween.
                tweens = nullptr;
            }
        }
    };
    auto& starter = engine.CreateObject("starter").AddComponent<Starter>();
    starter.tweens = &tweens;
    starter.value = &value;
    Frames(1); // Update runs before the tweens stage
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, LateTweensPlayAfterLateUpdateAndNormalOnesBefore) {
    // Records, in LateUpdate, the values both tweens have reached by then.
    struct Watcher : Component {
        const float* normal = nullptr;
        const float* late = nullptr;
        std::vector<std::pair<float, float>> seen;
        void LateUpdate() override { seen.emplace_back(*normal, *late); }
    };
    float late = 0.0f;
    LinearTo(1.0f, 1.0f);
    LinearTo(1.0f, 1.0f, &late).SetUpdate(engine::UpdateType::Late);
    auto& watcher = engine.CreateObject("watcher").AddComponent<Watcher>();
    // Filled in before the first frame, because LateUpdate dereferences both pointers.
    watcher.normal = &value;
    watcher.late = &late;
    Frames(2);
    ASSERT_EQ(watcher.seen.size(), 2u);
    // The watcher runs between the two stages. In the second frame the normal tween has had two
    // steps and the late one only the step of the frame before, and it catches up once the frame
    // is over.
    EXPECT_FLOAT_EQ(watcher.seen[1].first, 0.5f) << "the normal tween has moved before LateUpdate";
    EXPECT_FLOAT_EQ(watcher.seen[1].second, 0.25f) << "the late one only after it";
    EXPECT_FLOAT_EQ(late, 0.5f);
}

TEST_F(TweenTest, PauseStopsTimeAndPlayResumes) {
    auto t = LinearTo(1.0f, 1.0f).SetDelay(0.25f);
    t.Pause();
    // A pause holds the delay as well: these four frames would otherwise have used it up and
    // played most of the tween.
    Frames(4);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    t.Play();
    // One frame for the delay and one for the body.
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Pause();
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Frames(3);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, GotoJumpsSilentlyAndCompletesAtTheEnd) {
    auto t = LinearTo(1.0f, 1.0f).SetLoops(2);
    RecordAll(t, "t");
    // 1.5 s into two loops of one second is the middle of the second loop: one loop done, value
    // 0.5, and 1.5 / 2 = 0.75 of the whole.
    t.Goto(1.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.5f);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.75f);
    EXPECT_TRUE(log.empty());
    t.Goto(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(log, (Log{"t.update"})) << "onStart does not fire for a tween started by Goto";
    log.clear();
    // Reaching the end this way is not silent: the tween completes and, as it kills itself on
    // completion, is gone afterwards.
    t.Goto(2.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(log, (Log{"t.complete", "t.kill"}));
}

TEST_F(TweenTest, RestartReplaysWithoutAnotherOnStart) {
    auto t = LinearTo(1.0f, 0.5f).SetAutoKill(false).SetDelay(0.5f);
    RecordAll(t, "t");
    // Two frames of delay and two of body, so the fourth one completes.
    Frames(4);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive()) << "no autoKill: kept after completing";
    EXPECT_FALSE(t.IsPlaying());
    log.clear();
    t.Restart();
    // The start value is written back by Restart itself, before the delay plays.
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsComplete());
    Frames(1);
    EXPECT_TRUE(log.empty()) << "the delay plays again";
    Frames(3);
    EXPECT_EQ(value, 1.0f);
    // Three updates: at time 0 as the delay runs out, at half time and at the end. There is no
    // start, since that has already fired, and no kill, since the tween is kept.
    EXPECT_EQ(log, (Log{"t.update", "t.update", "t.update", "t.step", "t.complete"}));
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, HandlesStaySafeAfterTheTweenIsGone) {
    // A handle without a tween takes every call, passes itself on through the chain and answers
    // queries with neutral values.
    Tween empty;
    EXPECT_TRUE(empty.IsEmpty());
    empty.SetEase(Ease::Linear).SetDelay(1.0f).OnComplete(Record("x"));
    empty.Kill(true);
    empty.Restart();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(static_cast<bool>(empty.GetOnComplete()));
    EXPECT_EQ(empty.Duration(), 0.0f);

    auto t = LinearTo(1.0f, 0.25f);
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    // The tween has finished and been killed. Settings and commands on its handle are accepted but
    // must not bring it back, so the new callback is not run and the value stays at 1.
    t.SetLoops(3).OnComplete(Record("late")).Restart();
    t.Goto(0.1f);
    t.Complete();
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetAndIdReachOnlyTheirTweens) {
    int a = 0;
    int b = 0;
    float va = 0.0f;
    float vb = 0.0f;
    float vc = 0.0f;
    auto ta = LinearTo(1.0f, 1.0f, &va).SetTarget(&a).SetId(7);
    auto tb = LinearTo(1.0f, 1.0f, &vb).SetTarget(&b).SetId("fade");
    Sequence seq = tweens.CreateSequence();
    auto nested = LinearTo(1.0f, 1.0f, &vc).SetTarget(&a);
    seq.Append(nested).AppendInterval(1.0f);
    seq.OnKill(Record("seq.kill"));
    nested.OnKill(Record("nested.kill"));
    Frames(1);
    EXPECT_TRUE(tweens.IsTweening(&a));
    // Counts the free tween and the one inside the sequence, since the search goes into sequences
    // too.
    EXPECT_EQ(tweens.KillByTarget(&a), 2);
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(tweens.IsTweening(&b));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(nested.IsActive());
    EXPECT_EQ(log, (Log{"nested.kill"})) << "the sequence plays on without it";
    EXPECT_TRUE(seq.IsActive());
    // A null target matches nothing, although the sequence here was given no target.
    EXPECT_EQ(tweens.KillByTarget(nullptr), 0);
    // The tween with this id was already killed through its target.
    EXPECT_EQ(tweens.KillById(7), 0);
    // The second argument completes before killing, hence the value of 1.
    EXPECT_EQ(tweens.KillById("fade", true), 1);
    EXPECT_EQ(vb, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(vc, 0.25f) << "a killed child is no longer played";
    tweens.KillAll();
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // The nested tween was killed earlier and is not reported again when its sequence goes.
    EXPECT_EQ(log, (Log{"nested.kill", "seq.kill"}));
}

TEST_F(TweenTest, CapacityIsAHintNotALimit) {
    // Far below the 50 tweens made next; all of them must still be stored and play to the end.
    tweens.SetCapacity(2, 1);
    std::vector<float> values(50, 0.0f);
    for (auto& v : values) {
        LinearTo(1.0f, 0.5f, &v);
    }
    EXPECT_EQ(tweens.ActiveCount(), 50);
    Frames(2);
    for (float v : values) {
        EXPECT_EQ(v, 1.0f);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, BadValuesAreLoggedAndReplaced) {
    // Three bad settings, one message for each. The negative duration becomes 0, and the bad delay
    // does not hold the tween back, so the first frame reaches the end.
    auto t = FloatTo(1.0f, -2.0f).SetDelay(std::nanf("")).SetLoops(-5);
    EXPECT_EQ(t.Duration(), 0.0f);
    EXPECT_EQ(warnings.size(), 3u);
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    // An empty getter leaves nothing to tween, so the result is a handle to no live tween and one
    // more message.
    auto broken = tweens.To(
        std::function<float()>(), [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(warnings.size(), 4u);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOthersCarryOn) {
    // The exception stops only the callback that threw it: the tween still plays and completes in
    // this same frame.
    LinearTo(1.0f, 0.25f).OnStart([] { throw std::runtime_error("boom"); }).OnComplete(Record("complete"));
    Frames(1);
    EXPECT_EQ(log, (Log{"complete"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("boom"), std::string::npos);
}

TEST_F(TweenTest, RotationTweensSlerpAndEulerTweensTakeTheShortWay) {
    Quaternion q = Quaternion::Identity();
    tweens.ToRotation([&] { return q; }, [&](Quaternion r) { q = r; }, Quaternion::Euler({0, 0, 90}), 1.0f)
        .SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(q.EulerAngles().z, 45.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(q.EulerAngles().z, 90.0f, 1e-3f);

    // 350 -> 10 goes through 0, not back round through 180.
    q = Quaternion::Euler({0, 0, 350});
    tweens.ToEuler([&] { return q; }, [&](Quaternion r) { q = r; }, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    // The angle may read just above 0 or just below 360. Adding 180, taking the remainder and
    // subtracting 180 brings both close to 0: 359.9999 becomes 539.9999, then 179.9999, then
    // -0.0001.
    EXPECT_NEAR(std::fmod(q.EulerAngles().z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(q.EulerAngles().z, 10.0f, 1e-3f);

    // A relative full turn is a full turn.
    q = Quaternion::Identity();
    tweens.ToEuler([&] { return q; }, [&](Quaternion r) { q = r; }, {0, 0, 360}, 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear);
    // Taken the short way, 360 degrees would be no turn at all. A relative tween keeps the given
    // angles, so each quarter adds 90.
    Frames(1);
    EXPECT_NEAR(q.EulerAngles().z, 90.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(q.EulerAngles().z, 180.0f, 1e-3f);
}

TEST_F(TweenTest, IncrementalRotationKeepsTurning) {
    Quaternion q = Quaternion::Identity();
    tweens.ToRotation([&] { return q; }, [&](Quaternion r) { q = r; }, Quaternion::Euler({0, 0, 60}), 0.5f)
        .SetLoops(3, LoopType::Incremental);
    // Six frames are three loops of half a second, and each goes on from the last one's end: 3 x
    // 60 degrees. The default ease does not matter at the end of a loop.
    Frames(6);
    EXPECT_NEAR(q.EulerAngles().z, 180.0f, 1e-2f);
}

TEST_F(TweenTest, EngineTeardownFiresNoCallbacks) {
    Log teardown;
    struct Killer : Component {
        // Asks, while the engine is being torn down, for every tween to be completed and killed.
        // Even that must run no callback.
        void OnDestroy() override { GetEngine().Tweens().KillAll(true); }
    };
    {
        Engine local;
        local.Log().SetEcho(false);
        GameObject& object = local.CreateObject("o");
        object.AddComponent<Killer>();
        // Makes a callback that logs one word. It refers to the log outside the block, which
        // outlives the engine.
        auto record = [&teardown](const char* what) { return [&teardown, what] { teardown.push_back(what); }; };
        local.Tweens()
            .To([] { return 0.0f; }, [](float) {}, 1.0f, 5.0f)
            .SetLink(object)
            .OnComplete(record("complete"))
            .OnKill(record("kill"));
        local.Tweens().DelayedCall(1.0f, record("delayed"));
        local.Tick(TWEEN_FRAME);
    }
    EXPECT_TRUE(teardown.empty());
}

// Adds callbacks that log the engine's time, so a test sees when something happened on the
// timeline as well as in which order.
class SequenceTest : public TweenTest {
protected:
    // Logs "<name>.start@<time>" and "<name>.complete@<time>".
    Tweener<float> Timed(const std::string& name, float duration, float* target) {
        auto t = LinearTo(1.0f, duration, target);
        t.OnStart([this, name] { log.push_back(name + ".start@" + Now()); });
        t.OnComplete([this, name] { log.push_back(name + ".complete@" + Now()); });
        return t;
    }
    TweenCallback Stamp(const std::string& name) {
        // The time is read when the callback runs, not when it is made.
        return [this, name] { log.push_back(name + "@" + Now()); };
    }
    std::string Now() const {
        char text[16];
        // Two decimals show quarter seconds without rounding, as in "0.25".
        std::snprintf(text, sizeof text, "%.2f", engine.Time().time);
        return text;
    }
};

TEST_F(SequenceTest, PlacesAppendJoinInsertIntervalAndCallbacks) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence seq = tweens.CreateSequence();
    seq.Append(Timed("a", 1.0f, &a))         // 0.0 .. 1.0
        .Join(Timed("b", 0.5f, &b))          // 0.0 .. 0.5
        .AppendInterval(0.5f)                // .. 1.5
        .AppendCallback(Stamp("cb"))         // 1.5
        .Insert(0.25f, Timed("c", 0.5f, &c)) // 0.25 .. 0.75
        .Append(Timed("d", 0.5f, &d))        // 1.5 .. 2.0
        .InsertCallback(0.5f, Stamp("mid"))  // 0.5
        .PrependInterval(0.5f);              // everything 0.5 later
    seq.OnComplete(Stamp("seq.complete"));
    // 1.0 + 0.5 + 0.5 from the appended parts and 0.5 put in front. Inserted tweens that end
    // earlier add nothing, and an append goes to the end of the timeline even when the last call
    // was an insert.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Frames(10);
    // All times include the half second put in front: c, inserted at 0.25, starts at 0.75. Where
    // several events fall into one frame, each still has its own place in the order.
    EXPECT_EQ(log,
              (Log{"a.start@0.50", "b.start@0.50", "c.start@0.75", "b.complete@1.00", "mid@1.00", "c.complete@1.25",
                   "a.complete@1.50", "cb@2.00", "d.start@2.00", "d.complete@2.50", "seq.complete@2.50"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ChildrenFollowTheTimelineAndOwnershipMoves) {
    float a = 0, b = 0;
    Sequence seq = tweens.CreateSequence();
    auto ta = LinearTo(1.0f, 1.0f, &a);
    auto tb = LinearTo(1.0f, 1.0f, &b);
    // Prepending moves what is already there, so a goes from 0..1 to 1..2.
    seq.Append(ta).Prepend(tb); // b 0..1, a 1..2
    EXPECT_EQ(tweens.ActiveCount(), 1) << "children belong to the sequence";
    Frames(2);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(a, 0.0f) << "a has not started: its start value is not even read";
    // Six frames in all are 1.5 s: b is done and a is half way.
    Frames(4);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // The call leaves a warning and changes nothing, so a still ends at 2.0 s.
    ta.Pause(); // ignored: the sequence drives it
    Frames(2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(warnings.empty());
}

TEST_F(SequenceTest, TweensChainOnTheSameValue) {
    Sequence seq = tweens.CreateSequence();
    // The second tween reads its start when its turn comes and finds 10 there, not the value from
    // when it was made. The second loop gives the same numbers as the first.
    seq.Append(LinearTo(10.0f, 0.5f)).Append(LinearTo(0.0f, 0.5f)).SetLoops(2);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<float>{5.0f, 10.0f, 5.0f, 0.0f, 5.0f, 10.0f, 5.0f, 0.0f}));
}

TEST_F(SequenceTest, InfiniteLoopsKeepPlayingAndCallingBack) {
    int callbacks = 0;
    int steps = 0;
    int child_completes = 0;
    Sequence seq = tweens.CreateSequence();
    seq.Append(LinearTo(1.0f, 0.5f).OnComplete([&] { ++child_completes; }))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(-1)
        .OnStepComplete([&] { ++steps; })
        .OnComplete(Record("complete"));
    // 401 frames are 100.25 s: 200 loops of half a second and half of the next. The child
    // completes once in every loop, while the sequence as a whole does not complete.
    Frames(401);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_TRUE(seq.IsPlaying());
    EXPECT_EQ(seq.CompletedLoops(), 200);
    EXPECT_EQ(callbacks, 200);
    EXPECT_EQ(steps, 200);
    EXPECT_EQ(child_completes, 200);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackAndCallbacksFireEachWay) {
    Sequence seq = tweens.CreateSequence();
    seq.AppendCallback(Stamp("first")).Append(LinearTo(1.0f, 0.5f)).AppendCallback(Stamp("last"));
    seq.SetLoops(2, LoopType::Yoyo);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
    // The callback at the far end lies on the turning point and fires once there, not once for
    // each direction. The one at the start fires at the first frame and again when the way back
    // ends.
    EXPECT_EQ(log, (Log{"first@0.25", "last@0.50", "first@1.00"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndDelaysKeepTheirSlots) {
    float a = 0, b = 0;
    Sequence inner = tweens.CreateSequence();
    inner.Append(LinearTo(1.0f, 0.5f, &a)).SetLoops(2, LoopType::Yoyo);
    Sequence outer = tweens.CreateSequence();
    outer.Append(inner).Append(LinearTo(1.0f, 0.5f, &b).SetDelay(0.25f));
    // The inner sequence counts with both its loops, 2 x 0.5, and the second tween with its delay,
    // 0.25 + 0.5.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
    Frames(2);
    EXPECT_EQ(a, 1.0f);
    Frames(2);
    EXPECT_EQ(a, 0.0f);
    // At 1.25 s the delay has just run out, so b is still at its start; two more frames finish it.
    Frames(1);
    EXPECT_EQ(b, 0.0f) << "still in b's delay";
    Frames(2);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildren) {
    float a = 0;
    Sequence seq = tweens.CreateSequence();
    auto child = LinearTo(1.0f, 1.0f, &a);
    seq.Append(child);
    RecordAll(seq, "seq");
    RecordAll(child, "child");
    Frames(1);
    log.clear();
    seq.Kill(true);
    EXPECT_EQ(a, 1.0f);
    // Completing takes the child's value to its end without running the child's own complete
    // callback. The children are killed before the sequence reports its own kill.
    EXPECT_EQ(log, (Log{"seq.complete", "child.kill", "seq.kill"}));
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, DestroyedLinkOfAChildKillsOnlyThatChild) {
    float a = 0, b = 0;
    GameObject& object = engine.CreateObject("o");
    Sequence seq = tweens.CreateSequence();
    // The link belongs to the child alone. After the object is gone, the sequence goes on with b
    // for its remaining three frames.
    seq.Join(LinearTo(1.0f, 1.0f, &a).SetLink(object).OnKill(Record("a.kill")));
    seq.Join(LinearTo(1.0f, 1.0f, &b));
    Frames(1);
    engine.Destroy(object);
    Frames(3);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(log, (Log{"a.kill"}));
}

TEST_F(SequenceTest, AddingAfterStartOrAddingAPlayingTweenIsRefused) {
    auto playing = LinearTo(1.0f, 1.0f);
    Sequence seq = tweens.CreateSequence();
    seq.AppendInterval(1.0f);
    Frames(1);
    // Earlier messages are set aside, so that only the refusals below are counted.
    size_t before = warnings.size();
    seq.Append(LinearTo(1.0f, 1.0f));
    Sequence other = tweens.CreateSequence();
    other.Append(playing);
    other.Append(other);
    other.Append(Tween());
    // One message for each refusal: a sequence that has started, a tween that is already playing,
    // a sequence added to itself and an empty handle. None of them changes a duration.
    EXPECT_EQ(warnings.size(), before + 4);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
}

TEST_F(SequenceTest, CallbacksMayControlTheirOwnSequence) {
    Sequence seq = tweens.CreateSequence();
    int laps = 0;
    std::weak_ptr<engine::detail::TweenCore> weak = seq.Core();
    // The callback sits at the very end of the timeline, so the restart has to win over the
    // completion due in the same frame. It does so on laps one and two, and the third lap
    // completes.
    seq.Append(LinearTo(1.0f, 0.5f)).AppendCallback([&laps, weak] {
        if (++laps < 3) {
            Tween(weak.lock()).Restart();
        }
    });
    seq.OnComplete(Record("complete"));
    // Three laps of two frames need six; the rest show that no further lap begins.
    Frames(12);
    EXPECT_EQ(laps, 3);
    EXPECT_EQ(log, (Log{"complete"}));
    EXPECT_EQ(value, 1.0f);
}

TEST_F(SequenceTest, GotoMovesTheChildrenBothWaysWithoutCallbacks) {
    float a = 0, b = 0;
    Sequence seq = tweens.CreateSequence();
    auto ta = LinearTo(1.0f, 1.0f, &a);
    auto tb = LinearTo(1.0f, 1.0f, &b);
    RecordAll(ta, "a");
    RecordAll(tb, "b");
    seq.Append(ta).AppendCallback(Record("cb")).Append(tb);
    // Passes the end of a, the callback and half of b in one jump, and logs none of it.
    seq.Goto(1.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // Going back puts b at its start value again and a in the middle.
    seq.Goto(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_FLOAT_EQ(a, 0.75f);
    // Like a tween started by Goto, the child gives no start callback when it plays on.
    EXPECT_EQ(log, (Log{"a.update"}));
}

TEST_F(SequenceTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    auto call = tweens.DelayedCall(0.5f, [&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 0);
    // Two frames make up the delay; the frames after them show that the call does not repeat.
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.IsActive());
}

// Adds one object whose transform the shortcuts drive. The engine belongs to the base fixture, so
// it exists before these members are set up.
class ShortcutTest : public TweenTest {
protected:
    GameObject& object = engine.CreateObject("o");
    engine::Transform& transform = object.GetTransform();
};

void ExpectClose(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(ShortcutTest, MovesScalesAndRotationsReachTheirEnds) {
    GameObject& child = engine.CreateObject("child", &object);
    transform.SetLocalPosition({10, 0, 0});
    child.GetTransform().SetLocalPosition({1, 2, 3});
    // The parent's tweens first: the child's world move then lands against the parent's final state.
    engine::DoScale(transform, 2.0f, 1.0f);
    engine::DoLocalRotate(transform, {0, 0, 90}, 1.0f);
    engine::DoLocalMove(transform, {4, 0, 0}, 1.0f);
    engine::DoMove(child.GetTransform(), {0, 0, 0}, 1.0f);
    Frames(2);
    // Only bounds are checked here, because the shortcuts use the default ease and not a linear
    // one.
    EXPECT_GT(transform.LocalScale().x, 1.0f);
    EXPECT_LT(transform.LocalScale().x, 2.0f);
    Frames(2);
    EXPECT_EQ(transform.LocalScale(), (Vector3{2, 2, 2}));
    ExpectClose(transform.LocalEulerAngles(), {0, 0, 90}, 1e-3f);
    EXPECT_EQ(transform.LocalPosition(), (Vector3{4, 0, 0}));
    ExpectClose(child.GetTransform().Position(), {0, 0, 0});
    // Turning (-4, 0, 0) back by 90 degrees gives (0, 4, 0), and halving it for the parent's scale
    // gives (0, 2, 0).
    ExpectClose(child.GetTransform().LocalPosition(), {0, 2, 0}); // (-4, 0, 0) seen from the turned, doubled parent
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Both tweens run on one transform at once. Each must write only its own axis, or it would
// overwrite what the other has just done.
TEST_F(ShortcutTest, MoveXChangesOnlyX) {
    transform.SetPosition({1, 2, 3});
    engine::DoMoveX(transform, 5.0f, 0.5f);
    engine::DoLocalMoveY(transform, 7.0f, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(transform.Position().z, 3.0f);
    Frames(1);
    EXPECT_EQ(transform.Position(), (Vector3{5, 7, 3}));
}

TEST_F(ShortcutTest, TweensTargetTheirObject) {
    engine::DoMove(transform, {1, 1, 1}, 1.0f);
    engine::DoScale(transform, 3.0f, 1.0f);
    EXPECT_TRUE(tweens.IsTweening(&object));
    // The shortcuts set the object as target, not the transform, so both tweens are found through
    // it.
    EXPECT_EQ(tweens.KillByTarget(&object), 2);
    EXPECT_FALSE(tweens.IsTweening(&object));
}

TEST_F(ShortcutTest, TweenOutlivingItsObjectTouchesNothing) {
    engine::DoMove(transform, {5, 5, 5}, 1.0f).OnComplete(Record("complete"));
    Frames(1);
    // The shortcut does not link its tween to the object, so the tween lives on and completes, but
    // its writes must not reach the freed transform.
    engine.Destroy(object);
    Frames(4); // the object's memory is gone after the first of these
    EXPECT_EQ(log, (Log{"complete"}));
}

TEST_F(ShortcutTest, PunchSwingsAndSettlesBackExactly) {
    transform.SetLocalScale({1, 1, 1});
    auto punch = engine::DoPunchScale(transform, {0.5f, 0.5f, 0}, 1.0f, 2, 0.0f);
    Frames(1); // sin(pi * 2 * 0.25) = 1, damped by 0.75
    // Half a unit of punch, damped to 0.375, on top of the scale of 1.
    ExpectClose(transform.LocalScale(), {1.375f, 1.375f, 1});
    Frames(2); // in the backward swing: elasticity 0 keeps it at the start
    // At three quarters of the time the sine is -1; with any elasticity the scale would be below 1
    // here.
    ExpectClose(transform.LocalScale(), {1, 1, 1});
    Frames(1);
    EXPECT_EQ(transform.LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(ShortcutTest, ShakeIsDeterministicBoundedAndEndsWhereItStarted) {
    auto run = [this] {
        // Both runs start from the same place, so any difference between the paths would come from
        // the shake itself.
        transform.SetLocalPosition({3, 4, 5});
        engine::DoShakePosition(transform, 1.0f, 2.0f, 8);
        std::vector<Vector3> path;
        for (int i = 0; i < 20; ++i) {
            engine.Tick(0.05);
            path.push_back(transform.LocalPosition());
        }
        return path;
    };
    std::vector<Vector3> first = run();
    std::vector<Vector3> second = run();
    EXPECT_EQ(first, second);
    float farthest = 0.0f;
    for (const Vector3& p : first) {
        // The shake stays in the x and y plane.
        EXPECT_EQ(p.z, 5.0f);
        farthest = std::max(farthest, Vector3::Distance(p, {3, 4, 5}));
    }
    // The strength of 2 is the limit for the distance. The lower bound below makes sure that the
    // shake does move the object.
    EXPECT_LE(farthest, 2.0f);
    EXPECT_GT(farthest, 1.0f);
    EXPECT_EQ(first.back(), (Vector3{3, 4, 5}));
}

} // namespace
