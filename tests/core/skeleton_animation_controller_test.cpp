/*
 * Checks the controllers that play animations and change the look of a skeleton, for the world
 * component and the UI component. The shared tests run once per kind through a common base
 * pointer, and two smaller fixtures cover what each kind does in its own way. Each fixture adds
 * the component, gives it the knight's data and only then asks the factory for the controller. A
 * play goes from the controller to an entry on track 0, frames move that entry forward, and its
 * completion settles the promise that the play returned. A frame is 0.25 s, so the expected frame
 * counts follow from the animation lengths.
 */
#include "animation_test.h"
#include "core/animation_controller_factory.h"
#include "core/not_implemented_error.h"
#include "core/skeletal_animation_controller.h"
#include "core/skeleton_look.h"
#include "core/skeleton_ui_animation_controller.h"
#include "core/skeleton_world_animation_controller.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/skeleton_graphic.h"
#include "engine/widgets/track_entry.h"

#include <gmock/gmock.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using animation_test::AnimationTest;
using core::AnimationData;
using core::SkeletalAnimationController;
using core::SkeletonLook;
using core::SkeletonSkin;
using core::SkeletonUIAnimationController;
using core::SkeletonUpdateMode;
using core::SkeletonWorldAnimationController;
using ::testing::ElementsAre;

using animation_test::ATTACK;
using animation_test::IDLE;
using animation_test::WALK;

// Test parameter that decides which skeleton component the fixture adds, and with it which
// controller the factory has to return.
enum class Kind { World, UI };

// googletest finds this through the parameter's namespace and uses it in failure messages;
// otherwise an enum class value is printed as raw bytes.
void PrintTo(Kind kind, std::ostream* out) {
    *out << (kind == Kind::World ? "World" : "UI");
}

// What both skeleton back-ends do alike, run on each: a knight (idle 1 s, attack 0.5 s, walk 0.75 s)
// with two slots on each hand and one on the head.
class SkeletalControllerTest : public AnimationTest, public ::testing::WithParamInterface<Kind> {
protected:
    engine::GameObject& knight = Make("knight");
    // Points to the component through the base shared by both kinds, so the tests can't depend on
    // one of them. The game object holds the component; this is only a view of it.
    engine::SkeletonComponent* skeleton = nullptr;
    SkeletalAnimationController* controller = nullptr;

    // The component must exist before the factory is called, as the controller is chosen by it. A
    // controller of another type makes the cast null, and the fatal check then keeps the test body
    // from running. The slots give hand_l two entries, hand_r one and head one; the visibility
    // test relies on that layout.
    void SetUp() override {
        if (GetParam() == Kind::World) {
            skeleton = &knight.AddComponent<engine::SkeletonAnimation>();
        } else {
            skeleton = &knight.AddComponent<engine::SkeletonGraphic>();
        }
        skeleton->SetSkeletonData(animation_test::KnightData());
        controller = dynamic_cast<SkeletalAnimationController*>(
            core::AnimationControllerFactory::CreateAnimationController(knight));
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->GetAnimator(), skeleton);
        SkeletonLook& look = Look();
        look.AddSlot("glove_l", "hand_l");
        look.AddSlot("sword", "hand_r");
        look.AddSlot("shield", "hand_l");
        look.AddSlot("helm", "head");
    }
    SkeletonLook& Look() { return SkeletonLook::Of(*skeleton); }
    // The entry on track 0, or null before anything has been started there. Fetch it again after
    // each play, since a new play replaces the entry.
    engine::TrackEntry* Current() { return skeleton->AnimationState().GetCurrent(0); }
    // The name must be one of the slots added in SetUp, because the result of the search is
    // followed without a check.
    float SlotAlpha(const char* name) { return Look().FindSlot(name)->color.a; }
};

// The names from the lambda become the end of the test names, which lets one kind be run by
// filter. They must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Skeletons, SkeletalControllerTest, ::testing::Values(Kind::World, Kind::UI),
                         [](const auto& param_info) { return param_info.param == Kind::World ? "World" : "UI"; });

