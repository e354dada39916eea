/*
 * Checks MathUtils against results worked out by hand: Bezier points, clamps, range tests, limited
 * steps, frame scales and weighted random choice. The weighted choice is covered in two layers.
 * First, weights become running sums and a given roll is mapped to an index, so rolls can be
 * checked exactly. Then thousands of draws from a seeded generator are compared with the expected
 * shares. Errors are compared by message text, so a change of wording in MathUtils breaks these
 * tests.
 */
#include "foundation/math_utils.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using foundation::MathUtils;

// Compares per axis, so a failure names the axis. EXPECT_FLOAT_EQ allows 4 units in the last
// place, a tolerance that shrinks with the value, so an expected 0 leaves practically no room for
// error.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(MathUtilsTest, QuadraticBezierRunsFromStartToEnd) {
    const Vector3 start{0, 0, 0};
    const Vector3 control{2, 4, -2};
    const Vector3 end{4, 0, 6};
    ExpectNear(MathUtils::Bezier2(start, control, end, 0), start);
    ExpectNear(MathUtils::Bezier2(start, control, end, 1), end);
    // At t = 0.5 the weights are 1/4, 1/2 and 1/4, which gives (2, 2, 0.5) here.
    ExpectNear(MathUtils::Bezier2(start, control, end, 0.5f), (start + control * 2 + end) / 4);
    // Weights are 0.75 * 0.75, 2 * 0.75 * 0.25 and 0.25 * 0.25. Unlike 0.5, this t gives start and
    // end different weights, so swapping them would show.
    ExpectNear(MathUtils::Bezier2(start, control, end, 0.25f), start * 0.5625f + control * 0.375f + end * 0.0625f);
}

TEST(MathUtilsTest, CubicBezierWeighsBothControls) {
    const Vector3 start{1, 1, 1};
    const Vector3 c1{3, 5, 0};
    const Vector3 c2{-1, 2, 8};
    const Vector3 end{6, 0, 2};
    ExpectNear(MathUtils::Bezier3(start, c1, c2, end, 0), start);
    ExpectNear(MathUtils::Bezier3(start, c1, c2, end, 1), end);
    // The weights at the middle are 1/8, 3/8, 3/8 and 1/8, which gives (1.625, 2.75, 3.375). The
    // two controls weigh the same here, so this line alone can't tell them apart.
    ExpectNear(MathUtils::Bezier3(start, c1, c2, end, 0.5f), (start + c1 * 3 + c2 * 3 + end) / 8);
}

TEST(MathUtilsTest, ClampsAndRangeTests) {
    // ClampBetween takes its bounds in either order: 10 and 0 mean the same range as 0 and 10.
    // Clamp below expects min first.
    EXPECT_EQ(MathUtils::ClampBetween(5, 10, 0), 5);
    EXPECT_EQ(MathUtils::ClampBetween(-1, 10, 0), 0);
    EXPECT_EQ(MathUtils::ClampBetween(11, 0, 10), 10);
    EXPECT_EQ(MathUtils::Clamp(7, 0, 5), 5);
    EXPECT_EQ(MathUtils::Clamp(std::int64_t{-7}, 0, 5), 0);
    // A value of 2^40 doesn't fit in 32 bits, so this fails if the mixed argument types are
    // narrowed to int.
    EXPECT_EQ(MathUtils::Clamp(std::int64_t{1} << 40, 0, std::int64_t{1} << 41), std::int64_t{1} << 40);
    // Integer bounds must not pull a float value down to an integer, which would give 0.
    EXPECT_EQ(MathUtils::Clamp(0.5f, 0, 1), 0.5f);
    // With min above max: min below min, otherwise max.
    EXPECT_EQ(MathUtils::Clamp(3, 5, 1), 5);
    EXPECT_EQ(MathUtils::Clamp(7, 5, 1), 1);

    // Both ends belong to the range. Between expects the lower bound first, so 7 is not between 10
    // and 5, while BetweenUnordered accepts that order.
    EXPECT_TRUE(MathUtils::Between(5, 5, 10));
    EXPECT_TRUE(MathUtils::Between(10, 5, 10));
    EXPECT_FALSE(MathUtils::Between(11, 5, 10));
    EXPECT_FALSE(MathUtils::Between(7, 10, 5));
    EXPECT_TRUE(MathUtils::BetweenUnordered(7, 10, 5));
    EXPECT_TRUE(MathUtils::BetweenUnordered(7.5f, 5, 10));
    EXPECT_FALSE(MathUtils::BetweenUnordered(4, 10, 5));
}

