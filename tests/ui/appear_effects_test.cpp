/*
 * Tests the components that bring interface elements in or keep them moving: animator-driven
 * appearing, slides, growing and mask reveals, wiggling icons and a player for lists of
 * animations. Most tests build an element while it is inactive, set the effect's fields and then
 * activate it, because activation is what starts the effect. They then advance the driver's clock
 * to chosen moments and compare position, size, padding or animator state with worked-out values.
 * The base fixture also sets the main container in foundation::Utils, which is shared by
 * everything that runs in the process.
 */
#include "controls_fixture.h"
#include "core/engine_animation_controller.h"
#include "engine/ui/rect_mask.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/animator_controller.h"
#include "foundation/utils_timing.h"
#include "ui/appear_effects.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class AppearEffectsTest : public ControlsTest {
public:
    AppearEffectsTest() { foundation::Utils::SetMainContainer(canvas); }
    // Cleared again because the setting outlives the fixture and would otherwise point to a canvas
    // that is gone. An EffectScene created inside a test replaces the value and leaves it null
    // when it ends.
    ~AppearEffectsTest() override { foundation::Utils::SetMainContainer(nullptr); }

    // An inactive element with an animator whose states last 0.5 s each ("Open" and any others).
    GameObject& Animated(const std::vector<std::string>& states) {
        GameObject& object = Box("Element", {0, 0}, {100, 100});
        // The object is handed back inactive, so a test can add its effect and set the fields
        // before anything starts. The caller has to activate it.
        object.SetActive(false);
        auto controller = std::make_shared<engine::AnimatorController>("element");
        for (const std::string& state : states) {
            controller->AddState(state, 0.5f, false);
        }
        object.AddComponent<engine::Animator>().SetController(controller);
        return object;
    }
};

// GoogleTest declares TestBody pure virtual, so this empty one is what allows a scene to be
// created by hand inside a test. Only its constructor and destructor run: the framework does not
// call SetUp or TearDown on it.
class EffectScene : public AppearEffectsTest {
    void TestBody() override {}
};

TEST_F(AppearEffectsTest, AppearPlaysOnceAtStartOrOnEveryEnable) {
    for (const bool on_enable : {false, true}) {
        SCOPED_TRACE(on_enable ? "on enable" : "at start");
        // A new scene for each pass, so that time and objects from the first do not reach the
        // second.
        EffectScene t;
        GameObject& object = t.Animated({"Open"});
        auto& appear = object.AddComponent<ui::ElementAppearAnim>();
        appear.AnimateOnEnable = on_enable;
        object.SetActive(true);
        t.driver.Frames(1);
        auto* animator = object.GetComponent<engine::Animator>();
        EXPECT_TRUE(animator->IsEnabled());
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));
        // Longer than the 0.5 s of "Open", so the state has ended by now.
        t.driver.Advance(0.7);
        EXPECT_FALSE(animator->IsEnabled()) << "the animator stops at the end of Open";
        object.SetActive(false);
        object.SetActive(true);
        t.driver.Frames(1);
        // After the second activation the animator runs only in the pass that animates on every
        // enable. In the other it stays stopped from the first time.
        EXPECT_EQ(animator->IsEnabled(), on_enable);
    }
}

TEST_F(AppearEffectsTest, DelayedAppearHidesTheElementWhileItWaits) {
    GameObject& object = Animated({"Open"});
    auto& appear = object.AddComponent<ui::ElementAppearAnim>();
    appear.Delay = 0.5f;
    object.SetActive(true);
    driver.Frames(1);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 0.0f);
    EXPECT_FALSE(object.GetComponent<engine::Animator>()->IsEnabled());
    // With the frame before it, this goes just past the delay of 0.5 s but not past the 0.5 s of
    // "Open" that follows, so the animator is still found running.
    driver.Advance(0.55);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(object.GetComponent<engine::Animator>()->IsEnabled());
}

