/*
 * Converts between dates and whole Unix seconds, and divides or scales durations through their
 * tick counts. The functions share no state and can be called in any order.
 */
#include "foundation/utils_time.h"

#include <cmath>
#include <stdexcept>

namespace foundation::Utils {

std::int64_t ConvertToTimeStamp(DateTime date_time) {
    return std::chrono::duration_cast<std::chrono::seconds>(date_time - EPOCH).count();
}

DateTime ConvertToDateTime(std::int64_t time_stamp) {
    return EPOCH + std::chrono::seconds(time_stamp);
}

// Both counts become doubles before the division, so the fraction is kept: 1 tick over 2 ticks
// gives 0.5, not 0.
double Divide(TimeSpan t1, TimeSpan t2) {
    return static_cast<double>(t1.count()) / static_cast<double>(t2.count());
}

TimeSpan Multiply(TimeSpan t1, std::int64_t number) {
    return t1 * number;
}

TimeSpan Multiply(TimeSpan time_span, double factor) {
    // A NaN would fail the range test below as well, but be reported as an overflow; testing it
    // first gives it its own exception.
    if (std::isnan(factor)) {
        throw std::invalid_argument("the factor of a duration must be a number");
    }
    const double ticks = std::nearbyint(static_cast<double>(time_span.count()) * factor);
    // 2^63 is the first double past the range; the lowest tick count, -2^63, is exact.
    if (!(ticks < 9223372036854775808.0 && ticks >= -9223372036854775808.0)) {
        throw std::overflow_error("the duration is too long");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

} // namespace foundation::Utils
