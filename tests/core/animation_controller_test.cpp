/*
 * Checks how a controller is chosen for an object, what the back-ends promise while they play, and
 * what the plain controller does without a skeleton or animator. All tests but the last build
 * their objects through the AnimationTest fixture and take the controller from the factory or from
 * a template. Where time matters they step it with Frames, a quarter second each, so durations
 * become exact frame counts. Listeners go on before the call under test, because the expected
 * lists include its first event.
 */
#include "animation_test.h"
#include "core/animation_controller.h"
#include "core/animation_controller_factory.h"
#include "core/engine_animation_controller.h"
#include "core/skeleton_ui_animation_controller.h"
#include "core/skeleton_world_animation_controller.h"
#include "engine/tween_manager.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/skeleton_graphic.h"
#include "engine/widgets/sprite_renderer.h"

#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using animation_test::AnimationTest;
using core::AbstractAnimationController;
using core::AnimationController;
using core::AnimationControllerFactory;
using core::AnimationData;
using core::EngineAnimationController;
using core::SkeletonUIAnimationController;
using core::SkeletonWorldAnimationController;
using ::testing::ElementsAre;

using animation_test::ATTACK;
using animation_test::IDLE;
using animation_test::OPEN;
using animation_test::WALK;

using FactoryTest = AnimationTest;