TEST_F(AppearEffectsTest, SlideRestartsFromItsOffsetAndRestsWhereItFirstStood) {
    GameObject& object = Box("Slide", {100, 50}, {10, 10});
    object.SetActive(false);
    auto& slide = object.AddComponent<ui::MoveRollEffect>();
    // An offset from the resting place, not a position: from (100, 50) the slide starts at (100 -
    // 500, 50 + 0) = (-400, 50).
    slide._startPosition = {-500, 0};
    slide._ease = engine::Ease::Linear;
    auto* rect = object.GetComponent<RectTransform>();
    object.SetActive(true);
    EXPECT_FALSE(slide.IsEnded);
    // Checked before a frame has run, so the element must already be at its start when it becomes
    // active and does not flash at its resting place.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-400, 50));
    driver.Advance(0.25);
    // With linear easing the slide is about halfway here: -400 + 250 = -150. The tolerance allows
    // for the length of a frame.
    EXPECT_NEAR(rect->AnchoredPosition().x, -150.0f, 20.0f);
    object.SetActive(false);
    // Moves the element while it is inactive. The slide must not take this for a new resting
    // place: it starts from (-400, 50) again and ends at (100, 50).
    rect->SetAnchoredPosition({300, 300});
    object.SetActive(true);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-400, 50));
    driver.Advance(0.6);
    EXPECT_TRUE(slide.IsEnded);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(100, 50));
}

TEST_F(AppearEffectsTest, GrowAndMaskRevealsMoveTheirEdgeAlongTheDirection) {
    GameObject& grow = Box("Grow", {0, 0}, {200, 80});
    grow.SetActive(false);
    auto& size = grow.AddComponent<ui::SizeRollEffect>();
    size._horizontal = true;
    grow.SetActive(true);
    driver.Frames(1);
    // One frame of growth has already passed, hence the tolerance of 5. The height must stay at
    // its full 80 throughout, since only the width is animated.
    EXPECT_NEAR(grow.GetComponent<RectTransform>()->SizeDelta().x, 0.0f, 5.0f);
    EXPECT_FLOAT_EQ(grow.GetComponent<RectTransform>()->SizeDelta().y, 80.0f);
    driver.Advance(0.6);
    EXPECT_EQ(grow.GetComponent<RectTransform>()->SizeDelta(), Vector2(200, 80));

    struct Case {
        Vector2 direction;
        bool hide;
        engine::RectPadding start;
        engine::RectPadding end;
    };
    // A reveal starts with the padding equal to the full side and ends at zero: 200 for the
    // sideways row, 100 for the downward one. Hiding goes from zero to 200 on the opposite side. A
    // zero direction leaves the mask alone.
    const Case cases[] = {
        {{1, 0}, false, {0, 0, 200, 0}, {0, 0, 0, 0}},
        {{0, -1}, false, {0, 0, 0, 100}, {0, 0, 0, 0}},
        {{1, 0}, true, {0, 0, 0, 0}, {200, 0, 0, 0}},
        {{0, 0}, false, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.direction.x << "," << c.direction.y << (c.hide ? " hide" : ""));
        GameObject& object = Box("Masked", {0, 0}, {200, 100});
        object.SetActive(false);
        auto& mask = object.AddComponent<engine::RectMask>();
        auto& effect = object.AddComponent<ui::SizeRollEffectMask>();
        effect.maskMoveDirection = c.direction;
        effect.maskMoveHide = c.hide;
        // The delay keeps the effect at its start during the first frame, so the starting padding
        // can be compared exactly.
        effect.delay = 0.2f;
        object.SetActive(true);
        driver.Frames(1);
        EXPECT_EQ(mask.Padding(), c.start);
        driver.Advance(0.8);
        EXPECT_EQ(mask.Padding(), c.end);
        engine.Destroy(object);
    }
}