// Attack lasts 0.5 s, so two frames of 0.25 s complete it. The last playing animation is recorded
// at the start, the last played one at the end, and the current one is empty again after
// completion.
TEST_P(SkeletalControllerTest, NonLoopingPlayResolvesWhenTheEntryCompletes) {
    engine::Promise<void> attacked = controller->Play(ATTACK, false);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->AnimationName(), "attack");
    EXPECT_FALSE(Current()->Loop());
    EXPECT_EQ(controller->CurrentPlayingAnimation(), ATTACK);
    EXPECT_EQ(controller->LastPlayingAnimation(), ATTACK);
    EXPECT_GE(Look().MeshBuilds(), 1) << "refreshed at once";
    EXPECT_EQ(FramesUntilSettled(attacked), 2);
    EXPECT_EQ(controller->CurrentPlayingAnimation(), std::nullopt);
    EXPECT_EQ(controller->LastPlayedAnimation(), ATTACK);
}

// A repeated request joins the running play and doesn't start it over. After one frame the entry
// stands at 0.25 s, and one more frame reaches 0.5 s and resolves both promises; a restart would
// have needed two.
TEST_P(SkeletalControllerTest, RequestingThePlayingAnimationSharesItsPendingPromise) {
    engine::Promise<void> first = controller->Play(ATTACK, false);
    engine::TrackEntry* entry = Current();
    Frames(1);
    engine::Promise<void> second = controller->Play(ATTACK, false);
    EXPECT_TRUE(first.IsPending());
    EXPECT_TRUE(second.IsPending());
    EXPECT_EQ(Current(), entry) << "not restarted";
    Frames(1);
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(second.IsResolved());
}

// An interrupted play is resolved, not rejected, so code waiting on it carries on. The walk then
// counts from its own start: 0.75 s is three frames.
TEST_P(SkeletalControllerTest, ADifferentAnimationResolvesThePendingOne) {
    engine::Promise<void> attacked = controller->Play(ATTACK, false);
    Frames(1);
    engine::Promise<void> walked = controller->Play(WALK, false);
    EXPECT_TRUE(attacked.IsResolved());
    EXPECT_EQ(Current()->AnimationName(), "walk");
    EXPECT_EQ(FramesUntilSettled(walked), 3);
}

// Asking for an animation the skeleton lacks still ends the one in progress. It becomes the last
// played animation without ever having been the last playing one, which stays at attack.
TEST_P(SkeletalControllerTest, UnknownAnimationResolvesAtOnceButIsRecorded) {
    AnimationData fly("fly");
    engine::Promise<void> played = controller->Play(ATTACK, false);
    engine::Promise<void> flown = controller->Play(fly, false);
    EXPECT_TRUE(played.IsResolved());
    EXPECT_TRUE(flown.IsResolved());
    EXPECT_EQ(controller->CurrentPlayingAnimation(), std::nullopt);
    EXPECT_EQ(controller->LastPlayedAnimation(), fly);
    EXPECT_EQ(controller->LastPlayingAnimation(), ATTACK);
    EXPECT_FALSE(controller->HasAnimation(fly));
    EXPECT_TRUE(warnings.empty()) << "nothing was asked of the skeleton";
}

// On an inactive object a non-looping play resolves at once and puts no entry on the track, so
// nobody waits for an end that can't come. A looping play is still set up and recorded as current.
TEST_P(SkeletalControllerTest, InactiveObjectPlaysOnlyLoopingAnimations) {
    knight.SetActive(false);
    EXPECT_TRUE(controller->Play(ATTACK, false).IsResolved());
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(controller->CurrentPlayingAnimation(), std::nullopt);

    EXPECT_TRUE(controller->Play(IDLE, true).IsResolved());
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->AnimationName(), "idle");
    EXPECT_TRUE(Current()->Loop());
    EXPECT_EQ(controller->CurrentPlayingAnimation(), IDLE);
}

// A non-looping play switches running and off-screen updating on for its own duration and restores
// both when it completes. Off-screen playing set to false appears on the skeleton as the NoUpdate
// mode.
TEST_P(SkeletalControllerTest, NonLoopingPlayPutsBackRunningAndOffScreenSettings) {
    controller->SetAnimationEnabled(false);
    controller->SetPlayOnInvisible(false);
    engine::Promise<void> attacked = controller->Play(ATTACK, false);
    EXPECT_TRUE(controller->AnimationEnabled());
    EXPECT_TRUE(controller->PlayOnInvisible());
    FramesUntilSettled(attacked);
    EXPECT_FALSE(controller->AnimationEnabled());
    EXPECT_EQ(Look().UpdateWhenInvisible(), SkeletonUpdateMode::NoUpdate);

    // Interrupted: the settings from before the first play come back when the second completes.
    controller->Play(ATTACK, false);
    Frames(1);
    // The second play starts while the first one's temporary settings are in force. It has to keep
    // the values saved before the first play; saving the current ones would leave both settings on
    // for good.
    engine::Promise<void> walked = controller->Play(WALK, false);
    EXPECT_TRUE(controller->AnimationEnabled());
    FramesUntilSettled(walked);
    EXPECT_FALSE(controller->AnimationEnabled());
    EXPECT_FALSE(controller->PlayOnInvisible());

    // Four frames are one full idle cycle of 1 s. A looping play changes only the running flag,
    // and reaching the end of a cycle restores nothing.
    controller->Play(IDLE, true);
    Frames(4);
    EXPECT_TRUE(controller->AnimationEnabled()) << "a looping play leaves it running";
    EXPECT_FALSE(controller->PlayOnInvisible());
}

