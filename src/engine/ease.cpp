/*
 * Maps progress t to an eased value that starts at 0 and ends at 1. Evaluate settles the ends
 * itself and picks a formula for the rest, with helpers for the longer curves. Back and Elastic
 * curves leave the 0 to 1 range on the way, so callers must not count on it.
 */
#include "engine/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525f;
constexpr float ELASTIC_PERIOD = 0.3f;
// With amplitude 1 the phase shift is a quarter period.
constexpr float ELASTIC_SHIFT = ELASTIC_PERIOD / 4.0f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine wave growing with 2^(10u). The shift puts the sine at -1 when t is 1, so the curve
// arrives at exactly 1 there.
float InElastic(float t) {
    float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - ELASTIC_SHIFT) * 2.0f * PI / ELASTIC_PERIOD);
}

float OutElastic(float t) {
    return std::exp2(-10.0f * t) * std::sin((t - ELASTIC_SHIFT) * 2.0f * PI / ELASTIC_PERIOD) + 1.0f;
}

// The factor makes both halves meet at 0.5. With power 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and
// t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOutPower(float t, int power) {
    if (t < 0.5f) {
        return std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power));
    }
    return 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(power)) / 2.0f;
}

} // namespace

float Evaluate(Ease ease, float t) {
    // The curves below are evaluated only strictly inside (0, 1); several of them (Expo, Elastic)
    // would miss the ends by a few thousandths.
    if (!(t > 0.0f)) {
        // The negated test also catches NaN, which gives 0.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OutSine:
        return std::sin(t * PI / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        // Each half runs a whole curve at double speed and half height; OutElastic starts at 0, so
        // the second half begins at 0.5.
        return t < 0.5f ? InElastic(2.0f * t) / 2.0f : OutElastic(2.0f * t - 1.0f) / 2.0f + 0.5f;
    case Ease::InBack:
        // Negative at first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
    case Ease::OutBack: {
        float u = t - 1.0f;
        return 1.0f + (BACK_OVERSHOOT + 1.0f) * u * u * u + BACK_OVERSHOOT * u * u;
    }
    case Ease::InOutBack: {
        constexpr float s = BACK_IN_OUT_OVERSHOOT;
        if (t < 0.5f) {
            float u = 2.0f * t;
            return u * u * ((s + 1.0f) * u - s) / 2.0f;
        }
        // Runs from -1 to 0 over the second half; at -1 the formula gives 0.5, where the first
        // half ended.
        float u = 2.0f * t - 2.0f;
        return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
    }
    case Ease::InBounce:
        // OutBounce turned around in both directions: t = 0.5 gives 1 - 0.7656 = 0.2344.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the listed cases, which is treated as linear.
    return t;
}

} // namespace engine
