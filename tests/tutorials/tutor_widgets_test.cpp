// The tutorial widgets on a real HUD: the typing dialog, the task line, the pointing hand and the overlay arrow.
#include "core/abstract_animation_controller.h"
#include "engine/transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/skeleton_graphic.h"
#include "foundation/utf8.h"
#include "tutor_fixture.h"
#include "tutorials/tutor_arrow.h"
#include "tutorials/tutor_dialog.h"
#include "tutorials/tutor_hand_anim.h"
#include "tutorials/tutor_task_view.h"
#include "tutorials/universal_tutor_screen.h"

#include <cmath>
#include <functional>

namespace {

using tutor_test::PlainWindow;
using tutor_test::TutorScreenTest;
using tutorials::TutorArrow;
using tutorials::TutorDialog;
using tutorials::TutorHandAnim;
using tutorials::TutorTaskView;

// One frame of exactly one typing step.
constexpr double TYPE_STEP = 0.02;

// Allows half a unit on each axis, since a position moved frame by frame need not hit its target
// exactly.
bool Near(engine::Vector3 a, engine::Vector3 b) {
    return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f && std::fabs(a.z - b.z) < 0.5f;
}

using TutorDialogTest = TutorScreenTest;

TEST_F(TutorDialogTest, ATextOfNCharactersBecomesClosableAfterNTimesTheTypingStep) {
    // The empty text needs no step and must be closable at once. "Größe" has 5 characters in 7
    // bytes, so a dialog that counted bytes would take two steps too long.
    const std::string texts[] = {"", "Hi", "Merge two units", "Größe"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TutorDialog* dialog = TutorDialog::Of(text);
        ASSERT_NE(dialog, nullptr);
        // Counts decoded characters, the unit in which the dialog types.
        const int characters = static_cast<int>(foundation::Utf8::Decode(text).size());
        // Checks before each tick, so the dialog must still be locked after N - 1 steps and open
        // after N. For "Hi" it is locked after 0 and 1 steps and closable after 2, at 0.04 s.
        for (int step = 0; step < characters; ++step) {
            EXPECT_FALSE(dialog->CloseAvailable()) << "after " << step << " steps";
            engine.Tick(TYPE_STEP);
        }
        EXPECT_TRUE(dialog->CloseAvailable());
        EXPECT_EQ(dialog->Text()->Text(), text);
        dialog->Close();
        EXPECT_TRUE(dialog->OnClose().IsResolved());
        // Lets the close finish before the next text opens its own dialog.
        driver.Frames(1);
    }
}

TEST_F(TutorDialogTest, ATapWhileTypingNeitherClosesNorFinishesTheText) {
    const std::string text = "Tap the shining button to summon your first unit";
    TutorDialog* dialog = TutorDialog::Of(text);
    ASSERT_NE(dialog, nullptr);
    engine::Handle<TutorDialog> handle(dialog);
    // The dialog has to hang under the same root as the HUD's top layer.
    EXPECT_EQ(&dialog->GetGameObject().Parent()->Root(), &hud->HudTopLayer()->Root());
    driver.Frames(2);

    // After two frames the typing is still under way, so this tap must have no effect at all.
    ASSERT_TRUE(driver.Click(dialog->GetGameObject()));
    ASSERT_TRUE(handle);
    EXPECT_FALSE(dialog->OnClose().IsResolved());
    EXPECT_LT(dialog->Text()->Text().size(), text.size()) << "the tap must not complete the typing";

    // 48 characters at 0.02 s each need 0.96 s, so two seconds are enough to finish.
    driver.Advance(2.0);
    EXPECT_EQ(dialog->Text()->Text(), text);
    // The promise is taken before the click, because the tap destroys the dialog and it could not
    // be asked afterwards.
    engine::Promise<void> closed = dialog->OnClose();
    ASSERT_TRUE(driver.Click(dialog->GetGameObject()));
    EXPECT_TRUE(closed.IsResolved());
    EXPECT_FALSE(handle);
}

using TutorTaskViewTest = TutorScreenTest;

TEST_F(TutorTaskViewTest, SlidesInBobsAndLosesItsBackdrop) {
    TutorTaskView* view = TutorTaskView::Of("Summon three units");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TutorTaskView::Instance(), view);
    EXPECT_EQ(view->GetGameObject().Parent(), hud->HudTopLayer());
    EXPECT_EQ(view->Text()->Text(), "Summon three units");
    // The line starts at a narrower width and grows from there; the full width is checked after a
    // quarter of a second.
    EXPECT_FLOAT_EQ(view->ContentRect()->SizeDelta().x, TutorTaskView::START_WIDTH);
    // Held by handle, because the backdrop is destroyed during the show.
    engine::Handle<engine::GameObject> back(&view->Back()->GetGameObject());

