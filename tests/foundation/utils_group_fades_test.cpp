/*
 * These tests check fades of canvas groups and texts, and looping pulses, by advancing the
 * fixture's clock and reading alpha, scale and active state between steps. Most start from one
 * bare panel, to which the fade calls may add a canvas group on their own. Returned promises
 * settle when a fade completes and stay pending if its target is destroyed or its tween is killed,
 * so code waiting on them must allow for never being called back.
 */
#include "engine/tween_manager.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/display_fixture.h"
#include "foundation/utils_group_fades.h"

#include <gtest/gtest.h>

namespace {

namespace Utils = foundation::Utils;

class UtilsGroupFadesTest : public foundation_test::DisplayTest {
protected:
    UtilsGroupFadesTest() : panel(Make("panel")) {}

    // Looked up anew on each call, because the function under test may add the group; until then
    // it is null.
    engine::CanvasGroup* Group() const { return panel.GetComponent<engine::CanvasGroup>(); }

    engine::GameObject& panel;
};

TEST_F(UtilsGroupFadesTest, FadeAndDisableResolvesAtOnceWhenThereIsNothingToDo) {
    struct Case {
        const char* name;
        bool start_active;
        bool active;
        bool create_canvas;
    };
    // In the last case there is work to do but no group to do it with, so the call resolves and
    // leaves the object visible. A resolved promise therefore does not prove that the object was
    // hidden.
    const Case cases[] = {
        {"hiding an inactive object", false, false, true},
        {"showing an active object", true, true, true},
        {"hiding without a group it may not add", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& object = Make(c.name);
        object.SetActive(c.start_active);

        auto done = Utils::FadeAndDisable(object, c.active, 0.5f, c.create_canvas);

        EXPECT_TRUE(done.IsResolved());
        EXPECT_EQ(object.ActiveSelf(), c.start_active);
        // No group is added when there is nothing to fade, even in the cases that allow it.
        EXPECT_EQ(object.GetComponent<engine::CanvasGroup>(), nullptr);
    }
}

TEST_F(UtilsGroupFadesTest, ShowingActivatesFirstAndLocksTheGroupUntilTheFadeEnds) {
    panel.SetActive(false);
    bool resolved = false;
    Utils::FadeAndDisable(panel, true, 0.5f).Then([&] { resolved = true; });

    ASSERT_NE(Group(), nullptr);
    EXPECT_TRUE(panel.ActiveSelf());
    // Alpha is already zero when the call returns, so the newly activated panel does not show at
    // full strength before the first step of the fade.
    EXPECT_FLOAT_EQ(Group()->Alpha(), 0.0f);
    EXPECT_FALSE(Group()->Interactable());

    Seconds(0.25f);
    EXPECT_GT(Group()->Alpha(), 0.0f);
    EXPECT_LT(Group()->Alpha(), 1.0f);
    EXPECT_FALSE(Group()->Interactable());
    EXPECT_FALSE(resolved);

    // Together with the first step this makes 0.55 seconds, just past the 0.5 second fade.
    Seconds(0.3f);
    EXPECT_TRUE(resolved);
    EXPECT_FLOAT_EQ(Group()->Alpha(), 1.0f);
    EXPECT_TRUE(Group()->Interactable());
}

TEST_F(UtilsGroupFadesTest, HidingDeactivatesOnlyOnceTheFadeEnds) {
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    bool resolved = false;
    Utils::FadeAndDisable(group, false, 0.5f).Then([&] { resolved = true; });

    Seconds(0.25f);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FALSE(resolved);

    Seconds(0.3f);
    EXPECT_TRUE(resolved);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    // Interaction is given back after hiding too, so a panel that is later activated directly is
    // not left locked.
    EXPECT_TRUE(group.Interactable());
}

TEST_F(UtilsGroupFadesTest, FadeAndDisableOfAnObjectDestroyedMidwayNeverSettles) {
    auto done = Utils::FadeAndDisable(panel, false, 0.5f);
    Seconds(0.1f);
    engine.Destroy(panel);
    Seconds(1.0f);

    EXPECT_TRUE(done.IsPending());
}

TEST_F(UtilsGroupFadesTest, GroupAlphaAndFadeAddTheGroupWhenMissing) {
    auto& rect = panel.AddComponent<engine::RectTransform>();
    Utils::SetAlpha(rect, 0.4f);
    ASSERT_NE(Group(), nullptr);
    EXPECT_FLOAT_EQ(Group()->Alpha(), 0.4f);

    auto& other = Make("other");
    auto& other_rect = other.AddComponent<engine::RectTransform>();
    // The arguments after the target are the end alpha, the duration and the start alpha; the
    // start value is applied at once, before any time passes.
    engine::Tween tween = Utils::DOFade(other_rect, 0.8f, 0.5f, 0.2f);
    auto* group = other.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.8f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(UtilsGroupFadesTest, DOFadeOfADestroyedTargetGivesAnEmptySequence) {
    auto& rect = panel.AddComponent<engine::RectTransform>();
    engine.Destroy(panel);

    engine::Tween tween = Utils::DOFade(rect, 1.0f, 0.5f);

    // The caller gets a real sequence of zero length and not an empty handle, so it can treat the
    // result like any other tween.
    EXPECT_FALSE(tween.IsEmpty());
    EXPECT_FLOAT_EQ(tween.Duration(), 0.0f);
}

TEST_F(UtilsGroupFadesTest, TextAlphaTweenResolvesOnCompletionButNotWhenKilled) {
    auto& text = panel.AddComponent<engine::RichText>();
    auto done = Utils::AlphaTween(text, 0.0f, 0.5f);
    Seconds(0.6f);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FLOAT_EQ(text.Alpha(), 0.0f);

    auto killed = Utils::AlphaTween(text, 1.0f, 0.5f);
    Seconds(0.1f);
    // The tween is found through the text it animates. Killing it is not completion, so the
    // promise stays pending well past the half second it would have taken.
    engine.Tweens().KillByTarget(&text);
    Seconds(1.0f);
    EXPECT_TRUE(killed.IsPending());
}

TEST_F(UtilsGroupFadesTest, PulsesLoopUntilTheCallerKillsThem) {
    engine::Transform& transform = panel.GetTransform();
    engine::Sequence pulse = Utils::StartScaleAnimation(transform, 0.5f, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.5f);

    // Each leg lasts 0.5 seconds, so one pulse takes a full second: ten pulses end back at 0.5,
    // and the remaining half second climbs to 1.0.
    Seconds(10.5f);
    EXPECT_NEAR(transform.LocalScale().x, 1.0f, 1e-4f) << "ten and a half seconds: at the top of a pulse";
    EXPECT_TRUE(pulse.IsActive());

    pulse.Kill();
    const engine::Vector3 held = transform.LocalScale();
    // The scale stays where the kill left it; it is neither reset nor finished.
    Seconds(0.3f);
    EXPECT_EQ(transform.LocalScale(), held);

    auto& group = panel.AddComponent<engine::CanvasGroup>();
    // With no further arguments the fade runs between 0.5 and 1.0, half a second each way, as the
    // steps below trace.
    engine::Sequence fade = Utils::StartFadeAnimation(group);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    Seconds(0.5f);
    EXPECT_NEAR(group.Alpha(), 1.0f, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(fade.IsActive());
}

} // namespace
