/*
 * Checks a random choice that steers the observed shares towards the base chances, by drawing with
 * scripted r values and reading the elements' state after each draw. A draw normalises the base
 * chances to targets, corrects them by each element's deviation so far, then walks the running sum
 * of the weights until it reaches r. The correction grows with the length of the run on one side
 * of the target, and the tests of the free functions pin its formula, its floor and its bounded
 * power. The fixture supplies chances, settings and r through callbacks and references, so a test
 * can change them between draws.
 */
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "match/random_algorithm.h"
#include "match/random_weight.h"

#include <cmath>
#include <cstddef>
#include <deque>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using match::RandomAlgorithm;
using ::testing::HasSubstr;

// Elements named by code, base chances looked up live in a table the test may change between draws; r values
// are served from a script, the last one repeating.
class RandomAlgorithmTest : public ::testing::Test {
protected:
    RandomAlgorithmTest() {
        m_engine.Log().SetEcho(false);
        m_engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            // Only warnings and worse are collected, so tests can demand an empty list without
            // ordinary log lines getting in the way.
            if (type != engine::LogType::Log) {
                m_problems.push_back(message);
            }
        });
    }

    // The result calls back into this fixture for its chances and r values, so it must not outlive
    // the test. A code listed twice would keep both elements but share the last chance given.
    RandomAlgorithm<std::string> Make(const std::vector<std::pair<std::string, float>>& chances) {
        std::vector<std::string> codes;
        for (const auto& [code, chance] : chances) {
            codes.push_back(code);
            m_chances[code] = chance;
        }
        return RandomAlgorithm<std::string>(
            codes, [this](const std::string& code) { return m_chances.at(code); }, m_settings,
            [this] { return NextR(); });
    }

    // Replaces what is left of the former script. The list must not be empty, because NextR reads
    // the front without checking.
    void Script(std::vector<float> values) { m_script.assign(values.begin(), values.end()); }

    float NextR() {
        const float r = m_script.front();
        // The last value stays in the queue, so a script of one value serves a run of whatever
        // length.
        if (m_script.size() > 1) {
            m_script.pop_front();
        }
        return r;
    }

    static std::vector<float> Chances(const RandomAlgorithm<std::string>& algorithm) {
        std::vector<float> chances;
        for (const auto& element : algorithm.Elements()) {
            chances.push_back(element.Probability());
        }
        return chances;
    }

    engine::Engine m_engine;
    core::Settings m_settings;
    std::map<std::string, float> m_chances;
    // Holds one value from the start, so tests that do not care about r can draw without calling
    // Script.
    std::deque<float> m_script{0.5f};
    std::vector<std::string> m_problems;
};

TEST_F(RandomAlgorithmTest, FirstDrawWeighsByNormalisedBaseChances) {
    auto algorithm = Make({{"Common", 1.0f}, {"Never", 0.0f}, {"Rare", 3.0f}});
    algorithm.GetRandom();
    // 1/4 and 3/4 are exact in binary, which is why plain equality works here. A single draw has
    // no history to correct against, so the targets appear unchanged.
    EXPECT_EQ(Chances(algorithm), (std::vector<float>{0.25f, 0.0f, 0.75f}));
}

// Base chances 1 and 3, the first draw chose the first: deviations +0.75 and -0.75, sigma 0.75, alpha 0.375.
TEST_F(RandomAlgorithmTest, SecondDrawCorrectsAgainstTheFirstDrawsLuck) {
    auto algorithm = Make({{"Common", 1.0f}, {"Rare", 3.0f}});
    // r = 0 takes the first element although its target is only 0.25, which creates the deviation
    // the second draw has to correct.
    Script({0.0f, 0.5f});
    EXPECT_EQ(algorithm.GetRandom(), "Common");
    algorithm.GetRandom();

    // The weight is target * (1 - deviation * alpha * 1.5^attempts). Here 0.75 * 0.375 * 1.5 =
    // 0.421875, so Common falls to 0.25 * 0.578125 and Rare rises to 0.75 * 1.421875.
    EXPECT_EQ(match::CorrectedWeight(0.25f, 0.75f, 0.375f, 1.5f, 1), 0.14453125f);
    EXPECT_EQ(match::CorrectedWeight(0.75f, -0.75f, 0.375f, 1.5f, 1), 1.06640625f);
    const float sum = 0.14453125f + 1.06640625f;
    // The corrected weights add up to 1.2109375 and not to 1, so they are normalised again before
    // r is compared with them.
    EXPECT_EQ(Chances(algorithm), (std::vector<float>{0.14453125f / sum, 1.06640625f / sum}));
    EXPECT_NEAR(algorithm.GetCurChance("Common"), 0.1194f, 1e-4f);
    EXPECT_NEAR(algorithm.GetCurChance("Rare"), 0.8806f, 1e-4f);
    // The stored deviation is the one the second draw worked with. That draw chose Rare, which
    // brings Common's share to 0.5, but this shows only at the next draw.
    EXPECT_EQ(algorithm.Elements()[0].Deviation(), 0.75f);
    EXPECT_EQ(algorithm.Elements()[1].Deviation(), -0.75f);
}