// A looping play has no completion at which to restore, so the settings of the play it interrupts
// must come back at the moment it takes over. The skeleton keeps running, as the loop needs it.
TEST_P(SkeletalControllerTest, LoopingPlayInterruptingAPlayPutsItsSettingsBack) {
    controller->SetPlayOnInvisible(false);
    engine::Promise<void> attacked = controller->Play(ATTACK, false);
    EXPECT_TRUE(controller->Play(IDLE, true).IsResolved());
    EXPECT_TRUE(attacked.IsResolved());
    EXPECT_FALSE(controller->PlayOnInvisible());
    EXPECT_TRUE(controller->AnimationEnabled());
}

// Starting idle resolves the attack, whose continuation calls Play again before the outer call has
// finished. The outer call must therefore cope with a walk that appeared in the middle of it: it
// resolves that one as well and then starts idle, so the request made by the outer caller wins.
TEST_P(SkeletalControllerTest, PlayFromAContinuationOfTheInterruptedPlayTakesOver) {
    engine::Promise<void> attacked = controller->Play(ATTACK, false);
    engine::Promise<void> chained;
    attacked.Then([&] { chained = controller->Play(WALK, false); });
    engine::Promise<void> idled = controller->Play(IDLE, false);
    EXPECT_TRUE(chained.IsResolved()) << "the outer play took over and resolved the chained one";
    EXPECT_TRUE(idled.IsPending());
    EXPECT_EQ(Current()->AnimationName(), "idle");
    EXPECT_EQ(controller->CurrentPlayingAnimation(), IDLE);
    EXPECT_EQ(FramesUntilSettled(idled), 4);
}

// StopOnTime takes a fraction of the animation's length: 0.5 of the 0.75 s walk is 0.375 s. It
// also pauses the skeleton, whereas GoToTime leaves it running. After Resume a single frame adds
// 0.25 s, giving 0.625 s.
TEST_P(SkeletalControllerTest, GoToTimeAndStopOnTimeMoveTheCurrentEntry) {
    controller->Play(IDLE, true);
    controller->GoToTime(0.5f);
    EXPECT_FLOAT_EQ(Current()->TrackTime(), 0.5f);
    EXPECT_TRUE(controller->AnimationEnabled());

    controller->Play(WALK, false);
    controller->StopOnTime(0.5f);
    EXPECT_FLOAT_EQ(Current()->TrackTime(), 0.375f);
    EXPECT_FALSE(controller->AnimationEnabled());
    Frames(4);
    EXPECT_FLOAT_EQ(Current()->TrackTime(), 0.375f) << "frozen there";
    controller->Resume();
    Frames(1);
    EXPECT_FLOAT_EQ(Current()->TrackTime(), 0.625f);
}

TEST_P(SkeletalControllerTest, MixDurationGoesToEachNewEntry) {
    controller->SetMixDuration(0.2f);
    controller->Play(WALK, true);
    EXPECT_FLOAT_EQ(Current()->MixDuration(), 0.2f);
}

