/*
 * Converts between UTC milliseconds since 1970 and calendar fields with integer arithmetic;
 * SystemClock alone asks the platform, for the current time and the zone's offset. An instant is
 * split into whole days, which CivilFromDays turns into a date, and a rest that gives the time of
 * day. UtcMsFromCivil goes the other way through DaysFromCivil.
 */
#include "engine/clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

constexpr int64_t MS_PER_SECOND = 1000;
constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr int64_t MS_PER_DAY = SECONDS_PER_DAY * MS_PER_SECOND;

// Division rounding toward negative infinity, so instants before 1970 land on the right day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // Plain division cuts toward zero: -1 / 7 gives 0 with a remainder, and the signs differ, so
    // the result drops to -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// For a positive b the result is 0 to b - 1: FloorMod(-1, 7) is -1 + 7 = 6.
int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}

} // namespace

// Counts days in 400-year eras that start on March 1st, so the leap day is the last day of a year.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // January and February count as the last months of the year before.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(year, 400);
    const int64_t year_of_era = year - era * 400;
    const int64_t month_from_march = month > 2 ? month - 3 : month + 9;
    // Month lengths from March on repeat every five months, 153 days in all. For April, (153 + 2)
    // / 5 gives the 31 days of March.
    const int64_t day_of_year = (153 * month_from_march + 2) / 5 + day - 1;
    const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // Shifts day 0 to 1970-01-01: that date is day 135080 of era 4, and 4 * 146097 + 135080 =
    // 719468.
    return era * 146097 + day_of_era - 719468;
}

CivilDate CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t day_of_era = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and gives year 399; without the last term it would give 400.
    const int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Inverts the month formula of DaysFromCivil: day 30 gives 152 / 153 = 0, March, and day 31
    // gives 157 / 153 = 1, April.
    const int64_t month_from_march = (5 * day_of_year + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    date.month = static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    date.year = year_of_era + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int DayOfWeekFromDays(int64_t days) {
    // Sunday is 0: day 0, 1970-01-01, was a Thursday and gives 4.
    return static_cast<int>(FloorMod(days + 4, 7));
}

LocalTime LocalTimeFromUtc(int64_t utc_ms, int utc_offset_seconds) {
    // The offset is added first, so the date and the weekday below are the local ones.
    const int64_t local_ms = utc_ms + int64_t{utc_offset_seconds} * MS_PER_SECOND;
    const int64_t days = FloorDiv(local_ms, MS_PER_DAY);
    const int64_t ms_of_day = local_ms - days * MS_PER_DAY;
    const CivilDate date = CivilFromDays(days);

    LocalTime local;
    local.year = static_cast<int>(date.year);
    local.month = date.month;
    local.day = date.day;
    local.hour = static_cast<int>(ms_of_day / (3600 * MS_PER_SECOND));
    local.minute = static_cast<int>(ms_of_day / (60 * MS_PER_SECOND) % 60);
    local.second = static_cast<int>(ms_of_day / MS_PER_SECOND % 60);
    local.millisecond = static_cast<int>(ms_of_day % MS_PER_SECOND);
    local.day_of_week = DayOfWeekFromDays(days);
    local.utc_offset_seconds = utc_offset_seconds;
    return local;
}

// The fields are summed without range checks, so hour 24 of a day equals hour 0 of the next.
int64_t UtcMsFromCivil(int64_t year, int month, int day, int hour, int minute, int second, int millisecond) {
    const int64_t seconds =
        DaysFromCivil(year, month, day) * SECONDS_PER_DAY + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return seconds * MS_PER_SECOND + millisecond;
}

int64_t SystemClock::UtcNowMs() const {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
}

LocalTime SystemClock::Local(int64_t utc_ms) const {
    // Rounded down, so -1 ms falls in second -1 and not in second 0.
    const auto seconds = static_cast<std::time_t>(FloorDiv(utc_ms, MS_PER_SECOND));
    std::tm fields{};
    if (localtime_r(&seconds, &fields) == nullptr) {
        // Without a local time from the platform, the fields are those of UTC.
        return LocalTimeFromUtc(utc_ms, 0);
    }
    // The zone's offset at that instant (daylight saving included); the fields then follow from it exactly.
    return LocalTimeFromUtc(utc_ms, static_cast<int>(fields.tm_gmtoff));
}

} // namespace engine