    driver.Advance(0.25);
    EXPECT_FLOAT_EQ(view->ContentRect()->SizeDelta().x, 800.0f) << "grown back to the template's width";
    EXPECT_FALSE(view->OnShow().IsResolved()) << "it waits a second before sliding";
    // At 1.65 s in all, the growth, the one-second wait and the slide are over.
    driver.Advance(1.4);
    EXPECT_TRUE(view->OnShow().IsResolved());
    EXPECT_FALSE(back) << "the backdrop goes once it has faded";
    const float y = view->ContentRect()->AnchoredPosition().y;
    // The bobbing may have begun already, so the height is only known to lie between its lowest
    // and highest point, with half a unit of slack.
    EXPECT_GE(y, TutorTaskView::BOB_Y - 0.5f);
    EXPECT_LE(y, TutorTaskView::SHOWN_Y + 0.5f);
    driver.Advance(0.25);
    EXPECT_LT(view->ContentRect()->AnchoredPosition().y, TutorTaskView::SHOWN_Y - 1.0f) << "bobbing down";

    // Completion takes between 0.2 and 0.45 s. It leaves the text in its completed colour and the
    // content back at normal scale.
    engine::Promise<void> complete = view->SetComplete();
    driver.Advance(0.2);
    EXPECT_FALSE(complete.IsResolved());
    driver.Advance(0.25);
    EXPECT_TRUE(complete.IsResolved());
    EXPECT_EQ(view->Text()->Color(), view->CompleteTextColor());
    EXPECT_FLOAT_EQ(view->ContentRect()->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(TutorTaskViewTest, IsHiddenWhileAWindowIsOpenAndShownWhenTheLastCloses) {
    TutorTaskView* view = TutorTaskView::Of("Open nothing");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());

    auto* first = controller->ScreenChange<PlainWindow>(false, {}, true);
    ASSERT_NE(first, nullptr);
    // Hidden as soon as the window opens, with no frame in between.
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    auto* second = controller->ScreenChange<PlainWindow>(false, {}, true);
    ASSERT_NE(second, nullptr);
    driver.Advance(0.5);
    // Closes the upper window first. The line must watch for the last window to go and not for any
    // close.
    second->Close();
    driver.Advance(0.5);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf()) << "one window is still open";
    first->Close();
    driver.Advance(0.5);
    // Confirms that no window is left before the line is expected back.
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
}