// AddSkin only collects names; UpdateSkin builds the combined skin from them. The second argument
// names a skin that keeps the new one out: silver is left out because gold was already added,
// while helmet goes in because hat was not. The ghost skin doesn't exist in the skeleton and is
// dropped.
TEST_P(SkeletalControllerTest, SkinsAreCombinedInOrderOnlyWhenUpdated) {
    controller->AddSkin("gold");
    controller->AddSkin("silver", "gold");
    controller->AddSkin("helmet", "hat");
    controller->AddSkin("ghost");
    EXPECT_EQ(Look().CustomSkin(), std::nullopt) << "nothing shows before UpdateSkin";
    // Hides the helmet slot so the later alpha check can show that UpdateSkin resets it.
    // Visibility changes therefore have to be made after the skin update, not before.
    controller->SetChildVisible("head", false);
    controller->UpdateSkin();
    EXPECT_EQ(Look().CustomSkin(), (SkeletonSkin{"customSkin", {"gold", "helmet"}}));
    EXPECT_FLOAT_EQ(SlotAlpha("helm"), 1.0f) << "slots are back in their setup pose";

    // Removing gold doesn't bring silver back, since silver was refused when it was added and
    // isn't remembered.
    controller->RemoveSkin("gold");
    controller->UpdateSkin();
    EXPECT_EQ(Look().CustomSkin(), (SkeletonSkin{"customSkin", {"helmet"}}));
    controller->ClearSkin();
    controller->AddSkin("silver");
    controller->UpdateSkin();
    EXPECT_EQ(Look().CustomSkin(), (SkeletonSkin{"customSkin", {"silver"}}));
    EXPECT_TRUE(controller->HasSkin("silver"));
    EXPECT_FALSE(controller->HasSkin("ghost"));
}

// The pattern matches part of a bone name, so "hand" reaches hand_l and hand_r but not head. Slots
// are hidden by setting their alpha to 0. A change that touches a slot rebuilds the mesh once, and
// one that finds no bone doesn't rebuild it.
TEST_P(SkeletalControllerTest, ChildVisibilityHidesTheSlotsOfMatchingBones) {
    controller->SetChildVisibleByPattern("hand", false);
    EXPECT_FLOAT_EQ(SlotAlpha("glove_l"), 0.0f);
    EXPECT_FLOAT_EQ(SlotAlpha("shield"), 0.0f);
    EXPECT_FLOAT_EQ(SlotAlpha("sword"), 0.0f);
    EXPECT_FLOAT_EQ(SlotAlpha("helm"), 1.0f);
    int builds = Look().MeshBuilds();
    controller->SetChildVisible("hand_r", true);
    EXPECT_FLOAT_EQ(SlotAlpha("sword"), 1.0f);
    EXPECT_FLOAT_EQ(SlotAlpha("shield"), 0.0f);
    EXPECT_EQ(Look().MeshBuilds(), builds + 1);
    controller->SetChildVisible("tail", false);
    EXPECT_EQ(Look().MeshBuilds(), builds + 1) << "an unknown bone changes nothing";
}

// Triggers and typed parameters have no counterpart on these controllers. They throw instead of
// doing nothing, so a caller that expects them notices at once.
TEST_P(SkeletalControllerTest, AnimatorParametersThrow) {
    EXPECT_THROW(controller->SetTrigger(AnimationData("hit")), core::NotImplementedError);
    EXPECT_THROW(controller->SetInteger(AnimationData("level"), 1), core::NotImplementedError);
    EXPECT_THROW(controller->SetFloat(AnimationData("speed"), 2.0f), core::NotImplementedError);
    EXPECT_THROW(controller->SetBoolean(AnimationData("open"), true), core::NotImplementedError);
}

// The animation list comes from the skeleton's data at the time of the call, so clearing the data
// empties it. A completion asked for before any play is already resolved, and one asked for during
// a play settles together with it. A play without data also resolves at once.
TEST_P(SkeletalControllerTest, ArtIsTheSkeletonData) {
    EXPECT_THAT(controller->GetAnimations(), ElementsAre("idle", "attack", "walk"));
    EXPECT_TRUE(controller->HasAnimation(WALK));
    EXPECT_TRUE(controller->OnCompleteCurrentAnimation().IsResolved()) << "before any play";
    engine::Promise<void> attacked = controller->Play(ATTACK, false);
    engine::Promise<void> completion = controller->OnCompleteCurrentAnimation();
    EXPECT_TRUE(completion.IsPending());
    FramesUntilSettled(attacked);
    EXPECT_TRUE(completion.IsResolved());

    skeleton->SetSkeletonData(nullptr);
    EXPECT_TRUE(controller->GetAnimations().empty());
    EXPECT_FALSE(controller->HasAnimation(WALK));
    EXPECT_TRUE(controller->Play(WALK, false).IsResolved());
}

// The world skeleton's own mapping.
class WorldControllerTest : public AnimationTest {
protected:
    // Declared before the skeleton, because members are initialized in order and the next one is
    // added to this object.
    engine::GameObject& knight = Make("knight");
    engine::SkeletonAnimation& skeleton = knight.AddComponent<engine::SkeletonAnimation>();
    SkeletonWorldAnimationController* controller = nullptr;