TEST_F(RandomAlgorithmTest, ChanceZeroElementCarriesTheFloorWeightFromTheSecondDrawOn) {
    auto algorithm = Make({{"Never", 0.0f}, {"Always", 1.0f}});
    algorithm.GetRandom();
    EXPECT_EQ(algorithm.GetCurChance("Never"), 0.0f);

    // "Always" is exactly on target after the first draw and keeps the weight 1, so the floor's
    // share is MIN_WEIGHT out of MIN_WEIGHT + 1. An r equal to that share still selects "Never".
    const float floor_share = match::MIN_WEIGHT / (match::MIN_WEIGHT + 1.0f);
    Script({floor_share});
    EXPECT_EQ(algorithm.GetRandom(), "Never");
    EXPECT_EQ(algorithm.GetCurChance("Never"), floor_share);
}

TEST(CorrectedWeightTest, FloorsAndBoundedPower) {
    struct Case {
        const char* name;
        float target, deviation, alpha, pow_koef;
        int attempts;
        float expected;
    };
    // A NaN compares false with every number, so a floor that only replaces smaller values would
    // let it pass. The last row guards against that.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"over-drawn loses weight", 0.25f, 0.75f, 0.375f, 1.5f, 1, 0.14453125f},
        {"under-drawn gains weight", 0.75f, -0.75f, 0.375f, 1.5f, 1, 1.06640625f},
        {"each attempt multiplies the power by 1.5", 0.5f, 0.5f, 0.25f, 1.5f, 2, 0.5f * (1.0f - 0.125f * 2.25f)},
        {"long over-drawn run is held by the floor", 0.75f, 0.5f, 0.25f, 1.5f, 30, match::MIN_WEIGHT},
        {"base chance 0 still weighs the floor", 0.0f, 0.0f, 0.0f, 1.5f, 1, match::MIN_WEIGHT},
        {"a target that is not a number takes the floor", nan, nan, nan, 1.5f, 1, match::MIN_WEIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(match::CorrectedWeight(c.target, c.deviation, c.alpha, c.pow_koef, c.attempts), c.expected);
    }
}

TEST(CorrectedWeightTest, PowerStaysFiniteOnRunsFarBeyondFloatRange) {
    // The exponent is cut where the power would pass about 1e30: 1.5^170 is roughly 8.6e29 and
    // 1.5^171 already 1.3e30, likewise 3^62 is under it and 3^63 over. The magnitude of the base
    // decides, so -1.5 is cut like 1.5, while bases up to 1 cannot grow and keep their exponent.
    const struct {
        float pow_koef;
        int attempts;
        int exponent;
    } cases[] = {{1.5f, 10, 10},       {1.5f, 170, 170},       {1.5f, 171, 170},       {1.5f, 100000, 170},
                 {-1.5f, 100000, 170}, {1.0f, 100000, 100000}, {0.5f, 100000, 100000}, {3.0f, 1000, 62}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pow_koef << " ^ " << c.attempts);
        EXPECT_EQ(match::BoundedPowExponent(c.pow_koef, c.attempts), c.exponent);
        // A negative deviation makes the power add to the weight, the direction in which an
        // unbounded power would become infinite; in the other direction the floor would hide it.
        const float gained = match::CorrectedWeight(1.0f, -1e-6f, 1e-6f, c.pow_koef, c.attempts);
        EXPECT_TRUE(std::isfinite(gained)) << gained;
        EXPECT_GT(gained, 0.0f);
    }
}

