/*
 * Checks the controller that plays named animations on an engine animator and reports their end
 * through promises. A non-looping play starts a state and is then watched frame by frame until the
 * state has run out or another state has taken over; a looping play resolves at once. Tests move
 * time forward with Frames and FramesUntilSettled, where one frame is a quarter of a second, so
 * opening the door takes two. At most one play is pending, so starting another settles the earlier
 * promise first. Parameters, bones, culling and alpha are checked on the same door.
 */
#include "animation_test.h"
#include "core/animation_controller_factory.h"
#include "core/engine_animation_controller.h"
#include "core/skeleton_look.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/sprite_renderer.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using animation_test::AnimationTest;
using core::AnimationData;
using core::EngineAnimationController;
using engine::AnimatorCullingMode;
using ::testing::ElementsAre;

using animation_test::IDLE;
using animation_test::OPEN;

// The text has to match the state's name in the animator, because that is how a state is found.
const AnimationData CLOSE("close");

// A door driven by the engine animator: idle (looping) by default, open 0.5 s, close 0.75 s.
class EngineControllerTest : public AnimationTest {
protected:
    // Members are initialised in the order of declaration, and the animator is added to the door,
    // so the door has to stay first.
    engine::GameObject& door = Make("door");
    engine::Animator& animator = door.AddComponent<engine::Animator>();
    EngineAnimationController* controller = nullptr;

    void SetUp() override {
        animator.SetController(animation_test::DoorStates());
        // The cast gives null if the factory picks another kind of controller; the ASSERT in SetUp
        // then keeps the test body from running with a null pointer.
        controller =
            dynamic_cast<EngineAnimationController*>(core::AnimationControllerFactory::CreateAnimationController(door));
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->GetAnimator(), &animator);
    }
    // Reads layer 0 of the animator itself, so tests compare what really plays with what the
    // controller reports.
    std::string State() const { return animator.GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(EngineControllerTest, NonLoopingPlayCompletesAtItsEndOrWhenTheStateChanges) {
    engine::Promise<void> opened = controller->Play(OPEN, false);
    EXPECT_EQ(State(), "open");
    EXPECT_EQ(controller->CurrentPlayingAnimation(), OPEN);
    EXPECT_EQ(controller->LastPlayingAnimation(), OPEN);
    EXPECT_EQ(FramesUntilSettled(opened), 2) << "normalised time reaches 1 after 0.5 s";
    // When the play ends, nothing is current any more and the animation moves on to being the last
    // played one.
    EXPECT_EQ(controller->CurrentPlayingAnimation(), std::nullopt);
    EXPECT_EQ(controller->LastPlayedAnimation(), OPEN);

    engine::Promise<void> closed = controller->Play(CLOSE, false);
    Frames(1);
    // Changes the state behind the controller's back after one of the three frames that closing
    // needs; the next check notices and settles the promise early.
    animator.Play("idle");
    EXPECT_EQ(FramesUntilSettled(closed), 1) << "another state took over";
}

TEST_F(EngineControllerTest, LoopingPlayResolvesAtOnceAndStaysCurrent) {
    animator.SetCullingMode(AnimatorCullingMode::CullCompletely);
    engine::Promise<void> played = controller->Play(IDLE, true);
    EXPECT_TRUE(played.IsResolved());
    EXPECT_EQ(controller->CurrentPlayingAnimation(), IDLE);
    // A looping play leaves the culling mode alone. Only a watched play, which has an end to
    // reach, forces animation off screen.
    EXPECT_EQ(animator.CullingMode(), AnimatorCullingMode::CullCompletely);
    EXPECT_TRUE(controller->Play(IDLE, true).IsResolved());
}

TEST_F(EngineControllerTest, RequestingThePlayingAnimationResolvesTheFirstCallerAndGoesOn) {
    engine::Promise<void> first = controller->Play(OPEN, false);
    Frames(1);
    // Asking again for the running animation does not give a promise for its end: both callers
    // hold a resolved one. The state keeps its place, at 0.25 s of 0.5 s, or 0.5 normalised, and
    // needs just one more frame.
    engine::Promise<void> second = controller->Play(OPEN, false);
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(second.IsResolved()) << "the caller gets the promise just resolved";
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalized_time, 0.5f) << "not restarted";
    EXPECT_EQ(controller->CurrentPlayingAnimation(), OPEN);
    Frames(1);
    EXPECT_EQ(controller->CurrentPlayingAnimation(), std::nullopt) << "the watch went on to the end";
}

TEST_F(EngineControllerTest, ADifferentAnimationResolvesThePendingOne) {
    engine::Promise<void> opened = controller->Play(OPEN, false);
    Frames(1);
    engine::Promise<void> closed = controller->Play(CLOSE, false);
    EXPECT_TRUE(opened.IsResolved());
    EXPECT_TRUE(closed.IsPending());
    // Closing takes 0.75 s, or three frames, counted from its own start; the frame already spent
    // on opening does not shorten it.
    EXPECT_EQ(FramesUntilSettled(closed), 3);
}

