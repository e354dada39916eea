/*
 * Plays pooled battle effects and particle views from small templates registered on the test
 * engine, and checks when they go back to the pool or are destroyed. The test class registers its
 * templates in the constructor, and a test must call StartMatch before it touches the pool or the
 * playfield. Time passes in engine frames, with expectations placed shortly before and shortly
 * after the moment at which a state or delay should end. Handles are kept because they can still
 * be asked about an object after it is destroyed, unlike a raw pointer.
 */
#include "engine/widgets/animator.h"
#include "engine/widgets/animator_controller.h"
#include "engine/widgets/particle_system.h"
#include "battle/explosion_animation.h"
#include "battle/particles_view.h"
#include "battle/sorting_group.h"
#include "match_fixture.h"

#include <algorithm>

namespace {

using battle::ExplosionAnimation;
using battle::ParticlesView;

const std::string ANIMATED = "Effects/TestBoom";
const std::string PLAIN = "Effects/PlainBoom";

// in 0.5 s, idle 0.25 s, out 0.5 s, explosion 0.75 s.
std::shared_ptr<engine::AnimatorController> BoomStates() {
    auto states = std::make_shared<engine::AnimatorController>("boom");
    states->AddState("in", 0.5f, false);
    states->AddState("idle", 0.25f, false);
    states->AddState("out", 0.5f, false);
    states->AddState("explosion", 0.75f, false);
    return states;
}

class EffectsTest : public match_test::MatchFixture {
protected:
    EffectsTest() {
        engine.RegisterTemplate(ANIMATED, [](engine::GameObject& object) {
            // BoomStates is called inside the callback, so two instances of this template do not
            // share one controller.
            object.AddComponent<engine::Animator>().SetController(BoomStates());
            object.AddComponent<ExplosionAnimation>();
        });
        engine.RegisterTemplate(PLAIN, [](engine::GameObject& object) { object.AddComponent<ExplosionAnimation>(); });
        engine.RegisterTemplate("Particles/Burst", [](engine::GameObject& object) {
            object.AddComponent<battle::SortingGroup>();
            engine::ParticleSystem& main = object.AddComponent<engine::ParticleSystem>();
            main.Main().loop = false;
            main.Main().duration = 1.0f;
            // The child's 1.5 s outlast the parent's 1 s, so a wait that looked at the root system
            // alone would end half a second early.
            engine::GameObject& child = object.GetEngine().CreateObject("Sparks", &object);
            engine::ParticleSystem& sparks = child.AddComponent<engine::ParticleSystem>();
            sparks.Main().loop = false;
            sparks.Main().duration = 1.5f;
        });
        engine.RegisterTemplate("Particles/Smoke", [](engine::GameObject& object) {
            object.AddComponent<engine::ParticleSystem>().Main().loop = true;
        });
    }
    battle::PlayfieldPoolManager& Pool() const { return playfield->PoolManager(); }
    // Whether the effect is back in its pool (pooled objects wait deactivated).
    static bool Pooled(const engine::Handle<ExplosionAnimation>& effect) {
        // A destroyed effect gives false as well, so a false result alone does not prove that the
        // effect is still playing.
        return effect && !effect->GetGameObject().ActiveSelf();
    }
    // Seconds of engine frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Renting and returning at once leaves a handle on the effect that the next rent of this
    // template is expected to hand out. The template must carry ExplosionAnimation, because the
    // cast result is dereferenced.
    engine::Handle<ExplosionAnimation> Peek(const std::string& effect_template) {
        auto* effect = dynamic_cast<ExplosionAnimation*>(Pool().RentEffect(effect_template));
        Pool().ReturnEffect(effect_template, *effect);
        return engine::Handle<ExplosionAnimation>(effect);
    }
};

TEST_F(EffectsTest, AnExplosionGoesBackToItsPoolWhenItsAnimationEnds) {
    StartMatch();
    const engine::Handle<ExplosionAnimation> effect = Peek(ANIMATED);
    ExplosionAnimation::PlayExplosionAndDestroy(Pool(), ANIMATED, engine::Vector3(2.0f, 3.0f, 0.0f));
    ASSERT_FALSE(Pooled(effect)) << "the waiting effect was rented";
    EXPECT_EQ(effect->GetTransform().Position(), engine::Vector3(2.0f, 3.0f, 0.0f));
    // After 0.5 s the 0.75 s explosion state is still running; the next 0.4 s bring the total to
    // 0.9 s, past its end.
    Seconds(0.5f);
    EXPECT_FALSE(Pooled(effect));
    Seconds(0.4f);
    EXPECT_TRUE(Pooled(effect));
    EXPECT_EQ(Peek(ANIMATED).Get(), effect.Get()) << "the same effect serves again";
}

TEST_F(EffectsTest, PlayAndDestroyReturnsTheEffectAfterInIdleTheWaitAndOut) {
    StartMatch();
    const engine::Handle<ExplosionAnimation> effect = Peek(ANIMATED);
    ExplosionAnimation::PlayAndDestroy(Pool(), ANIMATED, engine::Vector3::Zero(), 1.0f);
    // The return is due at 0.5 + 0.25 + 1.0 + 0.5 = 2.25 s, so it is checked at 2.0 s and again at
    // 2.4 s.
    Seconds(2.0f);
    EXPECT_FALSE(Pooled(effect)) << "in, idle and the wait take 1.75 s, out half a second more";
    Seconds(0.4f);
    EXPECT_TRUE(Pooled(effect));
}

TEST_F(EffectsTest, AnEffectDestroyedWhileWaitingIsNotReturned) {
    StartMatch();
    const engine::Handle<ExplosionAnimation> effect = Peek(PLAIN);
    ExplosionAnimation::PlayAndDestroy(Pool(), PLAIN, engine::Vector3::Zero(), 1.0f);
    ASSERT_FALSE(Pooled(effect));
    // The effect dies inside its 1 s wait, and the 2 s that follow run past the end of that wait,
    // so an attempt to return the dead effect would show up in the errors.
    engine.Destroy(effect->GetGameObject());
    Seconds(2.0f);
    EXPECT_FALSE(effect);
    EXPECT_NE(Peek(PLAIN).Get(), nullptr) << "the pool makes a new one";
    EXPECT_TRUE(errors.empty());
}

TEST_F(EffectsTest, ATemplateWithoutAnAnimatedEffectIsLoggedAndPlaysNothing) {
    StartMatch();
    // The object does have a BattleEffect, but not the ExplosionAnimation that the call needs.
    engine.RegisterTemplate("Effects/Bare",
                            [](engine::GameObject& object) { object.AddComponent<battle::BattleEffect>(); });
    ExplosionAnimation::PlayExplosionAndDestroy(Pool(), "Effects/Bare", engine::Vector3::Zero());
    // This must stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("Effects/Bare"), std::string::npos);
}

TEST_F(EffectsTest, FreeDestroysTheViewOnceAfterItsDelay) {
    StartMatch();
    ParticlesView* view = ParticlesView::Create(playfield->GetGameObject(), "Particles/Burst");
    ASSERT_NE(view, nullptr);
    // The root system and the one on its child are both collected.
    EXPECT_EQ(view->Particles().size(), 2u);
    view->SetSortingOrder(7).SetSortingLayer(2);
    EXPECT_EQ(view->GetComponent<battle::SortingGroup>()->SortingOrder(), 7);
    EXPECT_EQ(view->GetComponent<battle::SortingGroup>()->SortingLayerId(), 2);
    engine::Handle<ParticlesView> handle(view);
    engine::Promise<void> first = view->Free();
    engine::Promise<void> second = view->Free();
    EXPECT_TRUE(second.IsResolved()) << "a second call has nothing to do";
    // The view reports itself destroyed as soon as Free is called, while the object behind it
    // lives on until the delay ends. That is why the raw pointer may still be used here.
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_FALSE(view->Particles().front()->IsPlaying());
    // The delay is bracketed between 1.9 s and 2.1 s; after that only the handle and the promise
    // may be asked.
    Seconds(1.9f);
    EXPECT_TRUE(first.IsPending());
    EXPECT_TRUE(handle);
    Seconds(0.2f);
    EXPECT_TRUE(first.IsResolved());
    EXPECT_FALSE(handle);
}

TEST_F(EffectsTest, FreeWhenCompletedWaitsForTheLongestOneShotSystem) {
    StartMatch();
    struct Case {
        std::string resource;
        float lives;
    };
    // Both views stay 2 s beyond their longest one-shot system. Smoke only loops, which adds
    // nothing and gives 2.0 s; Burst takes the child's duration, so 1.5 + 2.0 = 3.5 s.
    const std::vector<Case> cases = {{"Particles/Smoke", 2.0f}, {"Particles/Burst", 3.5f}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.resource);
        ParticlesView* view = ParticlesView::Create(playfield->GetGameObject(), test.resource);
        ASSERT_NE(view, nullptr);
        engine::Handle<ParticlesView> handle(view);
        engine::Promise<void> freed = view->FreeWhenCompleted();
        Seconds(test.lives - 0.1f);
        EXPECT_TRUE(handle);
        EXPECT_TRUE(freed.IsPending());
        Seconds(0.2f);
        EXPECT_FALSE(handle);
        EXPECT_TRUE(freed.IsResolved());
    }
}

TEST_F(EffectsTest, AMissingParticleResourceGivesNoViewAndOneErrorLine) {
    StartMatch();
    EXPECT_EQ(ParticlesView::Create(playfield->GetGameObject(), "Particles/Missing"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "View not found: Particles/Missing");
}

} // namespace
