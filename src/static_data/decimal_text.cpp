/*
 * Formats a float with fmt's default style.
 */
#include "static_data/decimal_text.h"

#include <fmt/format.h>

namespace static_data {

std::string DecimalText(float value) {
    // Passed as a float: widened to double, 0.1f would print as 0.10000000149011612.
    return fmt::format("{}", value);
}

} // namespace static_data