TEST_F(EngineControllerTest, PlayFromAContinuationOfTheInterruptedPlayTakesOver) {
    engine::Promise<void> opened = controller->Play(OPEN, false);
    engine::Promise<void> chained;
    // This runs inside the outer Play call below, at the moment it resolves the interrupted
    // promise. The nested play therefore starts before the outer one has taken over, and the outer
    // one has to settle it too.
    opened.Then([&] { chained = controller->Play(CLOSE, false); });
    engine::Promise<void> idled = controller->Play(IDLE, true);
    EXPECT_TRUE(chained.IsResolved()) << "the outer play took over and resolved the chained one";
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(controller->CurrentPlayingAnimation(), IDLE);
    // Four frames are more than the three that closing needs, so a watch left behind would have
    // had time to show itself.
    Frames(4);
    EXPECT_EQ(State(), "idle") << "no watch of the chained play is left";
}

// On an inactive object the promise resolves at once and the animator keeps its state, but the
// request is still recorded as the last played animation.
TEST_F(EngineControllerTest, InactiveObjectPlaysNothing) {
    door.SetActive(false);
    engine::Promise<void> opened = controller->Play(OPEN, false);
    EXPECT_TRUE(opened.IsResolved());
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(controller->CurrentPlayingAnimation(), std::nullopt);
    EXPECT_EQ(controller->LastPlayedAnimation(), OPEN);
}

TEST_F(EngineControllerTest, UnknownAnimationResolvesAtTheFirstCheck) {
    AnimationData fly("fly");
    EXPECT_FALSE(controller->HasAnimation(fly));
    engine::Promise<void> flown = controller->Play(fly, false);
    // The missing state is not noticed in the call itself. The first frame check finds the
    // animator still in idle and settles the promise, so a caller never waits for an animation
    // that does not exist.
    EXPECT_TRUE(flown.IsPending());
    EXPECT_EQ(FramesUntilSettled(flown), 1);
    EXPECT_EQ(State(), "idle");
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1u) << "the animator reports the state it lacks";
    EXPECT_NE(warnings[0].find("fly"), std::string::npos);
}

TEST_F(EngineControllerTest, WithoutAnimatorPlaysResolveAtOnce) {
    engine::GameObject& bare = Make("bare");
    // Added directly instead of through the factory, which leaves the controller without an
    // animator. Each call then has to answer with a resolved promise, false or nothing.
    auto& lone = bare.AddComponent<EngineAnimationController>();
    EXPECT_TRUE(lone.Play(OPEN, false).IsResolved());
    EXPECT_EQ(lone.CurrentPlayingAnimation(), std::nullopt);
    EXPECT_EQ(lone.LastPlayedAnimation(), OPEN);
    EXPECT_FALSE(lone.HasAnimation(OPEN));
    EXPECT_FALSE(lone.AnimationEnabled());
    EXPECT_TRUE(lone.OnCompleteCurrentAnimation().IsResolved());
}

TEST_F(EngineControllerTest, PlayKeepsAnimatingOffScreenOnlyWhileItRuns) {
    animator.SetCullingMode(AnimatorCullingMode::CullCompletely);
    engine::Promise<void> opened = controller->Play(OPEN, false);
    // The door was set to cull completely, so a true answer here means that the running play has
    // overridden the setting. It comes back once the play settles.
    EXPECT_TRUE(controller->PlayOnInvisible());
    FramesUntilSettled(opened);
    EXPECT_EQ(animator.CullingMode(), AnimatorCullingMode::CullCompletely);

    // An interrupted play puts the setting back too, instead of leaving the next play to keep the
    // forced value for good.
    controller->Play(OPEN, false);
    Frames(1);
    engine::Promise<void> closed = controller->Play(CLOSE, false);
    EXPECT_TRUE(controller->PlayOnInvisible());
    FramesUntilSettled(closed);
    EXPECT_EQ(animator.CullingMode(), AnimatorCullingMode::CullCompletely);
}

TEST_F(EngineControllerTest, WatchReenablesADisabledAnimator) {
    engine::Promise<void> opened = controller->Play(OPEN, false);
    // Pausing disables the animator without ending the play. The watch spends one frame turning it
    // on again, and the full two frames of opening follow, three in all.
    controller->Pause();
    EXPECT_FALSE(controller->AnimationEnabled());
    Frames(1);
    EXPECT_TRUE(animator.IsEnabled());
    EXPECT_EQ(FramesUntilSettled(opened), 2) << "the paused frame did not advance the state";
}

TEST_F(EngineControllerTest, CompletionWithoutAPlayWaitsForTheStateToChange) {
    // With no play under way, the promise waits for the animator to leave its present state. The
    // looping idle does not do that by itself, so it is still pending after three frames.
    engine::Promise<void> changed = controller->OnCompleteCurrentAnimation();
    Frames(3);
    EXPECT_TRUE(changed.IsPending());
    animator.Play("close");
    EXPECT_EQ(FramesUntilSettled(changed), 1);

    engine::Promise<void> opened = controller->Play(OPEN, false);
    engine::Promise<void> completion = controller->OnCompleteCurrentAnimation();
    EXPECT_TRUE(completion.IsPending());
    FramesUntilSettled(opened);
    EXPECT_TRUE(completion.IsResolved()) << "it is the current play's promise";
}

