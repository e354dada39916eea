#pragma once

#include "engine/math_types.h"
#include "engine/random.h"

#include <cstddef>
#include <cstdint>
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

    // A value between the smaller and the larger argument: the float form may give either end, the integer form
    // never gives the larger one (equal arguments give that value).
    static float RandomBetween(engine::Random& random, float val1, float val2);
    static int RandomBetween(engine::Random& random, int val1, int val2);

    // A uniformly chosen element; none for a missing or empty list.
    template <class T>
    static std::optional<T> RandomFromCollection(engine::Random& random, const std::vector<T>* target) {
        if (target == nullptr || target->empty()) {
            return std::nullopt;
        }
        return (*target)[static_cast<std::size_t>(random.Range64(0, static_cast<std::int64_t>(target->size())))];
    }
    template <class T>
    static std::optional<T> RandomFromCollection(engine::Random& random, const std::vector<T>& target) {
        return RandomFromCollection(random, &target);
    }

    // An index of target drawn by weight (see WeightedRunningSums; elements without a weight count 1). The integer
    // form rolls in [0, total), the float form in [0, total]. Throws as WeightedRunningSums does.
    static std::size_t GetRandomWeightedElementIndex(engine::Random& random, std::size_t element_count,
                                                     std::span<const int> weights = {});
    static std::size_t GetRandomWeightedElementIndex(engine::Random& random, std::size_t element_count,
                                                     std::span<const float> weights);
    template <class T>
    static std::size_t GetRandomWeightedElementIndex(engine::Random& random, const std::vector<T>& target,
                                                     std::span<const int> weights = {}) {
        return GetRandomWeightedElementIndex(random, target.size(), weights);
    }
    template <class T>
    static std::size_t GetRandomWeightedElementIndex(engine::Random& random, const std::vector<T>& target,
                                                     std::span<const float> weights) {
        return GetRandomWeightedElementIndex(random, target.size(), weights);
    }
    template <class T>
    static const T& GetRandomWeightedElement(engine::Random& random, const std::vector<T>& target,
                                             std::span<const int> weights = {}) {
        return target[GetRandomWeightedElementIndex(random, target.size(), weights)];
    }
    template <class T>
    static const T& GetRandomWeightedElement(engine::Random& random, const std::vector<T>& target,
                                             std::span<const float> weights) {
        return target[GetRandomWeightedElementIndex(random, target.size(), weights)];
    }
};

} // namespace foundation