// The factory tries the animator, then the world skeleton, then the UI skeleton, and falls back to
// the plain AnimationController. An object carrying all three gets EngineAnimationController.
TEST_F(FactoryTest, ChoosesByTheObjectsOwnComponentsInOrder) {
    enum Parts { ANIMATOR = 1, WORLD = 2, UI = 4, ANIMATOR_ON_CHILD = 8 };
    struct Case {
        const char* what;
        int parts;
        std::function<bool(AbstractAnimationController*)> is_expected;
    };
    // typeid compares the exact dynamic type, so the last two cases reject a class derived from
    // AnimationController, which dynamic_cast would let through.
    const Case cases[] = {
        {"animator before skeletons", ANIMATOR | WORLD | UI,
         [](AbstractAnimationController* c) { return dynamic_cast<EngineAnimationController*>(c) != nullptr; }},
        {"world skeleton before UI skeleton", WORLD | UI,
         [](AbstractAnimationController* c) { return dynamic_cast<SkeletonWorldAnimationController*>(c) != nullptr; }},
        {"UI skeleton", UI,
         [](AbstractAnimationController* c) { return dynamic_cast<SkeletonUIAnimationController*>(c) != nullptr; }},
        {"nothing", 0, [](AbstractAnimationController* c) { return typeid(*c) == typeid(AnimationController); }},
        {"children are not looked at", ANIMATOR_ON_CHILD,
         [](AbstractAnimationController* c) { return typeid(*c) == typeid(AnimationController); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& object = Make(c.what);
        if (c.parts & ANIMATOR) {
            object.AddComponent<engine::Animator>().SetController(animation_test::DoorStates());
        }
        if (c.parts & WORLD) {
            object.AddComponent<engine::SkeletonAnimation>().SetSkeletonData(animation_test::KnightData());
        }
        if (c.parts & UI) {
            object.AddComponent<engine::SkeletonGraphic>().SetSkeletonData(animation_test::KnightData());
        }
        if (c.parts & ANIMATOR_ON_CHILD) {
            Make("child", &object).AddComponent<engine::Animator>();
        }
        AbstractAnimationController* controller = AnimationControllerFactory::CreateAnimationController(object);
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(c.is_expected(controller));
        EXPECT_EQ(&controller->GetGameObject(), &object);
    }
}

// By default a controller already on the object is returned and no component is added. Passing
// true skips that reuse and puts a second controller beside the first, which stays.
TEST_F(FactoryTest, ReturnsTheExistingControllerUnlessForced) {
    engine::GameObject& object = Make("unit");
    object.AddComponent<engine::SkeletonAnimation>().SetSkeletonData(animation_test::KnightData());
    AbstractAnimationController* first = AnimationControllerFactory::CreateAnimationController(object);
    size_t components = object.ComponentCount();
    EXPECT_EQ(AnimationControllerFactory::CreateAnimationController(object), first);
    EXPECT_EQ(object.ComponentCount(), components);

    AbstractAnimationController* forced = AnimationControllerFactory::CreateAnimationController(object, true);
    EXPECT_NE(forced, first);
    EXPECT_EQ(object.GetComponents<AbstractAnimationController>().size(), 2u);
}

// The third argument is the object whose components decide the back-end; the controller still goes
// on the first. holder has no skeleton, so searching there would have led to the plain controller.
TEST_F(FactoryTest, SearchesTheTargetObjectAndAddsToTheGivenOne) {
    engine::GameObject& holder = Make("holder");
    engine::GameObject& art = Make("art");
    auto& skeleton = art.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetSkeletonData(animation_test::KnightData());
    auto* controller = dynamic_cast<SkeletonWorldAnimationController*>(
        AnimationControllerFactory::CreateAnimationController(holder, false, &art));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(&controller->GetGameObject(), &holder);
    EXPECT_EQ(controller->Animator(), &skeleton);
    EXPECT_EQ(art.GetComponent<AbstractAnimationController>(), nullptr);
}

// A destroyed object gives null and exactly one warning, so a caller has to be ready for null.
TEST_F(FactoryTest, RefusesAnObjectThatIsGone) {
    engine::GameObject& object = Make("gone");
    engine.Destroy(object);
    EXPECT_EQ(AnimationControllerFactory::CreateAnimationController(object), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("gone"), std::string::npos);
}

// These templates add the controllers themselves, so no factory call picks the component to
// animate. The knight and the door find theirs on a child, and the hero uses the one assigned to
// it.
TEST_F(FactoryTest, ControllersOnTemplatesFindTheirAnimatingComponent) {
    engine.RegisterTemplate("Units/Knight", [](engine::GameObject& root) {
        engine::GameObject& art = root.GetEngine().CreateObject("art", &root);
        art.AddComponent<engine::SkeletonAnimation>().SetSkeletonData(animation_test::KnightData());
        root.AddComponent<SkeletonWorldAnimationController>();
    });
    engine.RegisterTemplate("Windows/Hero", [](engine::GameObject& root) {
        engine::Engine& e = root.GetEngine();
        // With two candidates of one type, a search could settle on this one; the component given
        // to SetTemplateAnimator has to win.
        e.CreateObject("first", &root).AddComponent<engine::SkeletonGraphic>();
        auto& assigned = e.CreateObject("assigned", &root).AddComponent<engine::SkeletonGraphic>();
        root.AddComponent<SkeletonUIAnimationController>().SetTemplateAnimator(&assigned);
    });
    engine.RegisterTemplate("Doors/Door", [](engine::GameObject& root) {
        root.GetEngine().CreateObject("hinge", &root).AddComponent<engine::Animator>();
        root.AddComponent<EngineAnimationController>();
    });

    engine::GameObject* knight = engine.Instantiate("Units/Knight");
    auto* world = knight->GetComponent<SkeletonWorldAnimationController>();
    EXPECT_EQ(world->Animator(), knight->Find("art")->GetComponent<engine::SkeletonAnimation>());
    // The root has no skeleton of its own, so a new controller would be a plain one. The factory
    // has to look for an existing controller before it looks at components.
    EXPECT_EQ(AnimationControllerFactory::CreateAnimationController(*knight), world);

    engine::GameObject* hero = engine.Instantiate("Windows/Hero");
    EXPECT_EQ(hero->GetComponent<SkeletonUIAnimationController>()->Animator(),
              hero->Find("assigned")->GetComponent<engine::SkeletonGraphic>());

    engine::GameObject* door = engine.Instantiate("Doors/Door");
    EXPECT_EQ(door->GetComponent<EngineAnimationController>()->GetAnimator(),
              door->Find("hinge")->GetComponent<engine::Animator>());
}

// The shared behaviour of every back-end, on art that has the animations "attack", "walk" and "idle"
// (or "open" for the animator).
class FacadeTest : public AnimationTest {
protected:
    // The cast is unchecked and relies on the factory's choice: the object needs the
    // SkeletonAnimation added here and no engine::Animator, which would win over it.
    SkeletonWorldAnimationController& WorldKnight(engine::GameObject& object) {
        object.AddComponent<engine::SkeletonAnimation>().SetSkeletonData(animation_test::KnightData());
        return static_cast<SkeletonWorldAnimationController&>(
            *AnimationControllerFactory::CreateAnimationController(object));
    }
    // Attach this before playing, or the first start may be missed.
    void WatchStarts(engine::SkeletonComponent& skeleton) {
        skeleton.AnimationState().OnStart().AddListener(
            [this](engine::TrackEntry& entry) { starts.push_back(entry.AnimationName()); });
    }
    std::vector<std::string> starts;
};

TEST_F(FacadeTest, SequencePlaysStrictlyOneAfterAnother) {
    engine::GameObject& object = Make("knight");
    SkeletonWorldAnimationController& controller = WorldKnight(object);
    WatchStarts(*controller.Animator());
    // At a quarter second per frame the three take 2, 3 and 4 frames. Were they to overlap, the
    // promise would settle before frame 9.
    engine::Promise<void> done = controller.PlaySequence({ATTACK, WALK, IDLE}, false);
    EXPECT_EQ(controller.CurrentPlayingAnimation(), ATTACK);
    // 0.5 + 0.75 + 1 seconds, each started when the one before completed.
    EXPECT_EQ(FramesUntilSettled(done), 9);
    EXPECT_THAT(starts, ElementsAre("attack", "walk", "idle"));
    EXPECT_EQ(controller.CurrentPlayingAnimation(), std::nullopt);
    EXPECT_EQ(controller.LastPlayedAnimation(), IDLE);
}

TEST_F(FacadeTest, SequenceWithLoopLastResolvesWhenTheLastStarts) {
    engine::GameObject& object = Make("knight");
    SkeletonWorldAnimationController& controller = WorldKnight(object);
    WatchStarts(*controller.Animator());
    // A looping idle never completes, so the promise waits only for attack and walk, 2 + 3 = 5
    // frames, and settles as idle starts.
    engine::Promise<void> done = controller.PlaySequence({ATTACK, WALK, IDLE}, true);
    EXPECT_EQ(FramesUntilSettled(done), 5);
    engine::TrackEntry* current = controller.Animator()->AnimationState().GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->AnimationName(), "idle");
    EXPECT_TRUE(current->Loop());
    EXPECT_EQ(controller.CurrentPlayingAnimation(), IDLE) << "a looping animation stays current";
    // Eight frames are two rounds of the 1 second idle. Looping has to go on inside the same
    // TrackEntry, without a new start being reported.
    Frames(8);
    EXPECT_EQ(controller.Animator()->AnimationState().GetCurrent(0), current);
    EXPECT_THAT(starts, ElementsAre("attack", "walk", "idle"));
}

// There is nothing to wait for, and no last animation to loop although the flag is true, so no
// frame is needed.
TEST_F(FacadeTest, EmptySequenceIsResolvedAtOnce) {
    engine::GameObject& object = Make("knight");
    EXPECT_TRUE(WorldKnight(object).PlaySequence({}, true).IsResolved());
}

TEST_F(FacadeTest, SequenceCopiesTheListItIsGiven) {
    engine::GameObject& object = Make("knight");
    SkeletonWorldAnimationController& controller = WorldKnight(object);
    WatchStarts(*controller.Animator());
    std::vector<AnimationData> list{ATTACK, WALK};
    engine::Promise<void> done = controller.PlaySequence(list, false);
    // attack is still playing here; a sequence that kept a reference to the list would find no
    // walk to go on with.
    list.clear();
    FramesUntilSettled(done);
    EXPECT_THAT(starts, ElementsAre("attack", "walk"));
}

// Code waiting on a play must not hang when the object goes. The promise is resolved, not
// rejected, so by itself it does not tell this ending from a normal one.
TEST_F(FacadeTest, DestroyingTheObjectResolvesAPendingPlay) {
    struct Case {
        const char* what;
        std::function<AbstractAnimationController&(engine::GameObject&)> make;
        // Has to exist in the art that make sets up: DoorStates has no attack, and KnightData has
        // no open.
        AnimationData animation;
    };
    const Case cases[] = {
        {"animator",
         [](engine::GameObject& o) -> AbstractAnimationController& {
             o.AddComponent<engine::Animator>().SetController(animation_test::DoorStates());
             return *AnimationControllerFactory::CreateAnimationController(o);
         },
         OPEN},
        {"world skeleton",
         [](engine::GameObject& o) -> AbstractAnimationController& {
             o.AddComponent<engine::SkeletonAnimation>().SetSkeletonData(animation_test::KnightData());
             return *AnimationControllerFactory::CreateAnimationController(o);
         },
         ATTACK},
        {"UI skeleton",
         [](engine::GameObject& o) -> AbstractAnimationController& {
             o.AddComponent<engine::SkeletonGraphic>().SetSkeletonData(animation_test::KnightData());
             return *AnimationControllerFactory::CreateAnimationController(o);
         },
         ATTACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& object = Make(c.what);
        AbstractAnimationController& controller = c.make(object);
        engine::Promise<void> played = controller.Play(c.animation, false);
        int continued = 0;
        played.Then([&] { ++continued; });
        // One frame is 0.25 s, half the length of open and of attack, so the play is still pending
        // when the object is destroyed.
        Frames(1);
        ASSERT_TRUE(played.IsPending());
        engine.Destroy(object);
        EXPECT_TRUE(played.IsResolved());
        EXPECT_EQ(continued, 1);
        // This brings the total to 1 s, past the normal end at 0.5 s, so a late completion would
        // show as a second continuation.
        Frames(3);
        EXPECT_EQ(continued, 1);
    }
}

TEST_F(FacadeTest, AlphaTweenDrivesAlphaAndDiesWithTheObject) {
    engine::GameObject& object = Make("effect");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    AbstractAnimationController& controller = *AnimationControllerFactory::CreateAnimationController(object);
    // Fades to 0 over 1 second. Two frames in, at 0.5 s, alpha lies strictly between the ends;
    // after five, at 1.25 s, the tween is over and alpha is at its target.
    engine::Tweener<float> tween = controller.AlphaTween(0.0f, 1.0f);
    Frames(2);
    EXPECT_GT(controller.Alpha(), 0.0f);
    EXPECT_LT(controller.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(renderer.Color().a, controller.Alpha());
    Frames(3);
    EXPECT_FLOAT_EQ(controller.Alpha(), 0.0f);

    engine::GameObject& other = Make("other");
    AbstractAnimationController& fading = *AnimationControllerFactory::CreateAnimationController(other);
    engine::Tweener<float> killed = fading.AlphaTween(0.0f, 1.0f);
    Frames(1);
    // Destroyed 0.25 s into a 1 second tween and checked at 0.5 s, so the tween cannot be inactive
    // merely from running out.
    engine.Destroy(other);
    Frames(1);
    EXPECT_FALSE(killed.IsActive());
}

TEST_F(FacadeTest, RandomTimeIsAFractionOfTheAnimation) {
    engine::GameObject& object = Make("knight");
    SkeletonWorldAnimationController& controller = WorldKnight(object);
    controller.Play(IDLE, true);
    // Idle lasts 1 s, so a valid track time lies in 0 to 1. A single random draw could land there
    // by luck, hence twenty.
    for (int i = 0; i < 20; ++i) {
        controller.GoToRandomTime();
        float time = controller.Animator()->AnimationState().GetCurrent(0)->TrackTime();
        EXPECT_GE(time, 0.0f);
        EXPECT_LE(time, 1.0f);
    }
}

// The plain controller, on an object with two sprite renderers (one on an inactive child) and a
// particle system.
class PlainControllerTest : public AnimationTest {
protected:
    // These fields are initialised in declaration order and later ones use earlier ones: objects
    // come before their children, and both before their components.
    engine::GameObject& object = Make("arrow");
    engine::GameObject& child = Make("tip", &object);
    engine::GameObject& hidden = Make("shadow", &object);
    engine::SpriteRenderer& body = object.AddComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer& tip = child.AddComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer& shadow = hidden.AddComponent<engine::SpriteRenderer>();
    engine::ParticleSystem& sparks = child.AddComponent<engine::ParticleSystem>();
    AbstractAnimationController* controller = nullptr;

    void SetUp() override {
        body.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
        // No test sets an alpha of 0.3, so finding it later shows that shadow was left alone.
        shadow.SetColor({0.0f, 0.0f, 0.0f, 0.3f});
        hidden.SetActive(false);
        // A system that started by itself would mix its own Play into the calls the tests compare.
        sparks.Main().play_on_awake = false;
        controller = AnimationControllerFactory::CreateAnimationController(object);
        sparks.ClearCalls();
    }
    std::vector<std::string> ParticleCalls() const {
        std::vector<std::string> calls;
        for (const engine::ParticleCall& call : sparks.Calls()) {
            calls.push_back(call.method);
        }
        return calls;
    }
};

// Alpha starts at 1, and setting 1 before any change is skipped: no colour is written and no Play
// is sent.
TEST_F(PlainControllerTest, AlphaOneOnAFreshControllerChangesNothing) {
    controller->SetAlpha(1.0f);
    EXPECT_EQ(body.Color(), (engine::Color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_TRUE(sparks.Calls().empty());
}

TEST_F(PlainControllerTest, AlphaFadesRenderersAndSwitchesParticles) {
    controller->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.5f);
    EXPECT_EQ(body.Color(), (engine::Color{1.0f, 0.5f, 0.25f, 0.5f})) << "red, green and blue are kept";
    EXPECT_FLOAT_EQ(tip.Color().a, 0.5f);
    EXPECT_THAT(ParticleCalls(), ElementsAre("Stop"));

    controller->SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(body.Color().a, 1.0f);
    EXPECT_FLOAT_EQ(tip.Color().a, 1.0f);
    EXPECT_THAT(ParticleCalls(), ElementsAre("Stop", "Play"));
    controller->SetAlpha(1.0f);
    EXPECT_THAT(ParticleCalls(), ElementsAre("Stop", "Play", "Play")) << "once changed, every set is applied";
}

TEST_F(PlainControllerTest, RenderersAreGatheredOnceFromTheActiveTree) {
    controller->SetAlpha(0.5f);
    // Both changes come after the first SetAlpha, when the renderer list is already fixed. The
    // second call reaches tip, while shadow keeps 0.3 and the added renderer keeps 1.
    hidden.SetActive(true);
    engine::GameObject& late = Make("late", &object);
    auto& added = late.AddComponent<engine::SpriteRenderer>();
    controller->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(tip.Color().a, 0.25f);
    EXPECT_FLOAT_EQ(shadow.Color().a, 0.3f);
    EXPECT_FLOAT_EQ(added.Color().a, 1.0f);
}

// The colour goes to the renderers whole, its alpha of 0.5 included, while the controller's own
// Alpha() stays at 1. After SetColor the two can therefore differ.
TEST_F(PlainControllerTest, ColorTintsRenderersButKeepsAlphaAndParticles) {
    controller->SetColor({0.0f, 1.0f, 0.0f, 0.5f});
    EXPECT_EQ(body.Color(), (engine::Color{0.0f, 1.0f, 0.0f, 0.5f}));
    EXPECT_EQ(tip.Color(), (engine::Color{0.0f, 1.0f, 0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(controller->Alpha(), 1.0f);
    EXPECT_TRUE(sparks.Calls().empty());
}

// Callers can wait on a play here as on any back-end, since the promises come back resolved. The
// two flags are still stored and read back.
TEST_F(PlainControllerTest, PlaysResolveAtOnceAndNothingIsAnimated) {
    EXPECT_TRUE(controller->Play(ATTACK, false).IsResolved());
    EXPECT_TRUE(controller->OnCompleteCurrentAnimation().IsResolved());
    EXPECT_FALSE(controller->HasAnimation(ATTACK));
    EXPECT_TRUE(controller->GetAnimations().empty());
    EXPECT_FALSE(controller->HasSkin("default"));
    controller->SetPlayOnInvisible(true);
    controller->SetAnimationEnabled(true);
    EXPECT_TRUE(controller->PlayOnInvisible());
    EXPECT_TRUE(controller->AnimationEnabled());
}

// muzzle occurs twice, three levels down under tip and a, and two levels down under the inactive
// shadow. The deeper one was made first, in the first branch, so a depth-first search would return
// (9, 9) where breadth-first gives (1, 2).
TEST_F(PlainControllerTest, BonesAreDescendantsFoundBreadthFirst) {
    engine::GameObject& deep_parent = Make("a", &child);
    Make("muzzle", &deep_parent).GetTransform().SetLocalPosition({9.0f, 9.0f, 0.0f});
    engine::GameObject& shallow = Make("muzzle", &hidden);
    shallow.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(controller->HasBone("muzzle"));
    EXPECT_EQ(controller->GetBoneLocalPosition("muzzle"), (engine::Vector2{1.0f, 2.0f}));
    // A path need not start at a direct child: a lies below tip, and the path still leads there.
    EXPECT_EQ(controller->GetBoneLocalPosition("a/muzzle"), (engine::Vector2{9.0f, 9.0f}));
    EXPECT_FALSE(controller->HasBone("barrel"));
    // A missing bone gives zero without an error, just as a bone at the origin would, so HasBone
    // is what tells them apart.
    EXPECT_EQ(controller->GetBoneLocalPosition("barrel"), (engine::Vector2{0.0f, 0.0f}));
}

} // namespace

#include "foundation/utils_looks.h"

namespace {

// A lookup by foundation::AnimationLook has to find a component once the controller is added. hero
// has no renderer, so the effect of SetAlpha is read from the controller itself.
TEST(AnimationLookTest, LookHelpersReachAnimationControllers) {
    engine::Engine e;
    e.Log().SetEcho(false);
    auto& object = e.CreateObject("hero");
    auto* controller = core::AnimationControllerFactory::CreateAnimationController(object);
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(object.GetComponent<foundation::AnimationLook>(), nullptr);
    foundation::Utils::SetAlpha(object, 0.25f);
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.25f);
}

} // namespace