TEST(MathUtilsTest, FloatTowardsGivesALimitedStep) {
    const struct {
        float from;
        float towards;
        // The sign is ignored: a limit of -3 from 0 towards 10 still steps by +3.
        float max;
        // The signed change to add to from, not the new position. From 5 towards 6 with a limit of
        // 3 it is 1, so the step doesn't overshoot.
        float step;
    } cases[] = {
        {0, 10, 3, 3}, {0, -10, 3, -3}, {5, 6, 3, 1}, {0, 10, -3, 3}, {0, -10, -3, -3}, {2, 2, 0, 0}, {0, 3, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.towards));
        EXPECT_EQ(MathUtils::FloatTowards(c.from, c.towards, c.max), c.step);
    }
}

TEST(MathUtilsTest, CloseToWithoutToleranceMeansEqual) {
    EXPECT_TRUE(MathUtils::CloseTo(1, 1));
    EXPECT_FALSE(MathUtils::CloseTo(1, 1.0001f));
    EXPECT_TRUE(MathUtils::CloseTo(1, 1.0001f, 0.001f));
    // The default tolerance lets a difference of one smallest positive float pass, and two of them
    // already fail.
    EXPECT_TRUE(MathUtils::CloseTo(0, std::numeric_limits<float>::denorm_min()));
    EXPECT_FALSE(MathUtils::CloseTo(0, 2 * std::numeric_limits<float>::denorm_min()));
    EXPECT_FALSE(MathUtils::CloseTo(1, 2, 0.5f));
}

TEST(MathUtilsTest, ScalesFitAndFillFrames) {
    // The first size is the content and the second the frame, so the ratios are 100/200 = 0.5 and
    // 100/100 = 1. Fit uses the smaller ratio on both axes and fill the larger; passing false
    // keeps each axis at its own ratio.
    EXPECT_EQ(MathUtils::GetScalesToFit({200, 100}, {100, 100}), Vector2(0.5f, 0.5f));
    EXPECT_EQ(MathUtils::GetScalesToFit({200, 100}, {100, 100}, false), Vector2(0.5f, 1));
    EXPECT_EQ(MathUtils::GetScalesToFill({200, 100}, {100, 100}), Vector2(1, 1));
    EXPECT_EQ(MathUtils::GetScalesToFill({200, 100}, {100, 100}, false), Vector2(0.5f, 1));
    // A zero side scales by 0 instead of dividing by zero.
    EXPECT_EQ(MathUtils::GetScalesToFit({0, 50}, {100, 100}, false), Vector2(0, 2));
    // The ratios are 0 for the empty width and 100/50 = 2 for the height. Fit takes the smaller
    // and collapses to 0, while fill takes the larger.
    EXPECT_EQ(MathUtils::GetScalesToFit({0, 50}, {100, 100}), Vector2(0, 0));
    EXPECT_EQ(MathUtils::GetScalesToFill({0, 50}, {100, 100}), Vector2(2, 2));
}

// The expected scale is the larger of two: the one that fills with the outer frame and the one
// that fits the inner zone. In the second case these are max(200/400, 100/400) = 0.5 and
// min(200/100, 100/100) = 1, so the answer is 1.
TEST(MathUtilsTest, FillWithMinZoneNeverCutsTheMinimumZone) {
    // The wide frame fills a 200x100 frame at 1; the inner 50x100 zone needs only 1 to fit.
    EXPECT_EQ(MathUtils::GetScalesToFillWithMinZone({50, 100}, {200, 200}, {200, 100}), Vector2(1, 1));
    // A tall screen: filling with the outer frame (0.5) would show less than the zone; fitting it wins.
    EXPECT_EQ(MathUtils::GetScalesToFillWithMinZone({100, 100}, {400, 400}, {200, 100}), Vector2(1, 1));
    EXPECT_EQ(MathUtils::GetScalesToFillWithMinZone({0, 0}, {0, 0}, {200, 100}), Vector2(0, 0));
}

