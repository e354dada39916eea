#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

namespace engine {

// Seeded random source. Battles replay from a seed, so every mapping from raw 64-bit draws to a range is our
// own and fixed; the standard distributions differ between library versions and are never used.
//
// Exact mappings (u = one NextU64() draw from std::mt19937_64, whose output the standard fixes):
// - Range64(min, max_exclusive): span = max - min as uint64; limit = 2^64 - (2^64 mod span); draw u until
//   u < limit, result = min + u mod span. Returns min when max <= min.
// - Range(int, int): exactly Range64 on the same bounds, narrowed.
// - Value01(): (u >> 11) * 2^-53, in [0, 1).
// - Value(): float(u >> 40) / float(2^24 - 1), the top 24 bits; 0 and 1 both possible.
// - Range(float min, float max_inclusive): t = (u >> 40) / (2^24 - 1) in double;
//   result = float(double(min) + (double(max) - double(min)) * t), clamped to [min, max].
//   Returns min when !(max > min).
// - Chance(p): Value01() < p (p <= 0 never, p >= 1 always).
// - Shuffle: Fisher-Yates from the back: for i = n-1 down to 1, swap element i with Range64(0, i + 1).
class Random {
public:
    explicit Random(uint64_t seed) : m_engine(seed) {}

    void Seed(uint64_t seed) { m_engine.seed(seed); }

    uint64_t NextU64() { return m_engine(); }
    int Range(int min, int max_exclusive);
    int64_t Range64(int64_t min, int64_t max_exclusive);
    float Range(float min, float max_inclusive);
    double Value01();
    float Value();
    bool Chance(double p);

    template <class It> void Shuffle(It first, It last) {
        const auto count = static_cast<int64_t>(std::distance(first, last));
        for (int64_t i = count - 1; i > 0; --i) {
            const int64_t j = Range64(0, i + 1);
            if (j != i) {
                using std::swap;
                swap(*std::next(first, static_cast<typename std::iterator_traits<It>::difference_type>(i)),
                     *std::next(first, static_cast<typename std::iterator_traits<It>::difference_type>(j)));
            }
        }
    }

private:
    std::mt19937_64 m_engine;
};

} // namespace engine
