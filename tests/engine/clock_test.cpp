/*
 * Checks calendar arithmetic on day numbers counted from 1970-01-01, and the clocks built on it.
 * Dates convert to day numbers and back, UTC milliseconds plus an offset in seconds become local
 * fields, and a manual clock exposes that path with a time the test controls. The system clock is
 * compared only with its own reported offset, so the test does not depend on the machine's time
 * zone.
 */
#include "engine/clock.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using engine::LocalTime;

// Typed as 64-bit so that products such as 24 * HOUR_MS are computed in 64 bits.
constexpr int64_t HOUR_MS = 3600 * 1000;

LocalTime LocalTimeOf(int year, int month, int day, int hour, int minute, int second, int ms, int day_of_week,
                      int offset) {
    return LocalTime{year, month, day, hour, minute, second, ms, day_of_week, offset};
}

TEST(ClockTest, CivilDaysMatchKnownDates) {
    const struct {
        int64_t year;
        int month;
        int day;
        int64_t days;
        // Sunday is 0, so day 0, a Thursday, has the value 4.
        int day_of_week;
    } cases[] = {
        {1970, 1, 1, 0, 4},       {1969, 12, 31, -1, 3},   {2000, 2, 29, 11016, 2}, {2000, 3, 1, 11017, 3},
        {2024, 2, 29, 19782, 4},  {2024, 3, 1, 19783, 5},  {2100, 3, 1, 47541, 1},  {1900, 3, 1, -25508, 4},
        {1600, 1, 1, -135140, 6}, {2038, 1, 19, 24855, 2},
    };
    // Each row is checked in both directions. The rows sit around the places where the rules
    // change: the day before the epoch, the leap day of 2000, and March 1st in 1900 and 2100,
    // which have no leap day.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(engine::DaysFromCivil(c.year, c.month, c.day), c.days);
        EXPECT_EQ(engine::CivilFromDays(c.days), (engine::CivilDate{c.year, c.month, c.day}));
        EXPECT_EQ(engine::DayOfWeekFromDays(c.days), c.day_of_week);
    }
}

TEST(ClockTest, CivilRoundTripsAcrossCenturies) {
    // Covers about 2190 years on each side of 1970, so negative day numbers are well exercised.
    // The assert stops at the first mismatch instead of reporting thousands of them.
    for (int64_t days = -800000; days <= 800000; days += 7) {
        const engine::CivilDate date = engine::CivilFromDays(days);
        ASSERT_EQ(engine::DaysFromCivil(date.year, date.month, date.day), days);
    }
}

TEST(ClockTest, LeapDaysFollowGregorianRules) {
    // Steps one day past February 28th through the day number, so the answer is the 29th only
    // where the conversion accepts a leap day.
    const auto day_after_feb_28 = [](int64_t year) {
        return engine::CivilFromDays(engine::DaysFromCivil(year, 2, 28) + 1);
    };
    EXPECT_EQ(day_after_feb_28(2024), (engine::CivilDate{2024, 2, 29}));
    EXPECT_EQ(day_after_feb_28(2000), (engine::CivilDate{2000, 2, 29}));
    EXPECT_EQ(day_after_feb_28(2023), (engine::CivilDate{2023, 3, 1}));
    // 2100 is divisible by 100 but not by 400, so it is a common year, unlike 2000.
    EXPECT_EQ(day_after_feb_28(2100), (engine::CivilDate{2100, 3, 1}));
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    engine::ManualClock clock(1000);
    EXPECT_EQ(clock.UtcNowMs(), 1000);
    clock.AdvanceMs(250);
    EXPECT_EQ(clock.UtcNowMs(), 1250);
    // The clock may be set backwards, even to before the epoch.
    clock.SetUtcMs(-5);
    EXPECT_EQ(clock.UtcNowMs(), -5);
}

TEST(ClockTest, ManualClockLocalFieldsCrossDayAndMonthWithOffset) {
    // 2024-02-29 22:30:15.250 UTC, in a zone three hours ahead: already March 1st, a Friday.
    const int64_t utc = engine::UtcMsFromCivil(2024, 2, 29, 22, 30, 15, 250);
    engine::ManualClock clock(utc, 3 * 3600);
    EXPECT_EQ(clock.LocalNow(), LocalTimeOf(2024, 3, 1, 1, 30, 15, 250, 5, 3 * 3600));

    // The same instant eight hours behind UTC is still the leap day afternoon, a Thursday.
    clock.SetUtcOffsetSeconds(-8 * 3600);
    EXPECT_EQ(clock.LocalNow(), LocalTimeOf(2024, 2, 29, 14, 30, 15, 250, 4, -8 * 3600));

    // New year crossing with a half-hour zone.
    clock.SetUtcOffsetSeconds(5 * 3600 + 1800);
    // 18:29:59.999 UTC plus 5:30 is 23:59:59.999 local on Sunday, so a single millisecond must
    // carry through each field up to the year.
    clock.SetUtcMs(engine::UtcMsFromCivil(2023, 12, 31, 18, 29, 59, 999));
    EXPECT_EQ(clock.LocalNow(), LocalTimeOf(2023, 12, 31, 23, 59, 59, 999, 0, 19800));
    clock.AdvanceMs(1);
    EXPECT_EQ(clock.LocalNow(), LocalTimeOf(2024, 1, 1, 0, 0, 0, 0, 1, 19800));
    clock.AdvanceMs(24 * HOUR_MS);
    EXPECT_EQ(clock.LocalNow().day, 2);
}

TEST(ClockTest, LocalFieldsBeforeEpochRoundDown) {
    // One millisecond before 1970 is 23:59:59.999 on Wednesday, December 31st, not a negative time of day.
    EXPECT_EQ(engine::LocalTimeFromUtc(-1, 0), LocalTimeOf(1969, 12, 31, 23, 59, 59, 999, 3, 0));
    // One hour before the epoch plus a one-hour offset is exactly local midnight. The offset has
    // to be added before the time is split into days, or the date would stay in 1969.
    EXPECT_EQ(engine::LocalTimeFromUtc(-HOUR_MS, 3600), LocalTimeOf(1970, 1, 1, 0, 0, 0, 0, 4, 3600));
}

TEST(ClockTest, SystemClockAgreesWithItsOwnOffset) {
    engine::SystemClock clock;
    const int64_t now = clock.UtcNowMs();
    EXPECT_GT(now, engine::UtcMsFromCivil(2020, 1, 1));
    const LocalTime local = clock.Local(now);
    // Rebuilding the fields from the reported offset must give the same result, whatever zone the
    // machine is in.
    EXPECT_EQ(local, engine::LocalTimeFromUtc(now, local.utc_offset_seconds));
    // Offsets in civil use reach 14 hours; a larger value would point to a unit mix-up, such as
    // milliseconds.
    EXPECT_LE(std::abs(local.utc_offset_seconds), 14 * 3600);
}

} // namespace
