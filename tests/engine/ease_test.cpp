/*
 * Checks easing curves, which map progress in 0..1 to an eased value, in four ways that cover for
 * each other. End points are compared exactly, mirror relations tie the curves of a family
 * together, hand-computed samples pin the actual formulas, and a sweep checks which curves may
 * leave 0..1. The mirror test alone would miss an error made alike in both halves of a family,
 * which is why the samples are needed.
 */
#include "engine/ease.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using engine::Ease;
using engine::Evaluate;

// One easing shape in its three directions, so the mirror test can relate them.
struct EaseFamily {
    const char* name;
    Ease in;
    Ease out;
    Ease in_out;
};

const EaseFamily FAMILIES[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // Walks the enum by number, so it relies on values without gaps and on InOutBounce being the
    // last one. A curve added after it would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        SCOPED_TRACE(i);
        Ease ease = static_cast<Ease>(i);
        // Exact comparison is intended: a tween that finishes has to land on its target without a
        // rounding error. Out-of-range progress is clamped, and NaN counts as the start.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 3.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

// In(t) = 1 - Out(1 - t) and InOut(t) + InOut(1 - t) = 1 hold for every standard family: a typo in
// one formula breaks them.
TEST(EaseTest, InOutAndInOutCurvesMirrorEachOther) {
    for (const auto& family : FAMILIES) {
        SCOPED_TRACE(family.name);
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            SCOPED_TRACE(t);
            EXPECT_NEAR(Evaluate(family.in, t), 1.0f - Evaluate(family.out, 1.0f - t), 1e-4f);
            EXPECT_NEAR(Evaluate(family.in_out, t), 1.0f - Evaluate(family.in_out, 1.0f - t), 1e-4f);
        }
        // Putting t = 0.5 into the InOut relation gives 2 * InOut(0.5) = 1, so the halves must
        // meet at 0.5.
        EXPECT_NEAR(Evaluate(family.in_out, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(EaseTest, CurvesMatchTheirKnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked by hand: OutQuart is 1 - 0.5^4 = 0.9375, InOutCubic below the middle is 4 * 0.25^3 =
    // 0.0625, and OutExpo is 1 - 2^-5. OutBounce is sampled twice because it is made of several
    // parabolas: 0.2 lies on the first one, 7.5625 t^2, and 0.5 on the second, 7.5625 * (0.5 -
    // 6/11)^2 + 0.75 = 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutExpo, 0.5f, 1.0f - 0.03125f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        // Overshoot 1.70158: t^2 * (2.70158 t - 1.70158).
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        // Amplitude 1, period 0.3: 2^-5 * sin(150 degrees) + 1.
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticOvershootWhileOthersStayInRange) {
    float back_peak = 0.0f;
    float elastic_peak = 0.0f;
    // The peaks are found by sampling, so the step must be fine enough to come close to them;
    // OutBack peaks near t = 0.58.
    for (float t = 0.01f; t < 1.0f; t += 0.01f) {
        back_peak = std::max(back_peak, Evaluate(Ease::OutBack, t));
        elastic_peak = std::max(elastic_peak, Evaluate(Ease::OutElastic, t));
        for (Ease e : {Ease::OutQuad, Ease::InOutSine, Ease::OutBounce, Ease::InOutCirc}) {
            EXPECT_GE(Evaluate(e, t), 0.0f);
            EXPECT_LE(Evaluate(e, t), 1.0f);
        }
    }
    EXPECT_NEAR(back_peak, 1.1f, 0.01f); // the classic 10 % overshoot of 1.70158
    // With period 0.3 the sine reaches 1 at t = 0.15, where the curve is 1 + 2^-1.5, about 1.354.
    EXPECT_GT(elastic_peak, 1.3f);
}

} // namespace