TEST(MathUtilsTest, WeightedIndexSkipsZeroWeights) {
    const struct {
        std::vector<int> weights;
        std::size_t elements;
        // Entry r is the element expected for roll r, so the length of this list is also the
        // expected total weight.
        std::vector<std::size_t> index_by_roll;
    } cases[] = {
        {{0, 0, 5}, 3, {2, 2, 2, 2, 2}},
        {{0, 0}, 3, {2}}, // the third element weighs 1
        {{}, 3, {0, 1, 2}},
        {{2, 0, 1}, 3, {0, 0, 2}},
        {{1, 7}, 1, {0}}, // weights beyond the elements are ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.weights));
        // An element without a weight counts 1 and a surplus weight is dropped. Weights {2, 0, 1}
        // give sums {2, 2, 3}.
        const std::vector<int> sums = MathUtils::WeightedRunningSums(c.elements, c.weights);
        // These checks must stop the test: back() on an empty vector is undefined, and the loop
        // below relies on the total matching the number of rolls.
        ASSERT_EQ(sums.size(), c.elements);
        ASSERT_EQ(static_cast<std::size_t>(sums.back()), c.index_by_roll.size());
        for (std::size_t roll = 0; roll < c.index_by_roll.size(); ++roll) {
            // For integers the answer is the first sum greater than the roll. With sums {2, 2, 3},
            // rolls 0 and 1 give element 0 and roll 2 gives element 2; element 1 adds nothing and
            // can't be hit.
            EXPECT_EQ(MathUtils::WeightedIndexForRoll(sums, static_cast<int>(roll)), c.index_by_roll[roll]) << roll;
        }
    }
}

