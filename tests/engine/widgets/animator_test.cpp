/*
 * Checks how an animator plays the states of its controller: starting them, moving their clock,
 * layers, parameters and refusals. The fixture gives each test one animator with the states idle,
 * attack and die, and the tests run frames and read the state back. A frame here is 0.25 seconds,
 * and progress is measured as a share of the state's length, so one frame moves attack (0.5
 * seconds) by 0.5 and die (2 seconds) by 0.125.
 */
#include "engine/widgets/animator.h"
#include "engine/widgets/animator_controller.h"
#include "engine/widgets/widget_test.h"

#include <bit>
#include <cstdint>
#include <memory>

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorUpdateMode;

// idle is added first and therefore becomes the default, which plays without a call to Play.
std::shared_ptr<AnimatorController> MakeController() {
    auto controller = std::make_shared<AnimatorController>("hero");
    controller->AddState("idle", 1.0f, true);
    controller->AddState("attack", 0.5f, false);
    controller->AddState("die", 2.0f, false);
    return controller;
}

class AnimatorTest : public widget_test::WidgetTest {
protected:
    // Made while the fixture is constructed; the controller follows in SetUp, before the test body
    // runs.
    Animator& animator = Make("hero").AddComponent<Animator>();
    void SetUp() override { animator.SetController(MakeController()); }
    float Normalized(int layer = 0) const { return animator.GetCurrentAnimatorStateInfo(layer).normalized_time; }
};

// A repeated name, an empty name and a negative length are refused. The first state accepted
// becomes the default, and asking for an unknown one returns false.
TEST(AnimatorControllerTest, RefusesBadStatesAndPicksADefault) {
    AnimatorController controller;
    EXPECT_EQ(controller.DefaultState(), nullptr);
    EXPECT_TRUE(controller.AddState("walk", 0.8f, true));
    EXPECT_FALSE(controller.AddState("walk", 1.0f, false));
    EXPECT_FALSE(controller.AddState("", 1.0f, false));
    EXPECT_FALSE(controller.AddState("neg", -1.0f, false));
    EXPECT_TRUE(controller.AddState("run", 0.4f, true));
    EXPECT_EQ(controller.DefaultState()->name, "walk");
    EXPECT_FALSE(controller.SetDefaultState("fly"));
    EXPECT_TRUE(controller.SetDefaultState("run"));
    EXPECT_EQ(controller.DefaultState()->name, "run");
}

// Six frames are 1.5 seconds of a state 1 second long, so the value is 1.5: it keeps counting and
// does not wrap back to 0.
TEST_F(AnimatorTest, LoopingStateCountsLoopsPastOne) {
    auto info = animator.GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.name, "idle");
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_FLOAT_EQ(info.normalized_time, 0.0f);
    Frames(6);
    EXPECT_FLOAT_EQ(Normalized(), 1.5f);
}

TEST_F(AnimatorTest, NonLoopingStateStopsAtOne) {
    ASSERT_TRUE(animator.Play("attack"));
    Frames(1);
    EXPECT_FLOAT_EQ(Normalized(), 0.5f);
    // Four frames in all are 1 second, twice the state's length, yet the value stops at 1.
    Frames(3);
    EXPECT_FLOAT_EQ(Normalized(), 1.0f);
    // Playing from a point of the state starts there.
    animator.Play("die", 0, 0.5f);
    EXPECT_FLOAT_EQ(Normalized(), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Normalized(), 0.625f);
}

// A refused Play must leave the running state as it was, both its name and its progress.
TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsTheOldOne) {
    animator.Play("attack");
    Frames(1);
    EXPECT_FALSE(animator.Play("dance"));
    // An ASSERT, since warnings[0] is read next.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("dance"), std::string::npos);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "attack");
    EXPECT_FLOAT_EQ(Normalized(), 0.5f) << "the old state keeps its time too";
    // The state exists, but the layer 99 does not.
    EXPECT_FALSE(animator.Play("attack", 99));
    EXPECT_FALSE(animator.HasState("dance"));
    EXPECT_TRUE(animator.HasState("die"));
}

