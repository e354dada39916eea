/*
 * Checks keyframe curves on their own, then through a particle system that reads one, and adds
 * bounds and image-hook checks for a box collider and a camera. The curve tests are pure: build a
 * curve, sample it, compare. The component tests each build their own engine, and those that
 * depend on time advance it by explicit ticks, so results don't depend on the wall clock.
 */
#include "engine/animation_curve.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/collider_2d.h"
#include "engine/widgets/particle_system.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;
using engine::CurveWrapMode;

TEST(AnimationCurveTest, HermiteWithFlatTangentsPassesTheKeysAndEasesBetween) {
    // The last point is out of time order on purpose: the curve sorts its keys, so the key at 0.25
    // ends up at index 1.
    const AnimationCurve curve = AnimationCurve::FromPoints({{0, 0}, {0.5f, 0}, {1, 1}, {0.25f, 2}});
    ASSERT_EQ(curve.Length(), 4u);
    EXPECT_FLOAT_EQ(curve[1].time, 0.25f);
    struct Case {
        float time;
        float value;
    };
    // Flat tangents make the middle of a segment the plain average of its keys: 0.125 lies halfway
    // between values 0 and 2 and gives 1. Times -1 and 2 fall outside the keys and hold the first
    // and last value.
    const Case cases[] = {{0, 0}, {0.25f, 2}, {0.125f, 1}, {0.5f, 0}, {0.75f, 0.5f}, {1, 1}, {-1, 0}, {2, 1}};
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
    }
}

TEST(AnimationCurveTest, TangentsAndWrapModesShapeTheCurve) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    // The slope is 4 / 2 = 2, so 0.5 gives 1. Flat tangents would ease in and give 0.625 here.
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-5f);
    AnimationCurve wrapped = AnimationCurve::FromPoints({{0, 0}, {1, 1}});
    wrapped.SetPostWrapMode(CurveWrapMode::Once);
    EXPECT_FLOAT_EQ(wrapped.Evaluate(1.5f), 1.0f);
    wrapped.SetPostWrapMode(CurveWrapMode::Loop);
    EXPECT_NEAR(wrapped.Evaluate(1.5f), wrapped.Evaluate(0.5f), 1e-5f);
    wrapped.SetPostWrapMode(CurveWrapMode::PingPong);
    // Sampled at 1.25 because at 1.5 looping and mirroring both land on 0.5. Here ping-pong gives
    // 0.75, while a loop would give 0.25.
    EXPECT_NEAR(wrapped.Evaluate(1.25f), wrapped.Evaluate(0.75f), 1e-5f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::FromPoints({{1, 7}}).Evaluate(0), 7.0f);
    // NaN compares false with everything, so a key search can't place it; the curve answers 0
    // instead of passing NaN on.
    EXPECT_FLOAT_EQ(wrapped.Evaluate(std::nanf("")), 0.0f);
}

TEST(AnimationCurveTest, ParticleStartLifetimeCurveSetsHowLongParticlesLinger) {
    engine::Engine engine;
    auto& particles = engine.CreateObject("Fx").AddComponent<engine::ParticleSystem>();
    particles.Main().duration = 1.0f;
    particles.Main().loop = true;
    // The first argument scales the curve: 2 * 0.5 = 1 second at the start of the cycle and 2 * 1
    // = 2 seconds at its end.
    particles.Main().start_lifetime = engine::MinMaxCurve(2.0f, AnimationCurve::Linear(0, 0.5f, 1, 1));
    EXPECT_FLOAT_EQ(particles.Main().start_lifetime.Evaluate(0), 1.0f);
    EXPECT_FLOAT_EQ(particles.Main().start_lifetime.Evaluate(1), 2.0f);
    particles.Play();
    engine.Tick(0.25);
    engine.Tick(0.25);
    particles.Stop();
    for (int i = 0; i < 5; ++i) {
        engine.Tick(0.25);
    }
    // Now at 1.75 s. A particle born at 0.5 s gets a lifetime of 2 * 0.75 = 1.5 s and lasts until
    // 2.0 s; a fixed 1 s lifetime would already be over. At 2.25 s it must be gone, though a fixed
    // 2 s lifetime would still hold it.
    EXPECT_TRUE(particles.IsAlive());
    engine.Tick(0.25);
    engine.Tick(0.25);
    EXPECT_FALSE(particles.IsAlive());
}

TEST(AnimationCurveTest, BoxColliderBoundsFollowPositionOffsetAndScale) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("Back");
    object.GetTransform().SetPosition({10, 20, 5});
    object.GetTransform().SetLocalScale({2, -3, 1});
    auto& collider = object.AddComponent<engine::BoxCollider2D>();
    collider.SetSize({4, 2});
    collider.SetOffset({1, 0});
    const engine::Bounds bounds = collider.Bounds();
    // The offset is scaled before it is added: 10 + 1 * 2 = 12. The size uses the absolute scale,
    // so -3 still gives 2 * 3 = 6, and a 2D box has no depth.
    EXPECT_EQ(bounds.center, engine::Vector3(12, 20, 5));
    EXPECT_EQ(bounds.size, engine::Vector3(8, 6, 0));
}

TEST(AnimationCurveTest, CameraHandsItsImageToPostRenderListenersEachFrameWhileEnabled) {
    engine::Engine engine;
    auto& camera = engine.CreateObject("Camera").AddComponent<engine::Camera>();
    int calls = 0;
    camera.OnRenderImage().AddListener([&](engine::RenderTexture& source, engine::RenderTexture& destination) {
        ++calls;
        destination.Blit(source, "Lens");
    });
    engine.Tick(0.1);
    engine.Tick(0.1);
    EXPECT_EQ(calls, 2);
    camera.SetEnabled(false);
    engine.Tick(0.1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(camera.RenderedFrames(), 2);
}

} // namespace