TEST(MathUtilsTest, FloatWeightedIndexIncludesTheUpperEnd) {
    const std::vector<float> weights{0.5f, 0.0f, 0.5f};
    const std::vector<float> sums = MathUtils::WeightedRunningSums(3, weights);
    // Comparing floats exactly works because 0.5 and 1.0 have exact binary forms.
    EXPECT_EQ(sums, (std::vector<float>{0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(MathUtils::WeightedIndexForRoll(sums, 0.0f), 0u);
    // Float rolls take the first sum that is not below the roll. The roll equals the sums of
    // elements 0 and 1, and the first wins, so the zero weight stays unreachable.
    EXPECT_EQ(MathUtils::WeightedIndexForRoll(sums, 0.5f), 0u);
    EXPECT_EQ(MathUtils::WeightedIndexForRoll(sums, 0.75f), 2u);
    // A roll equal to the total still has to find an element; the strict comparison used for
    // integers would find none.
    EXPECT_EQ(MathUtils::WeightedIndexForRoll(sums, 1.0f), 2u);
    EXPECT_THROW(MathUtils::WeightedIndexForRoll(sums, 1.5f), std::runtime_error);
}

// Returns the text of the exception f throws. The fallback text matches none of the expected
// messages, so a call that fails to throw shows up as a mismatch. An exception not derived from
// std::exception passes through to the test.
template <class F> std::string MessageOf(F f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// Signs are checked even for surplus weights, so {1, 1, -1} fails with two elements. The total
// ignores surplus weights, so {0, 0, 0, 5} with three elements still adds up to 0. The last row
// would overflow a signed int if it were summed unchecked.
TEST(MathUtilsTest, WeightedChoiceRejectsImpossibleInput) {
    const struct {
        std::vector<int> weights;
        std::size_t elements;
        const char* message;
    } cases[] = {
        {{}, 0, "trying to get random element out of empty or null array"},
        {{1}, 0, "trying to get random element out of empty or null array"},
        {{1, -1}, 2, "Negative chances are not allowed"},
        {{1, 1, -1}, 2, "Negative chances are not allowed"},
        {{0, 0, 0}, 3, "Trying to get a random element with 0 chances"},
        {{0, 0, 0, 5}, 3, "Trying to get a random element with 0 chances"},
        {{std::numeric_limits<int>::max(), 1}, 2, "Chances add up beyond the integer range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(MessageOf([&] { MathUtils::WeightedRunningSums(c.elements, c.weights); }), c.message);
    }
    // The missing second weight counts 1, so the total would be a positive 0.5. The sign of each
    // weight has to be checked, not just the total.
    EXPECT_EQ(MessageOf([] { MathUtils::WeightedRunningSums(2, std::vector<float>{-0.5f}); }),
              "Negative chances are not allowed");
    // The total is 3, so valid integer rolls are 0 to 2 and a roll of 3 is already past the end.
    // Empty sums have no valid roll.
    const std::vector<int> sums{1, 2, 3};
    EXPECT_EQ(MessageOf([&] { MathUtils::WeightedIndexForRoll(sums, 3); }), "Something went wrong with calc");
    EXPECT_EQ(MessageOf([] { MathUtils::WeightedIndexForRoll(std::vector<int>{}, 0); }),
              "Something went wrong with calc");
}

TEST(MathUtilsRandomTest, WeightedElementsFollowTheWeightsWithAFixedSeed) {
    const std::vector<char> items{'a', 'b', 'c'};
    const struct {
        const char* name;
        std::vector<int> int_weights;
        std::vector<float> float_weights;
        // Expected fraction of draws for each item. A 0 means that the item must not come up at
        // all.
        std::vector<double> shares;
    } cases[] = {
        {"zero weights are never drawn", {0, 0, 5}, {0, 0, 5}, {0, 0, 1}},
        {"missing weights count 1", {0, 0}, {0, 0}, {0, 0, 1}},
        {"no weights at all", {}, {}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {"relative weights", {1, 0, 3}, {0.5f, 0, 1.5f}, {0.25, 0, 0.75}},
    };
    // At a share of 1/3 the standard deviation over 6000 draws is about 0.006, so the tolerance of
    // 0.025 used below is roughly four deviations.
    constexpr int DRAWS = 6000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random random(77);
        std::vector<int> int_counts(items.size());
        std::vector<int> float_counts(items.size());
        for (int i = 0; i < DRAWS; ++i) {
            ++int_counts[MathUtils::GetRandomWeightedElementIndex(random, items, c.int_weights)];
            const char drawn =
                MathUtils::GetRandomWeightedElement(random, items, std::span<const float>(c.float_weights));
            // This overload returns the element and not its index. The items are consecutive
            // letters, so subtracting 'a' recovers the index.
            ++float_counts[static_cast<std::size_t>(drawn - 'a')];
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_NEAR(int_counts[i] / static_cast<double>(DRAWS), c.shares[i], 0.025) << "integer weights, " << i;
            EXPECT_NEAR(float_counts[i] / static_cast<double>(DRAWS), c.shares[i], 0.025) << "float weights, " << i;
            // The tolerance alone would let 150 stray draws of a zero-weight item pass, so these
            // need an exact count.
            if (c.shares[i] == 0) {
                EXPECT_EQ(int_counts[i] + float_counts[i], 0);
            }
        }
    }

    // The same seed draws the same elements.
    engine::Random first(5);
    engine::Random second(5);
    const std::vector<int> weights{3, 1, 2};
    // Both generators advance in step. The assertion ends the test at the first difference, since
    // later draws would differ as well.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(MathUtils::GetRandomWeightedElementIndex(first, items, weights),
                  MathUtils::GetRandomWeightedElementIndex(second, items, weights));
    }
    EXPECT_EQ(MessageOf([&] { MathUtils::GetRandomWeightedElement(first, std::vector<char>{}); }),
              "trying to get random element out of empty or null array");
}

TEST(MathUtilsRandomTest, RandomBetweenAndFromCollection) {
    engine::Random random(3);
    bool saw_low = false;
    for (int i = 0; i < 500; ++i) {
        // Reversed bounds are accepted. Integers leave out the upper bound, so 5 and 2 give 2, 3
        // or 4; floats may reach either end.
        const int n = MathUtils::RandomBetween(random, 5, 2);
        ASSERT_GE(n, 2);
        ASSERT_LT(n, 5);
        saw_low = saw_low || n == 2;
        const float f = MathUtils::RandomBetween(random, 1.5f, -1.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_TRUE(saw_low);
    // Equal bounds return that value, although a range that leaves out its upper end would be
    // empty.
    EXPECT_EQ(MathUtils::RandomBetween(random, 4, 4), 4);

    const std::vector<std::string> names{"x", "y"};
    const auto drawn = MathUtils::RandomFromCollection(random, names);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_TRUE(*drawn == "x" || *drawn == "y");
    // An empty or null collection yields no value instead of throwing as the weighted choice does.
    // The null call names int explicitly because nullptr gives the compiler no element type to
    // deduce.
    EXPECT_FALSE(MathUtils::RandomFromCollection(random, std::vector<int>{}).has_value());
    EXPECT_FALSE(MathUtils::RandomFromCollection<int>(random, nullptr).has_value());
}

} // namespace