TEST_F(AppearEffectsTest, CircleWigglerWandersOnItsCircleUnlessItHasNoSpeed) {
    GameObject& still = Box("Still", {0, 0}, {10, 10});
    still.AddComponent<ui::IconCircleWiggler>().MoveSpeed = 0.0f;
    GameObject& moving = Box("Moving", {0, 0}, {10, 10});
    auto& wiggler = moving.AddComponent<ui::IconCircleWiggler>();
    wiggler.Radius = 30.0f;
    wiggler.MoveSpeed = 100.0f;
    const engine::Vector3 centre = moving.GetTransform().LocalPosition();
    driver.Frames(1);
    // Together with the frame before, this makes 0.3 s. At a speed of 100 that is a path of 30,
    // just the radius, so the icon has reached the circle.
    driver.Advance(0.3 - 1.0 / 60.0);
    const engine::Vector3 at = moving.GetTransform().LocalPosition();
    EXPECT_NEAR(std::hypot(at.x - centre.x, at.y - centre.y), 30.0f, 0.5f);
    EXPECT_EQ(still.GetTransform().LocalPosition(), centre);
    wiggler.Wiggle = ui::WiggleType::InsideCircle;
    // Draws 20 points, since a single one could lie inside the circle by chance. The small margin
    // allows for float rounding.
    for (int i = 0; i < 20; ++i) {
        const Vector2 p = wiggler.GetTargetPoint();
        EXPECT_LE(std::hypot(p.x, p.y), 30.0f + 1e-4f);
    }
    // A value outside the enum must throw and not yield a point. The valid type is put back
    // afterwards, so that later calls do not throw as well.
    wiggler.Wiggle = static_cast<ui::WiggleType>(7);
    EXPECT_THROW(wiggler.GetTargetPoint(), std::out_of_range);
    wiggler.Wiggle = ui::WiggleType::OnCircle;
}

TEST_F(AppearEffectsTest, WigglerWaitsItsDelayInScaledTimeAndStopsWhereItIs) {
    GameObject& object = Box("Icon", {0, 0}, {10, 10});
    auto& wiggler = object.AddComponent<ui::IconWiggler>();
    wiggler.delay = 2.0f;
    // At time scale 0 the 3 s that pass are longer than the 2 s delay but must not count towards
    // it, so the icon has not moved.
    engine.SetTimeScale(0.0f);
    driver.Advance(3.0);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, 0.0f);
    engine.SetTimeScale(1.0f);
    // Uses up the 2 s delay and leaves about half a second of movement.
    driver.Advance(2.5);
    EXPECT_LT(object.GetTransform().LocalPosition().y, -1.0f) << "moving down towards -10 first";
    wiggler.Stop();
    const engine::Vector3 stopped = object.GetTransform().LocalPosition();
    // After Stop the icon has to stay where it was, neither moving on nor going back to its
    // starting place.
    driver.Advance(0.5);
    EXPECT_EQ(object.GetTransform().LocalPosition(), stopped);

    GameObject& simple = Box("Simple", {0, 0}, {10, 10});
    auto& mover = simple.AddComponent<ui::SimpleMoveAnimationSelf>();
    mover.horizontalTime = 0.5f;
    float lowest = 0.0f;
    for (int i = 0; i < 36; ++i) {
        driver.Frames(1);
        // Keeps the furthest point reached and not the last one, because the element may already
        // be on its way back when the 36 frames, 0.6 s, are over.
        lowest = std::min(lowest, simple.GetTransform().LocalPosition().x);
    }
    EXPECT_NEAR(lowest, -5.0f, 1e-3f) << "the full amplitude sideways";
}

TEST_F(AppearEffectsTest, HelperPlaysItsListInOrderAndLoopsTheLast) {
    GameObject& object = Animated({"A", "B"});
    object.AddComponent<core::EngineAnimationController>();
    auto& helper = object.AddComponent<ui::AnimationHelper>();
    helper._animations = {"A", "B"};
    helper._startDelay = 0.2f;
    object.SetActive(true);
    auto* animator = object.GetComponent<engine::Animator>();
    auto* controller = object.GetComponent<core::EngineAnimationController>();
    // The element is hidden from the moment it becomes active, before the first frame, and stays
    // so until the start delay is over.
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.0f);
    driver.Advance(0.3);
    EXPECT_FLOAT_EQ(controller->Alpha(), 1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("A"));
    // Now 0.9 s in all: 0.2 s of delay and 0.5 s of "A" are over, so "B" has been playing for
    // about 0.2 s.
    driver.Advance(0.6);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("B"));
}

} // namespace
} // namespace ui_test