    void SetUp() override {
        skeleton.SetSkeletonData(animation_test::KnightData());
        controller = dynamic_cast<SkeletonWorldAnimationController*>(
            core::AnimationControllerFactory::CreateAnimationController(knight));
        ASSERT_NE(controller, nullptr);
    }
};

// Positions are read from the live skeleton, not from a copy: moving the bone changes the next
// answer. An unknown bone gives (0, 0), which is also a possible position, so HasBone is the way
// to tell them apart.
TEST_F(WorldControllerTest, BonesAreTheSkeletons) {
    EXPECT_TRUE(controller->HasBone("hand_r"));
    EXPECT_FALSE(controller->HasBone("tail"));
    EXPECT_EQ(controller->GetBoneLocalPosition("hand_r"), (engine::Vector2{0.5f, 1.0f}));
    skeleton.Skeleton().FindBone("hand_r")->SetLocalPosition({0.75f, 1.5f});
    EXPECT_EQ(controller->GetBoneLocalPosition("hand_r"), (engine::Vector2{0.75f, 1.5f}));
    EXPECT_EQ(controller->GetBoneLocalPosition("tail"), (engine::Vector2{0.0f, 0.0f}));
}

// Both setters have to refresh the mesh even though the component is switched off, and must leave
// it off afterwards. The two alphas are separate after a tint: the look shows 0.25 while the
// controller still answers 0.5.
TEST_F(WorldControllerTest, AlphaAndColorTintTheSkeletonAndKeepItsRunningFlag) {
    skeleton.SetEnabled(false);
    controller->SetAlpha(0.5f);
    SkeletonLook& look = SkeletonLook::Of(skeleton);
    EXPECT_FLOAT_EQ(look.Color().a, 0.5f);
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.5f);
    EXPECT_FALSE(skeleton.IsEnabled());
    int builds = look.MeshBuilds();

    controller->SetColor({1.0f, 0.0f, 0.0f, 0.25f});
    EXPECT_EQ(look.Color(), (engine::Color{1.0f, 0.0f, 0.0f, 0.25f}));
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.5f) << "the tint leaves the stored alpha";
    EXPECT_FALSE(skeleton.IsEnabled());
    EXPECT_EQ(look.MeshBuilds(), builds + 1);
}

// The report comes from AddSkin itself, without waiting for UpdateSkin, and names both the skin
// and the object.
TEST_F(WorldControllerTest, MissingSkinIsReported) {
    controller->AddSkin("ghost");
    EXPECT_THAT(errors, ElementsAre("skin 'ghost' not found in knight"));
}

// The first call makes one override per atlas material, two here, and each replacement takes the
// shader of its original.
TEST_F(WorldControllerTest, ChangeShaderBindsOverridesToTheirMaterialsShaders) {
    SkeletonLook& look = SkeletonLook::Of(skeleton);
    auto body = std::make_shared<core::SkeletonAtlas>();
    body->name = "knight_body";
    body->materials = {{"knight_body_mat", "Skeleton/Straight"}, {"knight_fx_mat", "Skeleton/Additive"}};
    look.SetAtlases({body});
    SkeletonWorldAnimationController::ChangeShader(skeleton);
    ASSERT_EQ(look.MaterialOverrides().size(), 2u);
    EXPECT_EQ(look.MaterialOverrides()[1].original, (core::SkeletonMaterial{"knight_fx_mat", "Skeleton/Additive"}));
    EXPECT_EQ(look.MaterialOverrides()[1].replacement.shader, "Skeleton/Additive");

    // Overrides present already are re-bound as they are, without reading the atlases again.
    look.MaterialOverrides()[0].replacement.shader = "Hidden/Lost";
    // With the atlases gone, the second call can only work from the existing overrides. The lost
    // shader must then come back from the stored original.
    look.SetAtlases({});
    SkeletonWorldAnimationController::ChangeShader(skeleton);
    ASSERT_EQ(look.MaterialOverrides().size(), 2u);
    EXPECT_EQ(look.MaterialOverrides()[0].replacement.shader, "Skeleton/Straight");
    EXPECT_TRUE(errors.empty());
}

