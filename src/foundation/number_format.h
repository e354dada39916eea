#pragma once

#include "foundation/number_culture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Numbers to text by pattern, the one place where the game's number patterns are interpreted.
//
// Patterns:
//   "F", "Fn"   fixed point with n decimals (the culture's decimal_digits without n);
//   "N", "Nn"   the same with thousands grouped;
//   custom      digit placeholders "0" (always written) and "#" (written when significant), one "."
//               for the decimal separator, "," between integer placeholders for grouping by thousands
//               and "," right before the "." or the end of the placeholders for dividing by 1000; each
//               unquoted "%" multiplies by 100 and is written where it stands ("##0%": 0.75 reads "75%").
//               Literal text may stand before and after the placeholders ("0.#M"); quote it ('...' or
//               "...") or escape one character with a backslash to use placeholder characters in it.
// Rounding is to the nearest at the last shown decimal, a tie away from zero, applied to the shortest
// decimal text that reads back as the same number (so 1.005 shows as 1.01 with two decimals, as
// written, although its binary value lies just below). A value that rounds to zero has no minus sign.
// Not-a-number and infinities read "NaN", "Infinity" and "-Infinity" whatever the pattern.
//
// The current culture is process-wide state for the main thread, like the rest of the game's logic.
class NumberFormat {
public:
    NumberFormat() = delete;

    static const NumberCulture& CurrentCulture();
    // Throws std::invalid_argument for an empty decimal separator or decimal digits outside 0..15.
    static void SetCurrentCulture(NumberCulture culture);

    // Throws std::invalid_argument for a pattern this formatter does not understand.
    static std::string Format(double value, std::string_view pattern, const NumberCulture& culture);
    static std::string Format(double value, std::string_view pattern) {
        return Format(value, pattern, CurrentCulture());
    }
    // A float keeps its own shortest text ("0.1" rather than the double's 0.100000001...).
    static std::string Format(float value, std::string_view pattern, const NumberCulture& culture);
    static std::string Format(float value, std::string_view pattern) {
        return Format(value, pattern, CurrentCulture());
    }

    // The general text form: the shortest text that reads back as the same number, in fixed notation
    // for decimal exponents -4..14 and as "1.5E+15" / "1E-06" outside them.
    static std::string General(double value, const NumberCulture& culture);
    static std::string General(double value) { return General(value, CurrentCulture()); }
    static std::string General(float value, const NumberCulture& culture);
    static std::string General(float value) { return General(value, CurrentCulture()); }

    // Reads a number written by General or Format without grouping: optional sign, digits, the culture's
    // decimal separator, an optional exponent. Empty when the whole text is not such a number.
    static std::optional<double> Parse(std::string_view text, const NumberCulture& culture);
    static std::optional<double> Parse(std::string_view text) { return Parse(text, CurrentCulture()); }

    // Toward zero, saturating at the type's limits; not-a-number gives 0.
    static std::int64_t TruncateToInt64(double value);
    // The nearest whole number, a tie to the even one, independent of the floating-point rounding mode.
    static double RoundHalfToEven(double value);
};

} // namespace foundation