TEST_F(AnimatorTest, SpeedUpdateModeAndEnabledDriveTheClock) {
    struct Case {
        const char* what;
        float speed;
        AnimatorUpdateMode mode;
        float time_scale;
        bool enabled;
        // In seconds, not as a share of the state's length.
        float after_one_frame;
    };
    const Case cases[] = {
        {"normal", 1, AnimatorUpdateMode::Normal, 1, true, 0.25f},
        {"double speed", 2, AnimatorUpdateMode::Normal, 1, true, 0.5f},
        {"half time scale", 1, AnimatorUpdateMode::Normal, 0.5f, true, 0.125f},
        {"paused game", 1, AnimatorUpdateMode::Normal, 0, true, 0.0f},
        {"unscaled in a paused game", 1, AnimatorUpdateMode::UnscaledTime, 0, true, 0.25f},
        {"fixed steps", 1, AnimatorUpdateMode::AnimatePhysics, 1, true, 0.25f},
        {"disabled", 1, AnimatorUpdateMode::Normal, 1, false, 0.0f},
    };
    // Each case sets all four settings and plays die from its start, so nothing carries over from
    // the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        animator.SetSpeed(c.speed);
        animator.SetUpdateMode(c.mode);
        animator.SetEnabled(c.enabled);
        engine.SetTimeScale(c.time_scale);
        animator.Play("die");
        Frames(1);
        // die lasts 2 seconds, so the share times 2 gives seconds. At half time scale one frame is
        // 0.125 seconds, a share of 0.0625.
        EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalized_time * 2.0f, c.after_one_frame, 1e-4f);
    }
}

// An unused layer reports an empty name. After one frame attack on layer 1 is at 0.25 / 0.5 = 0.5,
// while idle on layer 0 is at 0.25 and was not disturbed.
TEST_F(AnimatorTest, LayersStartEmptyAndPlayOnTheirOwn) {
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(1).name, "");
    ASSERT_TRUE(animator.Play("attack", 1));
    Frames(1);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(1).name, "attack");
    EXPECT_FLOAT_EQ(Normalized(1), 0.5f);
    EXPECT_FLOAT_EQ(Normalized(0), 0.25f);
    EXPECT_FALSE(animator.IsInTransition(1));
}

// Resetting a trigger clears its flag but not its count, which still tells how often it was set.
// Names that were never set read as false or 0.
TEST_F(AnimatorTest, ParametersAreKeptAsSet) {
    animator.SetTrigger("hit");
    animator.SetTrigger("hit");
    animator.SetBool("running", true);
    animator.SetFloat("speed", 2.5f);
    animator.SetInteger("combo", 3);
    EXPECT_TRUE(animator.IsTriggerSet("hit"));
    EXPECT_EQ(animator.TriggerCount("hit"), 2);
    animator.ResetTrigger("hit");
    EXPECT_FALSE(animator.IsTriggerSet("hit"));
    EXPECT_EQ(animator.TriggerCount("hit"), 2);
    EXPECT_TRUE(animator.GetBool("running"));
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 2.5f);
    EXPECT_EQ(animator.GetInteger("combo"), 3);
    EXPECT_FALSE(animator.GetBool("never set"));
    EXPECT_EQ(animator.GetInteger("never set"), 0);
}

TEST_F(AnimatorTest, StateHashIsAStableHashOfTheName) {
    // A fixed value, so any change to the hash shows up here. The constant is too large for a
    // signed 32-bit number, and the cast keeps its bits as they are.
    EXPECT_EQ(Animator::StringToHash("a"), std::bit_cast<int32_t>(0xE40C292Cu));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().hash, Animator::StringToHash("idle"));
    EXPECT_NE(Animator::StringToHash("idle"), Animator::StringToHash("attack"));
}

// Play is refused with one warning, and running a frame without a controller leaves the state
// empty.
TEST_F(AnimatorTest, WithoutControllerNothingPlays) {
    auto& bare = Make("bare").AddComponent<Animator>();
    EXPECT_FALSE(bare.Play("idle"));
    EXPECT_EQ(warnings.size(), 1u);
    Frames(1);
    EXPECT_EQ(bare.GetCurrentAnimatorStateInfo().name, "");
}

} // namespace