TEST_F(EngineControllerTest, ParametersAreSetOnlyOnAnActiveAnimator) {
    controller->SetFloat(AnimationData("speed"), 2.5f);
    controller->SetInteger(AnimationData("level"), 3);
    controller->SetBoolean(AnimationData("open"), true);
    controller->SetTrigger(AnimationData("knock"));
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 2.5f);
    EXPECT_EQ(animator.GetInteger("level"), 3);
    EXPECT_TRUE(animator.GetBool("open"));
    EXPECT_EQ(animator.TriggerCount("knock"), 1);

    door.SetActive(false);
    // Values sent while the object is inactive are dropped, not stored for later: the speed stays
    // 2.5 and the trigger count stays 1.
    controller->SetFloat(AnimationData("speed"), 1.0f);
    controller->SetTrigger(AnimationData("knock"));
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 2.5f);
    EXPECT_EQ(animator.TriggerCount("knock"), 1);
}

TEST_F(EngineControllerTest, ArtIsTheAnimatorsStatesAndChildObjects) {
    EXPECT_TRUE(controller->HasAnimation(CLOSE));
    EXPECT_THAT(controller->GetAnimations(), ElementsAre("idle", "open", "close"));
    engine::GameObject& hinge = Make("hinge", &door);
    Make("pin", &hinge).GetTransform().SetLocalPosition({0.5f, -1.0f, 2.0f});
    EXPECT_TRUE(controller->HasBone("hinge/pin"));
    EXPECT_FALSE(controller->HasBone("pin")) << "a path from the animator's object, not a search";
    // Only x and y of the child's local position are returned; the depth of 2 is left out.
    EXPECT_EQ(controller->GetBoneLocalPosition("hinge/pin"), (engine::Vector2{0.5f, -1.0f}));
    // An unknown path gives zero, the same answer as a bone at the origin, so only HasBone can
    // tell the two apart.
    EXPECT_EQ(controller->GetBoneLocalPosition("pin"), (engine::Vector2{0.0f, 0.0f}));
    controller->SetPlayOnInvisible(false);
    EXPECT_EQ(animator.CullingMode(), AnimatorCullingMode::CullCompletely);
    EXPECT_FALSE(controller->HasSkin("default"));
}

TEST_F(EngineControllerTest, AlphaRunsTheAnimatorOnlyWhenFullyOpaque) {
    auto& frame = door.AddComponent<engine::SpriteRenderer>();
    engine::GameObject& panel = Make("panel", &door);
    auto& panel_sprite = panel.AddComponent<engine::SpriteRenderer>();
    panel_sprite.SetColor({1.0f, 1.0f, 1.0f, 0.3f});
    // Hidden before the first fade, so that this sprite is passed over and keeps its alpha of 0.3.
    panel.SetActive(false);
    engine::GameObject& figure = Make("figure", &door);
    auto& skeleton = figure.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetSkeletonData(animation_test::KnightData());
    auto& dust = door.AddComponent<engine::ParticleSystem>();
    // Forgets whatever was recorded during setup, so the counts below cover only the calls made by
    // SetAlpha.
    dust.ClearCalls();

    // Any alpha below one is a fade: the animator is switched off, active sprites and skeletons on
    // the door and its children take the alpha, and particles stop.
    controller->SetAlpha(0.5f);
    EXPECT_FALSE(animator.IsEnabled());
    EXPECT_FLOAT_EQ(frame.Color().a, 0.5f);
    EXPECT_FLOAT_EQ(core::SkeletonLook::Of(skeleton).Color().a, 0.5f);
    EXPECT_FLOAT_EQ(panel_sprite.Color().a, 0.3f) << "inactive at the time";
    ASSERT_EQ(dust.Calls().size(), 1u);
    EXPECT_EQ(dust.Calls()[0].method, "Stop");

    // Turning the animator back on gathers the renderers again, so ones it shows meanwhile are faded.
    panel.SetActive(true);
    controller->SetAlpha(1.0f);
    EXPECT_TRUE(animator.IsEnabled());
    EXPECT_FLOAT_EQ(frame.Color().a, 1.0f);
    EXPECT_FLOAT_EQ(panel_sprite.Color().a, 1.0f);
    EXPECT_FLOAT_EQ(core::SkeletonLook::Of(skeleton).Color().a, 1.0f);
    // One Stop from the fade and one Play from the return to full alpha. Gathering the renderers a
    // second time must not start the particles twice.
    ASSERT_EQ(dust.Calls().size(), 2u) << "once, not once per pass";
    EXPECT_EQ(dust.Calls()[1].method, "Play");
}

} // namespace