TEST_F(RandomAlgorithmTest, OverDrawnWeightFallsFasterTheLongerTheRun) {
    auto algorithm = Make({{"A", 1.0f}, {"B", 1.0f}});
    // r = 0 selects the first element however small its weight has become, so A is over-drawn
    // without a break.
    Script({0.0f});
    float previous = 1.0f;
    for (int draw = 1; draw <= 8; ++draw) {
        SCOPED_TRACE(draw);
        EXPECT_EQ(algorithm.GetRandom(), "A");
        const float chance = algorithm.GetCurChance("A");
        // From draw 7 on A's own weight sits at the floor, since 0.125 * 1.5^6 is about 1.42 and
        // exceeds 1. Its share still falls, because B's weight goes on growing.
        EXPECT_LT(chance, previous);
        previous = chance;
        EXPECT_EQ(algorithm.Elements()[0].Attempts(), draw);
    }
    EXPECT_LT(previous, 0.002f);
}

// A is over-drawn for the draws 2 to 4, exactly on target at 5 and under-drawn from 6 on: its run restarts at 1
// when the deviation reaches 0 and when it changes sign.
TEST_F(RandomAlgorithmTest, RunLengthRestartsWhenTheDeviationChangesSign) {
    auto algorithm = Make({{"A", 1.0f}, {"B", 1.0f}});
    // The draws are A, A, B, B, B, B, A. A draw judges the deviation left by the earlier ones: 2
    // of 3 before draw 4, 2 of 4 before draw 5, 2 of 5 before draw 6. The run is reset to 1 at
    // draws 5 and 6 and then counts the draw itself, hence 2 both times.
    Script({0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f});
    const int attempts_after_draw[] = {1, 2, 3, 4, 2, 2, 3};
    for (std::size_t draw = 0; draw < std::size(attempts_after_draw); ++draw) {
        SCOPED_TRACE(draw + 1);
        algorithm.GetRandom();
        EXPECT_EQ(algorithm.Elements()[0].Attempts(), attempts_after_draw[draw]);
    }
}

TEST_F(RandomAlgorithmTest, EveryDrawCountsForEveryElementAndADropForTheChosenOnly) {
    auto algorithm = Make({{"A", 1.0f}, {"B", 2.0f}, {"C", 1.0f}});
    // With targets of 0.25, 0.5 and 0.25, r = 0.5 lies between the sums 0.25 and 0.75 and gives B.
    // Then 0 gives the first element and 1 the last.
    Script({0.5f, 0.0f, 1.0f});
    const std::string expected[] = {"B", "A", "C"};
    for (int draw = 1; draw <= 3; ++draw) {
        SCOPED_TRACE(draw);
        std::vector<int> attempts_before;
        for (const auto& element : algorithm.Elements()) {
            attempts_before.push_back(element.Attempts());
        }
        EXPECT_EQ(algorithm.GetRandom(), expected[draw - 1]);
        for (std::size_t i = 0; i < algorithm.Elements().size(); ++i) {
            const auto& element = algorithm.Elements()[i];
            EXPECT_EQ(element.TotalDrops(), draw);
            // One more than before, or 2 when the run restarted.
            EXPECT_TRUE(element.Attempts() == attempts_before[i] + 1 || element.Attempts() == 2)
                << element.Element() << " " << element.Attempts();
        }
    }
    for (const auto& element : algorithm.Elements()) {
        EXPECT_EQ(element.Drops(), 1) << element.Element();
        // Three draws with one drop each: the real share divides an element's own drops by the
        // draws of the whole list.
        EXPECT_FLOAT_EQ(element.RealProbability(), 1.0f / 3.0f);
    }
}