// The check is all or nothing: one atlas is valid and the other null, yet no override is made even
// for the valid one. In the first row both the data and an atlas are missing and only the data is
// reported, so the data is checked first.
TEST_F(WorldControllerTest, ChangeShaderRefusesMissingDataOrAtlases) {
    struct Case {
        const char* what;
        bool data;
        const char* error;
    };
    const Case cases[] = {
        {"no skeleton data", false, "ghost has no skeleton data"},
        {"an atlas did not load", true, "ghost has no atlas asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Errors collect over the whole test, so they are emptied for each row to leave exactly
        // one to compare.
        errors.clear();
        engine::GameObject& ghost = Make("ghost");
        auto& art = ghost.AddComponent<engine::SkeletonAnimation>();
        if (c.data) {
            art.SetSkeletonData(animation_test::KnightData());
        }
        auto atlas = std::make_shared<core::SkeletonAtlas>();
        atlas->materials = {{"ghost_mat", "Skeleton/Straight"}};
        SkeletonLook::Of(art).SetAtlases({atlas, nullptr});
        SkeletonWorldAnimationController::ChangeShader(art);
        EXPECT_THAT(errors, ElementsAre(c.error));
        EXPECT_TRUE(SkeletonLook::Of(art).MaterialOverrides().empty());
    }
}

// The UI skeleton's own mapping.
class UIControllerTest : public AnimationTest {
protected:
    engine::GameObject& hero = Make("hero");
    engine::SkeletonGraphic& graphic = hero.AddComponent<engine::SkeletonGraphic>();
    SkeletonUIAnimationController* controller = nullptr;

    void SetUp() override {
        graphic.SetSkeletonData(animation_test::KnightData());
        controller = dynamic_cast<SkeletonUIAnimationController*>(
            core::AnimationControllerFactory::CreateAnimationController(hero));
        ASSERT_NE(controller, nullptr);
    }
};

// On the UI component pausing maps to the freeze flag, inverted, and not to the component's
// enabled state.
TEST_F(UIControllerTest, RunningIsNotBeingFrozen) {
    EXPECT_TRUE(controller->AnimationEnabled());
    controller->Pause();
    EXPECT_TRUE(graphic.Freeze());
    EXPECT_TRUE(graphic.IsEnabled()) << "the component itself stays on";
    controller->Resume();
    EXPECT_FALSE(graphic.Freeze());
}

// SetAlpha replaces only the alpha of the graphic's color and keeps its red, green and blue.
// SetColor goes to the renderers instead and leaves the graphic at 0.5. Unlike on the world
// controller, the tint's alpha also becomes the controller's stored alpha.
TEST_F(UIControllerTest, AlphaGoesToTheGraphicAndColorToItsRenderers) {
    graphic.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    graphic.SetFreeze(true);
    controller->SetAlpha(0.5f);
    EXPECT_EQ(graphic.Color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_TRUE(graphic.Freeze()) << "unfrozen only for the refresh";

    controller->SetColor({1.0f, 1.0f, 0.0f, 0.75f});
    EXPECT_EQ(SkeletonLook::Of(graphic).RendererColor(), (engine::Color{1.0f, 1.0f, 0.0f, 0.75f}));
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.75f) << "the tint's alpha is stored";
    EXPECT_FLOAT_EQ(graphic.Color().a, 0.5f);
}

// The knight's data does contain hand_r, but this controller answers false and (0, 0) for it, so
// code shared by both kinds can't count on bones.
TEST_F(UIControllerTest, BonesAreNotExposed) {
    EXPECT_FALSE(controller->HasBone("hand_r"));
    EXPECT_EQ(controller->GetBoneLocalPosition("hand_r"), (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(UIControllerTest, MissingSkinIsSkippedQuietly) {
    controller->AddSkin("ghost");
    EXPECT_TRUE(errors.empty());
}

// The controller outlives its skeleton here. The promise is rejected with an empty error, which
// lets a caller tell a vanished object from a real failure. The graphic reference must not be used
// after the destroy call.
TEST_F(UIControllerTest, PlayWithoutItsSkeletonIsRejectedWithoutAnError) {
    engine.Destroy(graphic);
    engine::Promise<void> played = controller->Play(ATTACK, false);
    ASSERT_TRUE(played.IsRejected());
    EXPECT_TRUE(played.GetError().IsEmpty());
    played.Catch([](const engine::Error&) {});
}

// A null skeleton doesn't replace the working one. The warning has to contain the object's name,
// or it couldn't be traced to its source.
TEST_F(UIControllerTest, InitWithoutASkeletonWarnsAndKeepsTheOldOne) {
    controller->Init(nullptr);
    EXPECT_EQ(controller->Animator(), &graphic);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("hero"), std::string::npos);
}

} // namespace
