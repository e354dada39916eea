#pragma once

#include "engine/math_types.h"

#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace foundation {

// Small pure functions for views and tweens: curves, ranges, tolerances, fit and fill scales and
// weighted choice.
class MathUtils {
public:
    MathUtils() = delete;

    // Quadratic Bezier point: start at t = 0, end at t = 1.
    static engine::Vector3 Bezier2(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end, float t);
    static engine::Vector3 Bezier3(engine::Vector3 start, engine::Vector3 control1, engine::Vector3 control2,
                                   engine::Vector3 end, float t);

    // target clamped into the interval between the two values, whichever is larger.
    static float ClampBetween(float target, float val1, float val2);

    // min below min, max above max; unlike std::clamp it is defined for min > max (min wins below it).
    template <class T> static constexpr T Clamp(T target, std::type_identity_t<T> min, std::type_identity_t<T> max) {
        if (target < min) {
            return min;
        }
        if (target > max) {
            return max;
        }
        return target;
    }
    // Both ends included.
    template <class T>
    static constexpr bool Between(const T& target, const std::type_identity_t<T>& min,
                                  const std::type_identity_t<T>& max) {
        return min <= target && target <= max;
    }
    template <class T>
    static constexpr bool BetweenUnordered(const T& target, const std::type_identity_t<T>& val1,
                                           const std::type_identity_t<T>& val2) {
        return Between(target, val1, val2) || Between(target, val2, val1);
    }

    // The step from `from` toward `towards`, at most |max| long. The step, not the new value.
    static float FloatTowards(float from, float towards, float max);

    // |val1 - val2| <= max_dist, or <= the smallest positive float without one (equal for practical use).
    static bool CloseTo(float val1, float val2, std::optional<float> max_dist = std::nullopt);

    // Scales that fit target inside bounds (a zero target side scales by 0); with keep_aspect_ratio both
    // take the smaller.
    static engine::Vector2 GetScalesToFit(engine::Vector2 target, engine::Vector2 bounds,
                                          bool keep_aspect_ratio = true);
    // Scales that make target cover bounds; with keep_aspect_ratio both take the larger.
    static engine::Vector2 GetScalesToFill(engine::Vector2 target, engine::Vector2 bounds,
                                           bool keep_aspect_ratio = true);
    // One scale that fills bounds with the larger target but never shows less than fits of the smaller.
    static engine::Vector2 GetScalesToFillWithMinZone(engine::Vector2 target_min, engine::Vector2 target_max,
                                                      engine::Vector2 bounds);

    // Weighted choice, in two steps so a random roll can be put between them:
    //   auto sums = WeightedRunningSums(items.size(), weights);
    //   auto index = WeightedIndexForRoll(sums, roll);   // int roll in [0, sums.back()), float in [0, back]
    // Elements without a weight count 1; weights beyond the elements are ignored, so the index always
    // names an element. Throws std::invalid_argument for no elements ("trying to get random element out
    // of empty or null array"), a negative weight ("Negative chances are not allowed"), every element
    // weighted 0 ("Trying to get a random element with 0 chances") or integer weights adding up beyond
    // the int range.
    static std::vector<int> WeightedRunningSums(std::size_t element_count, std::span<const int> weights = {});
    static std::vector<float> WeightedRunningSums(std::size_t element_count, std::span<const float> weights);
    // The first element whose running sum exceeds the roll (float form: reaches it) and whose own weight is
    // positive. Throws std::runtime_error("Something went wrong with calc") when none does.
    static std::size_t WeightedIndexForRoll(std::span<const int> running_sums, int roll);
    static std::size_t WeightedIndexForRoll(std::span<const float> running_sums, float roll);
};

} // namespace foundation