TEST_F(RandomAlgorithmTest, REqualToARunningSumChoosesThatElement) {
    const float half = 0.5f;
    // The running sums are 0.25, 0.5 and 1, exact in float, so nextafter gives the smallest r that
    // lies beyond a boundary.
    const struct {
        float r;
        const char* chosen;
    } cases[] = {
        {0.0f, "A"}, {0.25f, "A"}, {std::nextafter(0.25f, 1.0f), "B"}, {half, "B"}, {std::nextafter(half, 1.0f), "C"},
        {1.0f, "C"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        // A new algorithm for each case, because a second draw on the same one would use corrected
        // weights and move the boundaries.
        auto algorithm = Make({{"A", 1.0f}, {"B", 1.0f}, {"C", 2.0f}});
        Script({c.r});
        EXPECT_EQ(algorithm.GetRandom(), c.chosen);
    }
}

TEST_F(RandomAlgorithmTest, REqualToACorrectedRunningSumChoosesThatElement) {
    // The r source needs the algorithm that is built with it, so it goes through a pointer that is
    // set before the first draw.
    RandomAlgorithm<std::string>* current = nullptr;
    float nudge = 0.0f;
    std::vector<std::string> codes{"A", "B", "C"};
    m_chances = {{"A", 1.0f}, {"B", 2.0f}, {"C", 3.0f}};
    RandomAlgorithm<std::string> algorithm(
        codes, [this](const std::string& code) { return m_chances.at(code); }, m_settings,
        [&] {
            // This works only because r is fetched after the weights of the current draw are
            // stored. Adding A and B in list order repeats the algorithm's own rounding, so r hits
            // the boundary bit for bit.
            const float running = current->GetCurChance("A") + current->GetCurChance("B");
            return nudge == 0.0f ? running : std::nextafter(running, 2.0f);
        });
    current = &algorithm;
    EXPECT_EQ(algorithm.GetRandom(), "B");
    EXPECT_EQ(algorithm.GetRandom(), "B");
    // Serves only as a switch: r now lies one float step above the sum of A and B, and the choice
    // moves on to C.
    nudge = 1.0f;
    EXPECT_EQ(algorithm.GetRandom(), "C");
}

TEST_F(RandomAlgorithmTest, RAboveTheRoundedTotalFallsBackToTheLastElement) {
    auto algorithm = Make({{"A", 2.0f}, {"B", 4.0f}, {"C", 1.0f}});
    Script({1.0f});
    EXPECT_EQ(algorithm.GetRandom(), "C");
    float running = 0.0f;
    for (float chance : Chances(algorithm)) {
        running += chance;
    }
    // The targets 2/7, 4/7 and 1/7 are rounded, and their float sum ends just below 1. If it did
    // not, C would be found normally and the fallback would go untested.
    ASSERT_LT(running, 1.0f) << "the case must leave the weights summing below 1";
    EXPECT_EQ(algorithm.Elements()[2].Drops(), 1);
}

TEST_F(RandomAlgorithmTest, WeightsThatAreNotNumbersAreLoggedAndTheLastElementIsChosen) {
    auto algorithm = Make({{"A", 0.0f}, {"B", 0.0f}, {"C", 0.0f}});
    // Normalising three zeros divides 0 by 0. Comparisons with the resulting NaN are false, so no
    // running sum reaches r and the last element is taken, and counted as a drop.
    EXPECT_EQ(algorithm.GetRandom(), "C");
    ASSERT_FALSE(m_problems.empty());
    EXPECT_THAT(m_problems.front(), HasSubstr("not a finite number"));
    EXPECT_EQ(algorithm.Elements()[2].Drops(), 1);

    m_problems.clear();
    Script({0.5f});
    // From the second draw on the floor replaces the NaN weights. Three equal floors give shares
    // of 1/3, and r = 0.5 lies between 1/3 and 2/3.
    EXPECT_EQ(algorithm.GetRandom(), "B");
    for (float chance : Chances(algorithm)) {
        EXPECT_FLOAT_EQ(chance, 1.0f / 3.0f);
    }
    EXPECT_TRUE(m_problems.empty());
}

// After the chance-0 element was drawn once, both deviations keep their sign for good, so the run length grows
// with every draw; the power must not overflow into infinite and then NaN weights.
TEST_F(RandomAlgorithmTest, LongRunsKeepTheWeightsFinite) {
    auto algorithm = Make({{"Never", 0.0f}, {"Always", 1.0f}});
    // r = 0 equals the running sum of the chance-0 element, which is how that element can be drawn
    // at all on the first draw.
    Script({0.0f, 0.5f});
    EXPECT_EQ(algorithm.GetRandom(), "Never");
    for (int draw = 2; draw <= 400; ++draw) {
        SCOPED_TRACE(draw);
        ASSERT_EQ(algorithm.GetRandom(), "Always");
        for (float chance : Chances(algorithm)) {
            ASSERT_TRUE(std::isfinite(chance)) << chance;
        }
        ASSERT_GT(algorithm.GetCurChance("Always"), 0.99f);
    }
    // An unbounded 1.5^n leaves the float range at about n = 219, so a run beyond 300 proves that
    // the loop has passed that point.
    EXPECT_GT(algorithm.Elements()[1].Attempts(), 300);
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(RandomAlgorithmTest, ReadsSettingsAndBaseChancesAtEveryDraw) {
    auto algorithm = Make({{"A", 1.0f}, {"B", 1.0f}});
    algorithm.GetRandom();
    // With alpha at 0 the correction vanishes and the weights equal the targets, so the new base
    // chance can be read off exactly as 1/4 and 3/4.
    m_settings.RandomAlpha = 0.0f;
    m_chances["B"] = 3.0f;
    algorithm.GetRandom();
    EXPECT_EQ(Chances(algorithm), (std::vector<float>{0.25f, 0.75f}));
}

TEST_F(RandomAlgorithmTest, CurrentChanceFindsTheFirstEqualElement) {
    auto algorithm = Make({{"A", 1.0f}, {"B", 3.0f}});
    // 0 has several meanings: before the first draw, for an unknown element, and for a real chance
    // of 0. Callers cannot tell them apart by the result.
    EXPECT_EQ(algorithm.GetCurChance(std::string("B")), 0.0f);
    algorithm.GetRandom();
    EXPECT_EQ(algorithm.GetCurChance(std::string("B")), 0.75f);
    EXPECT_EQ(algorithm.GetCurChance("missing"), 0.0f);
}

TEST_F(RandomAlgorithmTest, EmptyListIsLoggedAndGivesTheDefault) {
    RandomAlgorithm<int> algorithm(
        {}, [](const int&) { return 1.0f; }, m_settings, [] { return 0.5f; });
    // The default of int is also a possible element value, so only the logged message tells an
    // empty list from a genuine 0.
    EXPECT_EQ(algorithm.GetRandom(), 0);
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_THAT(m_problems[0], HasSubstr("no elements"));
}

// The corrected choice holds the observed shares much closer to the targets than plain sampling would (whose
// standard deviation at 20000 draws is 0.003 for a share of 0.25), and its weights stay finite throughout.
TEST_F(RandomAlgorithmTest, SeededDrawsConvergeToTheTargets) {
    const struct {
        const char* name;
        std::vector<float> chances;
    } cases[] = {
        {"one to three", {1.0f, 3.0f}},
        {"summon rarities", {50.0f, 30.0f, 15.0f, 5.0f}},
        {"with a chance-0 element", {0.0f, 1.0f, 1.0f}},
        // Once drawn, the rare element stays over-drawn for hundreds of draws: the run length outgrows float range.
        {"with a rare element", {1.0f, 1000.0f}},
    };
    constexpr int DRAWS = 20000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed seed repeats the same draws on each run, so the narrow tolerance below cannot
        // fail by chance.
        engine::Random random(20240611);
        std::vector<int> indices;
        float total = 0.0f;
        for (std::size_t i = 0; i < c.chances.size(); ++i) {
            indices.push_back(static_cast<int>(i));
            total += c.chances[i];
        }
        RandomAlgorithm<int> algorithm(
            indices, [&](const int& index) { return c.chances[static_cast<std::size_t>(index)]; }, m_settings, random);
        std::vector<int> counts(c.chances.size());
        for (int draw = 0; draw < DRAWS; ++draw) {
            // Counts the returned values independently, to compare them with the algorithm's own
            // bookkeeping.
            ++counts[static_cast<std::size_t>(algorithm.GetRandom())];
        }
        for (std::size_t i = 0; i < c.chances.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& element = algorithm.Elements()[i];
            EXPECT_EQ(element.Drops(), counts[i]);
            EXPECT_EQ(element.TotalDrops(), DRAWS);
            // 0.001 of 20000 draws allows 20 drops either way. The chance-0 element must stay
            // within that too, although the floor lets it be drawn.
            EXPECT_NEAR(element.RealProbability(), c.chances[i] / total, 0.001f);
            EXPECT_TRUE(std::isfinite(element.Probability()));
        }
    }
    EXPECT_TRUE(m_problems.empty());
}

} // namespace