TEST_F(TutorTaskViewTest, ANewLineShrinksTheOldOneAwayAndTakesItsPlace) {
    TutorTaskView* old_line = TutorTaskView::Of("First task");
    ASSERT_NE(old_line, nullptr);
    engine::Handle<TutorTaskView> old_handle(old_line);
    TutorTaskView* new_line = TutorTaskView::Of("Second task");
    ASSERT_NE(new_line, nullptr);
    // The new line takes over as the instance at once, while the old one is still shrinking.
    EXPECT_EQ(TutorTaskView::Instance(), new_line);
    // A tenth of a second beyond the shrinking time, so the old line's scale has reached zero.
    driver.Advance(TutorTaskView::CLEAR_DURATION + 0.1);
    ASSERT_TRUE(old_handle) << "the shrunk line stays in its layer";
    EXPECT_NEAR(old_line->GetTransform().LocalScale().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(new_line->GetTransform().LocalScale().x, 1.0f);

    // Clear drops the instance immediately, without waiting for an animation.
    TutorTaskView::Clear();
    EXPECT_EQ(TutorTaskView::Instance(), nullptr);
}

using TutorHandAnimTest = TutorScreenTest;

TEST_F(TutorHandAnimTest, SetRotationTurnsUpByOneHundredDegreesAndLeavesDownUnturned) {
    struct Case {
        TutorHandAnim::Rotation rotation;
        float degrees;
    };
    const Case cases[] = {{TutorHandAnim::Rotation::UP, 100.0f}, {TutorHandAnim::Rotation::DOWN, 0.0f}};
    TutorHandAnim* hand = TutorHandAnim::Of(hud->HudTopLayer(), true);
    ASSERT_NE(hand, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Turning up first gives both rows something to prove: a second UP must stay at 100
        // degrees and not add up to 200, and DOWN must go back to 0 and not leave the hand as it
        // was.
        hand->SetRotation(TutorHandAnim::Rotation::UP).SetRotation(c.rotation);
        EXPECT_EQ(hand->GetTransform().LocalRotation(), engine::Quaternion::Euler({0.0f, 0.0f, c.degrees}));
    }
}

TEST_F(TutorHandAnimTest, TapsFromTheStartAndDragsBackAndForthBetweenTwoSpots) {
    TutorHandAnim* hand = TutorHandAnim::Of(hud->HudTopLayer(), true);
    ASSERT_NE(hand, nullptr);
    driver.Advance(0.5);
    // The click animation may be playing or between two plays after half a second, so either is
    // accepted as a sign that it started.
    ASSERT_TRUE(hand->AnimationController()->CurrentPlayingAnimation().has_value() ||
                hand->AnimationController()->LastPlayingAnimation().has_value());
    EXPECT_EQ(hand->AnimationController()->LastPlayingAnimation()->Name(), TutorHandAnim::ANIM_CLICK);

    const engine::Vector3 from{100.0f, 200.0f, 0.0f};
    const engine::Vector3 to{500.0f, 900.0f, 0.0f};
    // Puts the hand on the first spot at once, then loops: 0.4 s pressing, 1 s moving, 0.2 s
    // releasing and 1 s moving back, 2.6 s a round.
    hand->MoveFromTo(from, to);
    EXPECT_TRUE(Near(hand->GetTransform().Position(), from));
    // At 1.5 s the hand arrived 0.1 s ago and rests until 1.6 s.
    driver.Advance(0.4 + 1.0 + 0.1);
    EXPECT_TRUE(Near(hand->GetTransform().Position(), to)) << "pressed, held and moved";
    // At 2.8 s the second round is 0.2 s old, so the hand is still pressing on the first spot.
    driver.Advance(0.2 + 1.0 + 0.1);
    EXPECT_TRUE(Near(hand->GetTransform().Position(), from)) << "released and moved back";
    // At 4.1 s the second arrival, due at 4.0 s, has just passed; the margin is subtracted because
    // the previous step already ran 0.1 s over twice.
    driver.Advance(0.4 + 1.0 - 0.1);
    EXPECT_TRUE(Near(hand->GetTransform().Position(), to)) << "and again";
}

TEST_F(TutorHandAnimTest, OfWithClearReplacesTheTrackedHandAndAnUntrackedOneIsLeftAlone) {
    // True makes the hand the tracked instance, which the next tracked one replaces; false leaves
    // it to the caller.
    TutorHandAnim* first = TutorHandAnim::Of(hud->HudTopLayer(), true);
    engine::Handle<TutorHandAnim> first_handle(first);
    TutorHandAnim* loose = TutorHandAnim::Of(hud->HudTopLayer(), false);
    engine::Handle<TutorHandAnim> loose_handle(loose);
    EXPECT_EQ(TutorHandAnim::Instance(), first);
    TutorHandAnim* second = TutorHandAnim::Of(hud->HudTopLayer(), true);
    // The first hand is gone as soon as the second is made, without a frame.
    EXPECT_FALSE(first_handle);
    EXPECT_EQ(TutorHandAnim::Instance(), second);
    TutorHandAnim::Clear();
    EXPECT_EQ(TutorHandAnim::Instance(), nullptr);
    // Clear reaches only the tracked hand, so whoever makes a loose one has to remove it.
    EXPECT_TRUE(loose_handle);
}

// Each play of a widget whose object is gone: a rejected promise, and nothing played.
TEST_F(TutorHandAnimTest, PlaysOfDestroyedHandsAndArrowsReject) {
    using Play = std::function<engine::Promise<void>(TutorHandAnim*, TutorArrow*)>;
    struct Case {
        const char* name;
        Play play;
    };
    // Each row gets both widgets and uses one, which lets one loop cover the hand's and the
    // arrow's plays.
    const Case cases[] = {
        {"hand PlayAnim", [](TutorHandAnim* h, TutorArrow*) { return h->PlayAnim(TutorHandAnim::ANIM_CLICK); }},
        {"hand PlayIfCan", [](TutorHandAnim* h, TutorArrow*) { return h->PlayIfCan(TutorHandAnim::ANIM_ST_0, true); }},
        {"arrow ShowArrow", [](TutorHandAnim*, TutorArrow* a) { return a->ShowArrow(); }},
        {"arrow ShowArrowIntensive", [](TutorHandAnim*, TutorArrow* a) { return a->ShowArrowIntensive(); }},
        {"arrow PlayAnim", [](TutorHandAnim*, TutorArrow* a) { return a->PlayAnim(TutorArrow::ANIM_IDLE, true); }},
        {"arrow PlayIfCan", [](TutorHandAnim*, TutorArrow* a) { return a->PlayIfCan(TutorArrow::ANIM_OPEN, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorHandAnim* hand = TutorHandAnim::Of(hud->HudTopLayer(), false);
        auto* screen = tutorials::UniversalTutorScreen::Create(hud->HudTopLayerNotSafe());
        ASSERT_NE(hand, nullptr);
        ASSERT_NE(screen, nullptr);
        // The arrow is fetched while its screen still exists, as the screen cannot be asked after
        // its destruction.
        TutorArrow* arrow = screen->Arrow();
        engine.Destroy(hand->GetGameObject());
        engine.Destroy(screen->GetGameObject());
        engine::Promise<void> played = c.play(hand, arrow);
        EXPECT_TRUE(played.IsRejected());
        played.Catch([](const engine::Error&) {});
        // One more frame gives anything a play might have scheduled the chance to run.
        driver.Frames(1);
    }
}

using TutorArrowTest = TutorScreenTest;

TEST_F(TutorArrowTest, StartsHiddenAndTheIntensiveArrowBouncesAtThreeTimesTheSpeed) {
    struct Case {
        bool intensive;
        float speed;
    };
    // Each speed gets a screen of its own, destroyed at the end of the round, so the second arrow
    // starts from a fresh state.
    for (const Case c : {Case{false, 1.0f}, Case{true, TutorArrow::INTENSIVE_SPEED}}) {
        SCOPED_TRACE(c.intensive);
        auto* screen = tutorials::UniversalTutorScreen::Create(hud->HudTopLayerNotSafe());
        ASSERT_NE(screen, nullptr);
        TutorArrow* arrow = screen->Arrow();
        driver.Frames(1);
        EXPECT_FALSE(arrow->ArrowGraphic()->GetGameObject().ActiveSelf()) << "stopped and hidden until shown";
        EXPECT_EQ(arrow->ArrowCanvas()->SortingOrder(), TutorArrow::ARROW_CANVAS_ORDER);
        EXPECT_EQ(arrow->ArrowCanvas()->SortingLayerName(), "Front");

        // The resting height is read before showing, as the bounce is measured from it.
        const float y = arrow->ArrowGraphic()->GetTransform().LocalPosition().y;
        engine::Promise<void> shown = c.intensive ? arrow->ShowArrowIntensive() : arrow->ShowArrow();
        EXPECT_TRUE(arrow->ArrowGraphic()->GetGameObject().ActiveSelf());
        // The higher speed belongs to the idle loop alone; the opening runs at normal speed in
        // both cases.
        EXPECT_FLOAT_EQ(arrow->ArrowGraphic()->AnimationState().TimeScale(), 1.0f) << "\"open\" at normal speed";
        // Half a second covers the opening, after which the promise resolves and the idle
        // animation has taken over.
        driver.Advance(0.5);
        EXPECT_TRUE(shown.IsResolved());
        EXPECT_EQ(arrow->AnimationController()->LastPlayingAnimation()->Name(), TutorArrow::ANIM_IDLE);
        EXPECT_FLOAT_EQ(arrow->ArrowGraphic()->AnimationState().TimeScale(), c.speed);
        EXPECT_EQ(arrow->IntensiveTween().IsActive(), c.intensive);
        // The bounce goes down from the resting height by at most INTENSIVE_DELTA; the extra 0.01
        // absorbs rounding.
        if (c.intensive) {
            const float moved = arrow->ArrowGraphic()->GetTransform().LocalPosition().y;
            EXPECT_LT(moved, y);
            EXPECT_GE(moved, y - TutorArrow::INTENSIVE_DELTA - 0.01f);
        }
        // Stopping must end the bounce and hide the arrow again, as it was before it was shown.
        arrow->Stop();
        EXPECT_FALSE(arrow->IntensiveTween().IsActive());
        EXPECT_FALSE(arrow->ArrowGraphic()->GetGameObject().ActiveSelf());
        engine.Destroy(screen->GetGameObject());
        driver.Frames(1);
    }
}

} // namespace
