/*
 * Runs each tween recipe against an engine that is ticked by hand and compares positions, scales,
 * alphas and material values with results worked out on paper. Time passes in frames of 1/64 s,
 * which binary floating point holds exactly, so a half-way check lands on the half-way point.
 * Tests usually look once in the middle and once past the end. The last one destroys the animated
 * objects while all the recipes run, to check that no tween outlives its target for long.
 */
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/skeleton_graphic.h"
#include "engine/widgets/sprite_renderer.h"
#include "ui/tween_utils.h"
#include "ui/ui_material_cloner.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Vector3;
namespace TweenUtils = ui::TweenUtils;

// Each test gets an engine of its own, so tween counts start at zero and nothing carries over.
class TweenUtilsTest : public ::testing::Test {
protected:
    TweenUtilsTest() { engine.Log().SetEcho(false); }

    // Frames of exactly 1/64 s, so that times add up without rounding.
    void Seconds(float seconds) {
        // Rounds to the nearest frame: 0.3 s becomes 19 frames, a little less than asked, and 0.2
        // s becomes 13, a little more. Multiples of 1/64 such as 0.125 are exact.
        const int frames = static_cast<int>(seconds * 64.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Tick(1.0 / 64.0);
        }
    }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    engine::Engine engine;
};

// With nothing to fade, alpha 0 switches the object off and any other value tested switches it on.
// The promise is resolved at once and no tween is created, also for null and destroyed objects.
TEST_F(TweenUtilsTest, AlphaTweenOfAnObjectWithoutGraphicsOnlyShowsOrHidesIt) {
    GameObject& bare = engine.CreateObject("bare");
    EXPECT_TRUE(TweenUtils::SetAlphaTween(&bare, 0.0f, 1.0f).IsResolved());
    EXPECT_FALSE(bare.ActiveSelf());
    EXPECT_TRUE(TweenUtils::SetAlphaTween(&bare, 0.2f, 1.0f).IsResolved());
    EXPECT_TRUE(bare.ActiveSelf());
    // The casts choose the overload; a bare nullptr would fit both pointer types and not compile.
    EXPECT_TRUE(TweenUtils::SetAlphaTween(static_cast<GameObject*>(nullptr), 0.5f, 1.0f).IsResolved());
    EXPECT_TRUE(TweenUtils::SetAlphaTween(static_cast<engine::Component*>(nullptr), 0.5f, 1.0f).IsResolved());
    engine.Destroy(bare);
    EXPECT_TRUE(TweenUtils::SetAlphaTween(&bare, 0.5f, 1.0f).IsResolved());
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(TweenUtilsTest, AlphaTweenFadesEveryGraphicUnderTheObjectAndResolvesAfterTheDuration) {
    GameObject& root = engine.CreateObject("root");
    auto& image = root.AddComponent<engine::Image>();
    GameObject& child = engine.CreateObject("child", &root);
    auto& text = child.AddComponent<engine::RichText>();
    auto& sprite = child.AddComponent<engine::SpriteRenderer>();
    auto& skeleton = child.AddComponent<engine::SkeletonGraphic>();
    GameObject& hidden = engine.CreateObject("hidden", &root);
    auto& hidden_image = hidden.AddComponent<engine::Image>();
    // Switched off before the fade begins, since the fade reaches only active children.
    hidden.SetActive(false);

    // Passing the image, a component, still fades the other graphics on its object and below.
    auto faded = TweenUtils::SetAlphaTween(&image, 0.0f, 0.5f);
    Seconds(0.25f);
    EXPECT_TRUE(faded.IsPending());
    EXPECT_GT(image.Alpha(), 0.0f);
    EXPECT_LT(image.Alpha(), 1.0f);
    // 16 and 19 frames make about 0.55 s, safely past the 0.5 s of the fade.
    Seconds(0.3f);
    EXPECT_TRUE(faded.IsResolved());
    EXPECT_FLOAT_EQ(image.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(text.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(sprite.Color().a, 0.0f);
    EXPECT_FLOAT_EQ(skeleton.Color().a, 0.0f);
    EXPECT_FLOAT_EQ(hidden_image.Alpha(), 1.0f) << "inactive children are left alone";

    // A duration of zero gives a promise that is already resolved, without a tick.
    auto now = TweenUtils::SetAlphaTween(&root, 1.0f, 0.0f);
    EXPECT_TRUE(now.IsResolved());
}

// Half way, the weights of a quadratic curve are 1/4, 1/2 and 1/4, which puts the mover at (10,
// 10, 0). This overload starts from the present position; the one used further down takes the
// start as an argument.
TEST_F(TweenUtilsTest, QuadraticCurveMatchesItsFormulaAndAStraightControlMovesStraight) {
    GameObject& mover = engine.CreateObject("mover");
    const Vector3 start{0.0f, 0.0f, 0.0f};
    const Vector3 control{10.0f, 20.0f, 0.0f};
    const Vector3 end{20.0f, 0.0f, 0.0f};
    mover.GetTransform().SetPosition(start);
    TweenUtils::Bezier2Tween(mover.GetTransform(), control, end, 1.0f, true, Ease::Linear);
    Seconds(0.5f);
    ExpectNear(mover.GetTransform().Position(), start * 0.25f + control * 0.5f + end * 0.25f);
    Seconds(0.6f);
    ExpectNear(mover.GetTransform().Position(), end);

    GameObject& straight = engine.CreateObject("straight");
    // All three points lie on the line x = y, so every sample must have equal coordinates whatever
    // the timing.
    TweenUtils::Bezier2Tween(straight.GetTransform(), {0, 0, 0}, {5, 5, 0}, {10, 10, 0}, 1.0f, true, Ease::Linear);
    for (int step = 0; step < 8; ++step) {
        Seconds(0.125f);
        const Vector3 p = straight.GetTransform().Position();
        EXPECT_NEAR(p.x, p.y, 1e-4f);
    }
}

// The same points are read in two spaces. Under a parent at x = 100 the local mover ends at world
// x = 103, the global one at world x = 3.
TEST_F(TweenUtilsTest, CurvesMoveInTheParentsSpaceUnlessGlobal) {
    GameObject& parent = engine.CreateObject("parent");
    parent.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    GameObject& local = engine.CreateObject("local", &parent);
    GameObject& global = engine.CreateObject("global", &parent);
    TweenUtils::Bezier3Tween(local.GetTransform(), {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, 0.5f, false, Ease::OutQuad);
    TweenUtils::Bezier3Tween(global.GetTransform(), {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, 0.5f, true, Ease::OutQuad);
    Seconds(0.6f);
    ExpectNear(local.GetTransform().LocalPosition(), {3, 0, 0});
    ExpectNear(global.GetTransform().Position(), {3, 0, 0});
}

TEST_F(TweenUtilsTest, CurveToATransformFollowsItWhileItMoves) {
    GameObject& mover = engine.CreateObject("mover");
    GameObject& target = engine.CreateObject("target");
    target.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    TweenUtils::Bezier2TweenTransform(mover.GetTransform(), {0, 0, 0}, {5, 5, 0}, target.GetTransform(), 1.0f,
                                      Ease::Linear);
    Seconds(0.5f);
    // Moving the target half way shows that the end point is read again during the tween; an end
    // fixed at the start would leave the mover at (10, 0, 0).
    target.GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
    Seconds(0.6f);
    ExpectNear(mover.GetTransform().Position(), {0.0f, 30.0f, 0.0f});
}

TEST_F(TweenUtilsTest, CurveToATransformMovedInLateUpdateEndsOnThatFramesPosition) {
    // Walks one unit up every frame in LateUpdate, the way a view follows what the frame's updates decided.
    struct LateWalker : engine::Component {
        // Late updates follow the frame's ordinary updates, so a curve that placed the mover just
        // once, before them, would end one unit below the target.
        void LateUpdate() override {
            const Vector3 at = GetGameObject().GetTransform().Position();
            GetGameObject().GetTransform().SetPosition({at.x, at.y + 1.0f, at.z});
        }
    };
    GameObject& mover = engine.CreateObject("mover");
    GameObject& target = engine.CreateObject("target");
    target.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    target.AddComponent<LateWalker>();
    engine::Tweener<float> curve = TweenUtils::Bezier2TweenTransform(mover.GetTransform(), {0, 0, 0}, {5, 5, 0},
                                                                     target.GetTransform(), 0.25f, Ease::Linear);
    bool completed = false;
    // The comparison inside the callback checks that completion is reported after the final
    // position is set, so callbacks can rely on it.
    curve.OnComplete([&] {
        completed = true;
        ExpectNear(mover.GetTransform().Position(), target.GetTransform().Position());
    });
    // Exactly 16 frames: the last one is the frame in which the curve completes, with no spare
    // frame to correct the position.
    Seconds(0.25f);
    EXPECT_TRUE(completed);
    ExpectNear(mover.GetTransform().Position(), target.GetTransform().Position());
}

// The bounce has three equal legs: wide and flat, narrow and tall, then back. With 0.75 s and
// magnitude 0.2 the scale is (1.2, 0.8) at 0.25 s, (0.8, 1.2) at 0.5 s and 1 at the end.
TEST_F(TweenUtilsTest, BounceOfMagnitudeZeroKeepsTheScaleAndSelectSquashesAndReturns) {
    GameObject& flat = engine.CreateObject("flat");
    // Unequal axes would show a scale reset to 1 or one axis applied to both.
    flat.GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    TweenUtils::BounceSequence(flat.GetTransform(), 0.75f, 0.0f);
    for (int i = 0; i < 8; ++i) {
        Seconds(0.125f);
        ExpectNear(flat.GetTransform().LocalScale(), {2.0f, 3.0f, 1.0f});
    }

    GameObject& bouncy = engine.CreateObject("bouncy");
    TweenUtils::BounceSequence(bouncy.GetTransform(), 0.75f, 0.2f);
    Seconds(0.25f);
    ExpectNear(bouncy.GetTransform().LocalScale(), {1.2f, 0.8f, 1.0f});
    Seconds(0.25f);
    ExpectNear(bouncy.GetTransform().LocalScale(), {0.8f, 1.2f, 1.0f});
    Seconds(0.3f);
    ExpectNear(bouncy.GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f});

    GameObject& button = engine.CreateObject("button");
    button.AddComponent<engine::RectTransform>();
    // A starting scale of 2 shows that the animation works relative to the object's own scale and
    // returns to it, not to 1.
    button.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    engine::Sequence select = TweenUtils::OnSelectAnimation(button);
    ASSERT_FALSE(select.IsEmpty());
    EXPECT_FLOAT_EQ(select.Duration(), 4 * TweenUtils::SELECT_STEP);
    Seconds(0.0625f);
    EXPECT_LT(button.GetTransform().LocalScale().x, 2.0f);
    Seconds(0.25f);
    ExpectNear(button.GetTransform().LocalScale(), {2.0f, 2.0f, 1.0f});
    // Without a rect transform there is nothing to animate, and the caller gets an empty sequence.
    EXPECT_TRUE(TweenUtils::OnSelectAnimation(engine.CreateObject("no rect")).IsEmpty());
}

// Goes through the variants that fade and scale a panel together. They differ in where they start:
// from zero, from the present value when no start is given, or from a start passed in.
TEST_F(TweenUtilsTest, ScaleFadeAnimationsRunFromTheirStartValues) {
    GameObject& panel = engine.CreateObject("panel");
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    engine::Sequence appear = TweenUtils::GetScaleFadeAnim(group, 0.5f, true);
    Seconds(0.25f);
    EXPECT_GT(group.Alpha(), 0.0f);
    EXPECT_LT(group.Alpha(), 1.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    ExpectNear(panel.GetTransform().LocalScale(), {1, 1, 1});
    // The sequence is not discarded at its end, so its handle remains usable.
    EXPECT_TRUE(appear.IsActive()) << "kept after it completes";

    // Without a start value both alpha and scale run from their present 1 down to 0.5.
    engine::Sequence towards = TweenUtils::GetScaleFadeAnim(group, 0.5f, 0.25f, std::nullopt, Ease::Linear);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    ExpectNear(panel.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    TweenUtils::GetScaleFadeAnim(group, 1.0f, 0.25f, 0.0f, Ease::Linear);
    Seconds(0.125f);
    // Half way with the tweens' own out-quad ease: 0.75 from a start of 0 (it would be 0.875 from the present 0.5).
    EXPECT_NEAR(group.Alpha(), 0.75f, 1e-3f);

    Seconds(0.2f);
    // Created paused: its starting values are applied when it plays, not when it is built, so the
    // group keeps alpha 1 until then. Half way through the out-quad ease, 1 - 0.5 x 0.5 gives
    // 0.75.
    engine::Sequence waiting = TweenUtils::AddAppearAnimation(group, Vector3{1, 1, 1}, 0.25f, Ease::Linear, false);
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f) << "a paused appear leaves the group alone";
    waiting.Play();
    Seconds(0.125f);
    EXPECT_NEAR(group.Alpha(), 0.75f, 1e-3f);
    ExpectNear(panel.GetTransform().LocalScale(), {0.75f, 0.75f, 0.75f});
}

// Two images flash at the same time with different values, which works only if each has its own
// material. A flash has two halves of 0.25 s; with the flag set the first half stays at 1 instead
// of rising to it.
TEST_F(TweenUtilsTest, FlashDrivesTheImagesOwnMaterial) {
    GameObject& a = engine.CreateObject("a");
    auto& image_a = a.AddComponent<engine::Image>();
    GameObject& b = engine.CreateObject("b");
    auto& image_b = b.AddComponent<engine::Image>();

    TweenUtils::FlashImageTween(image_a, 0.5f, true, Ease::Linear);
    // The flash attached this component itself; nothing in the test added it.
    auto* flash_a = a.GetComponent<ui::UiMaterialCloner>();
    ASSERT_NE(flash_a, nullptr);
    EXPECT_FLOAT_EQ(flash_a->Material()->GetFloat(TweenUtils::FLASH_PROPERTY), 1.0f);
    TweenUtils::FlashImageTween(image_b, 0.5f, false, Ease::Linear);
    auto* flash_b = b.GetComponent<ui::UiMaterialCloner>();
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(flash_a->Material()->GetFloat(TweenUtils::FLASH_PROPERTY), 1.0f);
    // Each half is an out-quad tween of its own; the given ease warps the whole sequence.
    EXPECT_NEAR(flash_b->Material()->GetFloat(TweenUtils::FLASH_PROPERTY), 0.75f, 1e-3f);
    Seconds(0.25f);
    // At 0.375 s the falling half is half done. Its out-quad ease has covered 0.75 of the way from
    // 1 to 0, which leaves 0.25.
    EXPECT_NEAR(flash_a->Material()->GetFloat(TweenUtils::FLASH_PROPERTY), 0.25f, 1e-3f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(flash_a->Material()->GetFloat(TweenUtils::FLASH_PROPERTY), 0.0f);
    EXPECT_FLOAT_EQ(flash_b->Material()->GetFloat(TweenUtils::FLASH_PROPERTY), 0.0f);
}

// Starts every recipe on one object, then destroys the curve's end point and finally the object
// itself. Tweens linked to it must go with it, and later ticks must not touch what was destroyed.
TEST_F(TweenUtilsTest, DestroyingTheTargetEndsEveryRecipeQuietly) {
    GameObject& target = engine.CreateObject("target");
    target.AddComponent<engine::RectTransform>();
    auto& group = target.AddComponent<engine::CanvasGroup>();
    auto& image = target.AddComponent<engine::Image>();
    GameObject& end = engine.CreateObject("end");
    TweenUtils::Bezier2Tween(target.GetTransform(), {1, 1, 0}, {2, 0, 0}, 1.0f, true, Ease::Linear);
    TweenUtils::Bezier2TweenTransform(target.GetTransform(), {}, {1, 1, 0}, end.GetTransform(), 1.0f, Ease::Linear);
    TweenUtils::Bezier3Tween(target.GetTransform(), {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, 1.0f, false, Ease::Linear);
    TweenUtils::BounceSequence(target.GetTransform(), 1.0f, 0.3f);
    TweenUtils::OnSelectAnimation(target);
    TweenUtils::GetScaleFadeAnim(group, 1.0f, true);
    TweenUtils::AddAppearAnimation(group, 0.0f, 1.0f, 1.0f, Ease::OutBack, true);
    TweenUtils::FlashImageTween(image, 1.0f, false, Ease::Linear);
    TweenUtils::SetAlphaTween(&target, 0.0f, 1.0f);
    Seconds(0.25f);
    // The end point goes first, so the curve that follows it loses its goal while its mover still
    // exists.
    engine.Destroy(end);
    Seconds(0.125f);
    const int before = engine.Tweens().ActiveCount();
    engine.Destroy(target);
    EXPECT_LT(engine.Tweens().ActiveCount(), before);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1) << "only the unlinked wait of the alpha tween is left";
    // The remaining wait lasts 1 s from its start, of which 0.375 s has passed, so another second
    // is enough for it to run out by itself.
    Seconds(1.0f);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

} // namespace
