/*
 * Maps draws from one shared engine to ranges, fractions and chances, so an extra or missing draw
 * shifts every later result; an empty range returns min without drawing.
 */
#include "engine/random.h"

#include <algorithm>

namespace engine {

namespace {

constexpr double TWO_POW_MINUS_53 = 1.0 / 9007199254740992.0;
constexpr uint32_t U24_MAX = (1u << 24) - 1;

} // namespace

int64_t Random::Range64(int64_t min, int64_t max_exclusive) {
    if (max_exclusive <= min) {
        return min;
    }
    // Unsigned subtraction wraps, so even a span too wide for int64_t comes out right.
    const uint64_t span = static_cast<uint64_t>(max_exclusive) - static_cast<uint64_t>(min);
    // 2^64 mod span, computed without 128-bit arithmetic; draws at or above limit would favour small results.
    const uint64_t excess = (0 - span) % span;
    const uint64_t limit = 0 - excess;
    uint64_t draw = NextU64();
    // A span dividing 2^64, such as 8, makes excess and limit both 0; without the first test this
    // would loop forever.
    while (excess != 0 && draw >= limit) {
        draw = NextU64();
    }
    return static_cast<int64_t>(static_cast<uint64_t>(min) + draw % span);
}

int Random::Range(int min, int max_exclusive) {
    return static_cast<int>(Range64(min, max_exclusive));
}

float Random::Range(float min, float max_inclusive) {
    // Negated so that a NaN bound also returns min.
    if (!(max_inclusive > min)) {
        return min;
    }
    const double t = static_cast<double>(NextU64() >> 40) / U24_MAX;
    const double value = static_cast<double>(min) + (static_cast<double>(max_inclusive) - min) * t;
    return std::clamp(static_cast<float>(value), min, max_inclusive);
}

double Random::Value01() {
    // 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
    return static_cast<double>(NextU64() >> 11) * TWO_POW_MINUS_53;
}

float Random::Value() {
    return static_cast<float>(NextU64() >> 40) / static_cast<float>(U24_MAX);
}

bool Random::Chance(double p) {
    return Value01() < p;
}

} // namespace engine
