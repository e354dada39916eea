/*
 * Drives particle systems through whole lifetimes and checks what they report at each step. A test
 * builds its system from a template, starts it by hand and advances time with Frames, where one
 * frame is 0.25 s, so the default 1 s cycle takes four frames and the last 0.5 s particles need
 * two more. The tests separate three states that are easily confused: emitting, playing and alive.
 * They also read the recorded calls, which show how a request travels from a parent system to its
 * children.
 */
#include "engine/widgets/particle_system.h"
#include "engine/widgets/widget_test.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::ParticleCall;
using engine::ParticleStopAction;
using engine::ParticleStopBehavior;
using engine::ParticleSystem;

class ParticleSystemTest : public widget_test::WidgetTest {
protected:
    // A system that does not play by itself: one cycle of 1 s, particles living 0.5 s.
    ParticleSystem& MakeSystem(const std::string& name, GameObject* parent = nullptr,
                               const std::function<void(engine::ParticleMainSettings&)>& configure = {}) {
        // The settings are made inside the template so that they are in place while Instantiate
        // builds the object. Play-on-awake is on by default, and switching it off after
        // Instantiate would come too late, because the system would already be playing and have a
        // Play call on record.
        engine.RegisterTemplate(name, [&](GameObject& o) {
            auto& main = o.AddComponent<ParticleSystem>().Main();
            main.play_on_awake = false;
            main.loop = false;
            main.duration = 1.0f;
            main.start_lifetime = 0.5f;
            // Runs last, so a test can override the defaults above. An empty std::function tests
            // false and is skipped, since calling it would throw.
            if (configure) {
                configure(main);
            }
        });
        GameObject* object = engine.Instantiate(name, parent);
        return *object->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, OneCycleEmitsThenLivesOutItsParticles) {
    ParticleSystem& fx = MakeSystem("burst");
    EXPECT_FALSE(fx.IsAlive());
    fx.Play();
    EXPECT_TRUE(fx.IsEmitting());
    // Three frames of 0.25 s give 0.75 s, still inside the 1 s cycle. The fourth frame reaches 1.0
    // s and ends emission.
    Frames(3);
    EXPECT_FLOAT_EQ(fx.Time(), 0.75f);
    Frames(1);
    EXPECT_FALSE(fx.IsEmitting());
    EXPECT_TRUE(fx.IsPlaying()) << "its particles are still out";
    // This is 1.25 s. Particles emitted near the end of the cycle live until about 1.5 s, so the
    // system is alive here and finished one frame later.
    Frames(1);
    EXPECT_TRUE(fx.IsAlive());
    Frames(1);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleSystemTest, StopActionAppliesWhenTheSystemFinishes) {
    struct Case {
        const char* what;
        ParticleStopAction action;
        bool alive;
        bool active;
    };
    const Case cases[] = {
        {"none", ParticleStopAction::None, true, true},
        {"disable", ParticleStopAction::Disable, true, false},
        {"destroy", ParticleStopAction::Destroy, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem& fx =
            MakeSystem(std::string("fx/") + c.what, nullptr, [&](auto& main) { main.stop_action = c.action; });
        // The destroy case deletes the object, which would leave fx dangling. The handle turns
        // false instead, so from here on the test asks the handle and not fx.
        engine::Handle<GameObject> object(&fx.GetGameObject());
        fx.Play();
        // Five frames are 1.25 s: emission is over but particles remain, so the stop action must
        // not have run yet. The sixth frame reaches 1.5 s and triggers it.
        Frames(5);
        ASSERT_TRUE(object) << "not before the particles are gone";
        EXPECT_TRUE(object->ActiveSelf());
        Frames(1);
        EXPECT_EQ(static_cast<bool>(object), c.alive);
        if (object) {
            EXPECT_EQ(object->ActiveSelf(), c.active);
        }
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveUnlessCleared) {
    ParticleSystem& looping = MakeSystem("aura", nullptr, [](auto& main) {
        main.loop = true;
        main.stop_action = ParticleStopAction::Destroy;
    });
    engine::Handle<GameObject> object(&looping.GetGameObject());
    looping.Play();
    Frames(8);
    EXPECT_TRUE(looping.IsEmitting()) << "a loop goes on";
    // An explicit Stop ends IsPlaying at once even with particles out, unlike a cycle that runs
    // out by itself, which counts as playing until they die. The action then waits for the 0.5 s
    // lifetime, which is two frames.
    looping.Stop();
    EXPECT_FALSE(looping.IsPlaying());
    EXPECT_TRUE(looping.IsAlive());
    Frames(1);
    EXPECT_TRUE(object);
    Frames(1);
    EXPECT_FALSE(object);

    ParticleSystem& cleared = MakeSystem("spark", nullptr, [](auto& main) {
        main.loop = true;
        main.stop_action = ParticleStopAction::Disable;
    });
    cleared.Play();
    // Clearing removes the particles at once, so there is nothing left to wait for, yet the stop
    // action is still applied by the next frame and not inside Stop.
    cleared.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(cleared.IsAlive());
    Frames(1);
    EXPECT_FALSE(cleared.GetGameObject().ActiveSelf());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsWhenAsked) {
    ParticleSystem& parent = MakeSystem("parent");
    ParticleSystem& child = MakeSystem("child", &parent.GetGameObject());
    // The argument says whether child systems are included, and leaving it out means true.
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop(false);
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
    // The parent records the flag as it was passed. A forwarded call reaches the child with false,
    // so the child has one Play and one Stop, and none from the two calls that were limited to the
    // parent.
    EXPECT_EQ(parent.Calls(),
              (std::vector<ParticleCall>{{"Play", false}, {"Play", true}, {"Stop", false}, {"Stop", true}}));
    EXPECT_EQ(child.Calls(), (std::vector<ParticleCall>{{"Play", false}, {"Stop", false}}));
}

TEST_F(ParticleSystemTest, PauseHoldsAndSimulateFastForwards) {
    ParticleSystem& fx = MakeSystem("smoke", nullptr, [](auto& main) { main.simulation_speed = 2.0f; });
    fx.Play();
    // At simulation speed 2 one 0.25 s frame advances the system by 0.5 s.
    Frames(1);
    EXPECT_FLOAT_EQ(fx.Time(), 0.5f);
    fx.Pause();
    // Without the pause these four frames would add 2 s and outlast the cycle and its particles.
    Frames(4);
    EXPECT_TRUE(fx.IsAlive());
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_FLOAT_EQ(fx.Time(), 0.5f);
    fx.Play();
    EXPECT_FLOAT_EQ(fx.Time(), 0.5f) << "play after a pause goes on";

    // By default Simulate starts over, so the time becomes 0.25 and not 0.5 + 0.25. It leaves the
    // system paused.
    fx.Simulate(0.25f);
    EXPECT_TRUE(fx.IsPaused());
    EXPECT_FLOAT_EQ(fx.Time(), 0.25f);
    // False as the third argument continues from the current time: 0.25 + 0.5 = 0.75. The
    // simulated seconds are used as given, not doubled by the simulation speed.
    fx.Simulate(0.5f, true, false);
    EXPECT_FLOAT_EQ(fx.Time(), 0.75f);
    EXPECT_EQ(fx.Calls().back(), (ParticleCall{"Simulate", true, 0.5f}));
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheObject) {
    // No settings are touched, so this relies on play-on-awake being the default. The automatic
    // start is recorded like a manual Play without children.
    engine.RegisterTemplate("fx/hit", [](GameObject& o) { o.AddComponent<ParticleSystem>(); });
    GameObject* hit = engine.Instantiate("fx/hit");
    auto* fx = hit->GetComponent<ParticleSystem>();
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(fx->Calls(), (std::vector<ParticleCall>{{"Play", false}}));
}

} // namespace
