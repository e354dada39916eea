/*
 * Checks conversions between dates and Unix time stamps, scaling of durations, and small numeric
 * helpers for percentages, colours and vectors. The cases concentrate on edges: dates before the
 * epoch, halves of a tick, results too large to hold and limits given in the wrong order.
 */
#include "foundation/utils_numbers.h"
#include "foundation/utils_time.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

// A namespace of this file's own: its chrono using-directives must not reach the next file of a batched build.
namespace utils_time_test {
namespace {

namespace Utils = foundation::Utils;
using foundation::DateTime;
using foundation::TimeSpan;
using namespace std::chrono;
using namespace std::chrono_literals;

TEST(UtilsTimeTest, TimeStampsCountWholeSecondsFromTheEpoch) {
    // Fractions of a second are cut towards zero: 1999 ms gives 1, and 500 ms before the epoch
    // gives 0 where rounding down would give -1. The last stamp is one more than a signed 32-bit
    // integer can hold, so it needs the 64-bit type.
    const struct {
        DateTime date;
        std::int64_t stamp;
    } cases[] = {
        {DateTime(sys_days{1970y / 1 / 2}), 86400},
        {Utils::EPOCH, 0},
        {DateTime(sys_days{1970y / 1 / 1}) + 1999ms, 1},
        {DateTime(sys_days{1970y / 1 / 1}) - 500ms, 0},
        {DateTime(sys_days{1969y / 12 / 31}), -86400},
        {DateTime(sys_days{2038y / 1 / 19} + 3h + 14min + 8s), 2147483648},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        EXPECT_EQ(Utils::ConvertToTimeStamp(c.date), c.stamp);
    }
    EXPECT_EQ(Utils::ConvertToDateTime(0), Utils::EPOCH);
    EXPECT_EQ(Utils::ConvertToDateTime(86400), DateTime(sys_days{1970y / 1 / 2}));
    EXPECT_EQ(Utils::ConvertToDateTime(2147483648), DateTime(sys_days{2038y / 1 / 19} + 3h + 14min + 8s));
}

TEST(UtilsTimeTest, DurationArithmetic) {
    EXPECT_DOUBLE_EQ(Utils::Divide(TimeSpan(90s), TimeSpan(60s)), 1.5);
    EXPECT_EQ(Utils::Multiply(TimeSpan(3s), std::int64_t{4}), TimeSpan(12s));
    EXPECT_EQ(Utils::Multiply(TimeSpan(10s), 0.25), TimeSpan(2500ms));
    // Halves of a tick go to the even tick.
    EXPECT_EQ(Utils::Multiply(TimeSpan(1), 0.5), TimeSpan(0));
    // 1.5 ticks go up to 2, while below -2.5 goes to -2, not -3.
    EXPECT_EQ(Utils::Multiply(TimeSpan(3), 0.5), TimeSpan(2));
    EXPECT_EQ(Utils::Multiply(TimeSpan(5), -0.5), TimeSpan(-2));
    // NaN is refused as a bad argument, but an infinite factor counts as overflow, so callers see
    // two exception types.
    EXPECT_THROW(Utils::Multiply(TimeSpan(1s), std::nan("")), std::invalid_argument);
    EXPECT_THROW(Utils::Multiply(TimeSpan::max(), 2.0), std::overflow_error);
    EXPECT_THROW(Utils::Multiply(TimeSpan(1s), std::numeric_limits<double>::infinity()), std::overflow_error);
}

TEST(UtilsNumbersTest, PercentsAndProgress) {
    EXPECT_FLOAT_EQ(Utils::Percent(50), 0.5f);
    EXPECT_FLOAT_EQ(Utils::Percent(12.5f), 0.125f);
    EXPECT_EQ(Utils::ToPercent(3), 300);
    EXPECT_FLOAT_EQ(Utils::ToPercent(0.25f), 25.0f);

    // The result is min + progress * (max - min), held within the limits: 0.5 gives 10 + 5 = 15,
    // and 2 would give 30 but stops at 20.
    const struct {
        float progress;
        float expected;
    } cases[] = {{0.5f, 15.0f}, {2.0f, 20.0f}, {0.0f, 10.0f}, {-1.0f, 10.0f}, {1.0f, 20.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_FLOAT_EQ(Utils::GetPercent(c.progress, 10, 20), c.expected);
    }
    // The lower limit is tested first: with min above max the result is min.
    EXPECT_FLOAT_EQ(Utils::GetPercent(0.5f, 20, 10), 20.0f);
}

TEST(UtilsNumbersTest, ColourFromRgbDoesNotMaskRed) {
    const engine::Color orange = Utils::GetColorFromRGB(0xFF8000);
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    EXPECT_FLOAT_EQ(orange.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
    // Shifting 0x1FF0000 right by 16 bits leaves 511, so red exceeds 1. Only values up to 0xFFFFFF
    // keep it in range.
    EXPECT_FLOAT_EQ(Utils::GetColorFromRGB(0x1FF0000).r, 511.0f / 255.0f);

    // The z component moves into y: (1, 2, 3) becomes (1, 3).
    const engine::Vector2 flat = Utils::WithoutY2({1, 2, 3});
    EXPECT_EQ(flat, engine::Vector2(1, 3));
}

} // namespace
} // namespace utils_time_test
