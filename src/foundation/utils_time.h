#pragma once

#include "foundation/time_span.h"

#include <cstdint>

// Unix time stamps and arithmetic on durations.
namespace foundation::Utils {

// 1970-01-01 00:00:00 UTC.
inline constexpr DateTime EPOCH{};

// Whole seconds from the epoch to the date, the fraction cut off toward zero.
std::int64_t ConvertToTimeStamp(DateTime date_time);
DateTime ConvertToDateTime(std::int64_t time_stamp);

// t1 / t2 as a real number (ticks over ticks).
double Divide(TimeSpan t1, TimeSpan t2);
TimeSpan Multiply(TimeSpan t1, std::int64_t number);
// Rounded to the nearest tick, halves to even. Throws std::invalid_argument for a factor that is not a number and
// std::overflow_error when the result leaves the range of a TimeSpan.
TimeSpan Multiply(TimeSpan time_span, double factor);

} // namespace foundation::Utils
