/*
 * Pins down the numbers engine::Random yields for fixed seeds and the rules its draws keep. One
 * raw 64-bit sequence feeds the other draw kinds, so the tests reseed to compare them from the
 * same starting point. Integer ranges leave out their maximum, while float ranges and Value() can
 * reach it. Seeds are constants throughout, so even the statistical checks give the same result on
 * each run.
 */
#include "engine/random.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// Recorded once from this implementation. A change here breaks the replay of every recorded battle.
TEST(RandomTest, FixedSeedReplaysRecordedSequence) {
    engine::Random random(12345);
    EXPECT_EQ(random.NextU64(), 6597103971274460346ull);
    EXPECT_EQ(random.NextU64(), 7386862472818278521ull);
    EXPECT_EQ(random.NextU64(), 12716877617435052285ull);

    // Reseeding before each block makes its list independent of how many draws the blocks above
    // used.
    random.Seed(12345);
    // An integer is the raw draw modulo the span: the first raw draw above ends in 46, so Range(0,
    // 100) gives 46.
    const std::vector<int> ints = {46, 21, 85, 54, 96, 45, 8, 36};
    for (int expected : ints) {
        EXPECT_EQ(random.Range(0, 100), expected);
    }

    random.Seed(12345);
    // Floats scale the draw instead: the first is about 0.3576 of the way, and -1.5 + 0.3576 * 4
    // is about -0.0695. The comparison is exact, so a change in rounding fails too.
    for (float expected : {-0.0694810525f, 0.101770498f, 1.25753319f, 0.738942266f}) {
        EXPECT_EQ(random.Range(-1.5f, 2.5f), expected);
    }

    random.Seed(12345);
    for (double expected : {0.35762972288842587, 0.40044261704406114, 0.68938331700276845}) {
        EXPECT_EQ(random.Value01(), expected);
    }

    random.Seed(12345);
    for (float expected : {0.357629746f, 0.40044263f, 0.689383328f}) {
        EXPECT_EQ(random.Value(), expected);
    }

    random.Seed(12345);
    // The same modulo with a span of 10^10: 1274460346 - 5000000000 = -3725539654.
    for (int64_t expected : {int64_t{-3725539654}, int64_t{-2181721479}, int64_t{2435052285}}) {
        EXPECT_EQ(random.Range64(-5000000000LL, 5000000000LL), expected);
    }

    random.Seed(99);
    std::array<int, 10> cards{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    random.Shuffle(cards.begin(), cards.end());
    EXPECT_EQ(cards, (std::array<int, 10>{6, 8, 0, 7, 2, 9, 3, 5, 4, 1}));
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
    engine::Random a(1);
    engine::Random b(2);
    const uint64_t first = a.NextU64();
    EXPECT_NE(first, b.NextU64());
    // Moves a further along, so the match below can only come from a real restart.
    a.NextU64();
    a.Seed(1);
    EXPECT_EQ(a.NextU64(), first);
}

TEST(RandomTest, DrawsStayInsideTheirRanges) {
    engine::Random random(3);
    for (int i = 0; i < 20000; ++i) {
        const int n = random.Range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        const float f = random.Range(0.25f, 0.75f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.75f);
        const double d = random.Value01();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    // The widest ranges must not overflow.
    for (int i = 0; i < 1000; ++i) {
        // The span here is 2^32 - 1, which does not fit in an int.
        const int n = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(n, std::numeric_limits<int>::max());
        // Maximum minus minimum overflows a float to infinity, so the result must not be built
        // from that difference. A NaN would fail both comparisons.
        const float f = random.Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
        ASSERT_TRUE(f >= -std::numeric_limits<float>::max() && f <= std::numeric_limits<float>::max());
    }
}

TEST(RandomTest, DegenerateRangesReturnMin) {
    engine::Random random(4);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    // A span of one leaves 5 as the only possible value, since 6 is excluded.
    EXPECT_EQ(random.Range(5, 6), 5);
    EXPECT_EQ(random.Range64(-9, -9), -9);
    EXPECT_EQ(random.Range64(10, -10), 10);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(random.Range(2.0f, 1.0f), 2.0f);
    // Comparisons with NaN are false, so a guard written as max <= min would let this bound
    // through.
    EXPECT_EQ(random.Range(2.0f, std::numeric_limits<float>::quiet_NaN()), 2.0f);
    EXPECT_FALSE(random.Chance(0.0));
    EXPECT_FALSE(random.Chance(-1.0));
    EXPECT_TRUE(random.Chance(1.0));
}

TEST(RandomTest, RangeRejectsDrawsThatWouldBias) {
    // span = 2^63 + 1: raw draws at or above it are redrawn, so the result is the first raw draw below it.
    constexpr uint64_t SPAN = (uint64_t{1} << 63) + 1;
    for (uint64_t seed = 0; seed < 20; ++seed) {
        engine::Random raw(seed);
        uint64_t draw = raw.NextU64();
        while (draw >= SPAN) {
            draw = raw.NextU64();
        }
        engine::Random random(seed);
        // The subtraction wraps in unsigned arithmetic and the cast brings it back: a draw of 0
        // becomes -2, a draw of 5 becomes 3.
        EXPECT_EQ(random.Range64(-2, std::numeric_limits<int64_t>::max()), static_cast<int64_t>(draw - 2));
        EXPECT_EQ(random.NextU64(), raw.NextU64()) << "both consumed the same number of draws";
    }
}

TEST(RandomTest, RangeCoversEveryValueEvenly) {
    engine::Random random(5);
    std::array<int, 6> counts{};
    constexpr int DRAWS = 60000;
    for (int i = 0; i < DRAWS; ++i) {
        ++counts[static_cast<size_t>(random.Range(0, 6))];
    }
    for (int count : counts) {
        // Expects 10000 per value, give or take 500. The standard deviation is about 91, so an
        // even generator stays well inside.
        EXPECT_NEAR(count, DRAWS / 6, DRAWS / 6 * 0.05);
    }
}

TEST(RandomTest, FloatDrawsReachBothEnds) {
    // Seeds found by search whose first draw has its top 24 bits all one, and all zero.
    constexpr uint64_t SEED_TOP_BITS_ONE = 3138459;
    // Both seeds depend on how seeding works; if that changes, they have to be searched for again.
    // Each check builds a new generator because only the first draw has these bits.
    constexpr uint64_t SEED_TOP_BITS_ZERO = 5322908;
    EXPECT_EQ(engine::Random(SEED_TOP_BITS_ONE).Range(10.0f, 20.0f), 20.0f);
    EXPECT_EQ(engine::Random(SEED_TOP_BITS_ONE).Range(-0.3f, 0.7f), 0.7f);
    EXPECT_EQ(engine::Random(SEED_TOP_BITS_ONE).Value(), 1.0f);
    EXPECT_EQ(engine::Random(SEED_TOP_BITS_ZERO).Range(10.0f, 20.0f), 10.0f);
    EXPECT_EQ(engine::Random(SEED_TOP_BITS_ZERO).Value(), 0.0f);
    // The same draw that takes Value() to 1.0f must leave Value01() below 1.0.
    EXPECT_LT(engine::Random(SEED_TOP_BITS_ONE).Value01(), 1.0);
}

TEST(RandomTest, ChanceFollowsProbability) {
    engine::Random random(8);
    int hits = 0;
    for (int i = 0; i < 40000; ++i) {
        hits += random.Chance(0.25) ? 1 : 0;
    }
    EXPECT_NEAR(hits, 10000, 500);
}

TEST(RandomTest, ShuffleKeepsElementsAndHandlesShortRanges) {
    engine::Random random(9);
    std::vector<int> values(50);
    std::iota(values.begin(), values.end(), 0);
    random.Shuffle(values.begin(), values.end());
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // An unchanged order is a legal shuffle result, so this relies on the fixed seed.
    EXPECT_NE(values, expected);

    // An empty range has no last element to start from, and size minus one would wrap if unsigned.
    std::vector<int> empty;
    random.Shuffle(empty.begin(), empty.end());
    std::vector<int> one{7};
    random.Shuffle(one.begin(), one.end());
    EXPECT_EQ(one, std::vector<int>{7});
}

} // namespace
