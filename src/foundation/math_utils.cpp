/*
 * Computes curve points, limited steps, scale factors and weighted random choices without keeping
 * any state. A weighted choice runs in stages: the weights are checked, turned into running sums,
 * and a roll is matched against those sums. The integer and float forms share the check and the
 * search but differ in how a roll meets a sum. The caller passes in the random generator.
 */
#include "foundation/math_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace foundation {

namespace {

using engine::Vector2;
using engine::Vector3;

float SideScale(float bound, float side) {
    // With positive bounds, the 0 for a zero side wins the min in GetScalesToFit and loses the max
    // in GetScalesToFill.
    return side == 0.0f ? 0.0f : bound / side;
}

template <class W> void CheckWeights(std::size_t element_count, std::span<const W> weights) {
    if (element_count == 0) {
        throw std::invalid_argument("trying to get random element out of empty or null array");
    }
    if (std::any_of(weights.begin(), weights.end(), [](W w) { return w < W{0}; })) {
        throw std::invalid_argument("Negative chances are not allowed");
    }
    // Missing weights count 1, so a list shorter than the elements cannot total zero and skips
    // this test. Surplus weights do not help: 0, 0, 5 for two elements still throws.
    if (weights.size() >= element_count &&
        std::all_of(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(element_count),
                    [](W w) { return w == W{0}; })) {
        throw std::invalid_argument("Trying to get a random element with 0 chances");
    }
}

template <class W> W WeightAt(std::span<const W> weights, std::size_t i) {
    return i < weights.size() ? weights[i] : W{1};
}

template <class W, class Reaches> std::size_t PickIndex(std::span<const W> running_sums, Reaches reaches) {
    for (std::size_t i = 0; i < running_sums.size(); ++i) {
        // An element's own weight shows as a rise over the previous sum. Without this test a float
        // roll of 0 would pick a first element weighted 0; sums 0, 2 now give index 1.
        const bool own_weight = running_sums[i] > (i == 0 ? W{0} : running_sums[i - 1]);
        if (own_weight && reaches(running_sums[i])) {
            return i;
        }
    }
    throw std::runtime_error("Something went wrong with calc");
}

} // namespace

Vector3 MathUtils::Bezier2(Vector3 start, Vector3 control, Vector3 end, float t) {
    const float u = 1.0f - t;
    return start * (u * u) + control * (2.0f * t * u) + end * (t * t);
}

Vector3 MathUtils::Bezier3(Vector3 start, Vector3 control1, Vector3 control2, Vector3 end, float t) {
    const float u = 1.0f - t;
    return start * (u * u * u) + control1 * (3.0f * t * u * u) + control2 * (3.0f * t * t * u) + end * (t * t * t);
}

float MathUtils::ClampBetween(float target, float val1, float val2) {
    return Clamp(target, std::min(val1, val2), std::max(val1, val2));
}

float MathUtils::FloatTowards(float from, float towards, float max) {
    const float d = towards - from;
    const float limit = std::fabs(max);
    if (std::fabs(d) <= limit) {
        return d;
    }
    // The sign of max does not matter: from 10 toward 4 with max 2 or -2 returns -2.
    return d > 0.0f ? limit : -limit;
}

bool MathUtils::CloseTo(float val1, float val2, std::optional<float> max_dist) {
    return std::fabs(val1 - val2) <= max_dist.value_or(std::numeric_limits<float>::denorm_min());
}

Vector2 MathUtils::GetScalesToFit(Vector2 target, Vector2 bounds, bool keep_aspect_ratio) {
    const float sx = SideScale(bounds.x, target.x);
    const float sy = SideScale(bounds.y, target.y);
    if (keep_aspect_ratio) {
        const float s = std::min(sx, sy);
        return {s, s};
    }
    return {sx, sy};
}

Vector2 MathUtils::GetScalesToFill(Vector2 target, Vector2 bounds, bool keep_aspect_ratio) {
    const float sx = SideScale(bounds.x, target.x);
    const float sy = SideScale(bounds.y, target.y);
    if (keep_aspect_ratio) {
        const float s = std::max(sx, sy);
        return {s, s};
    }
    return {sx, sy};
}

Vector2 MathUtils::GetScalesToFillWithMinZone(Vector2 target_min, Vector2 target_max, Vector2 bounds) {
    const float fill = std::max(SideScale(bounds.x, target_max.x), SideScale(bounds.y, target_max.y));
    const float fit = std::min(SideScale(bounds.x, target_min.x), SideScale(bounds.y, target_min.y));
    // Bounds 100 x 100, target_min 100 x 50 and target_max 400 x 200 give fill 0.5 and fit 1, so
    // the scale is 1.
    const float s = std::max(fill, fit);
    return {s, s};
}

std::vector<int> MathUtils::WeightedRunningSums(std::size_t element_count, std::span<const int> weights) {
    CheckWeights(element_count, weights);
    std::vector<int> sums;
    sums.reserve(element_count);
    // Summed in 64 bits so the range check comes before the narrowing; an int total would already
    // have overflowed.
    std::int64_t total = 0;
    for (std::size_t i = 0; i < element_count; ++i) {
        total += WeightAt(weights, i);
        if (total > std::numeric_limits<int>::max()) {
            throw std::invalid_argument("Chances add up beyond the integer range");
        }
        sums.push_back(static_cast<int>(total));
    }
    return sums;
}

std::vector<float> MathUtils::WeightedRunningSums(std::size_t element_count, std::span<const float> weights) {
    CheckWeights(element_count, weights);
    std::vector<float> sums;
    sums.reserve(element_count);
    float total = 0.0f;
    for (std::size_t i = 0; i < element_count; ++i) {
        total += WeightAt(weights, i);
        sums.push_back(total);
    }
    return sums;
}

std::size_t MathUtils::WeightedIndexForRoll(std::span<const int> running_sums, int roll) {
    // Weights 1, 0, 3 give sums 1, 1, 4: roll 0 picks index 0 and rolls 1 to 3 pick index 2, so an
    // element gets as many rolls as its weight.
    return PickIndex(running_sums, [roll](int sum) { return roll < sum; });
}

std::size_t MathUtils::WeightedIndexForRoll(std::span<const float> running_sums, float roll) {
    // Inclusive because a float roll may equal the total, which a strict test would match to no
    // element.
    return PickIndex(running_sums, [roll](float sum) { return roll <= sum; });
}

float MathUtils::RandomBetween(engine::Random& random, float val1, float val2) {
    return random.Range(std::min(val1, val2), std::max(val1, val2));
}

int MathUtils::RandomBetween(engine::Random& random, int val1, int val2) {
    return random.Range(std::min(val1, val2), std::max(val1, val2));
}

std::size_t MathUtils::GetRandomWeightedElementIndex(engine::Random& random, std::size_t element_count,
                                                     std::span<const int> weights) {
    const std::vector<int> sums = WeightedRunningSums(element_count, weights);
    // back() is valid because WeightedRunningSums throws for zero elements. The upper bound is
    // excluded, which keeps the roll below the total as the strict comparison needs.
    return WeightedIndexForRoll(sums, random.Range(0, sums.back()));
}

std::size_t MathUtils::GetRandomWeightedElementIndex(engine::Random& random, std::size_t element_count,
                                                     std::span<const float> weights) {
    const std::vector<float> sums = WeightedRunningSums(element_count, weights);
    return WeightedIndexForRoll(sums, random.Range(0.0f, sums.back()));
}

} // namespace foundation
