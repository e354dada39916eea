/*
 * Turns numbers into text through decimal digits rather than binary arithmetic, and reads such
 * text back. A pattern first becomes a Layout, then the value becomes DecimalDigits, and Lay
 * shifts, rounds, pads and groups those digits around the literal text. The general form skips the
 * layout and writes the digits unrounded. The helpers rely on digits without trailing zeros, so
 * code that cuts them ends with StripTrailingZeros. The shared state is the current culture, used
 * when the caller passes none.
 */
#include "foundation/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace foundation {

namespace {

constexpr int MAX_DECIMAL_DIGITS = 15;
constexpr int GROUP_SIZE = 3;
// The general form writes these decimal exponents in fixed notation, others in exponent notation.
constexpr int GENERAL_FIXED_MIN_EXPONENT = -4;
constexpr int GENERAL_FIXED_MAX_EXPONENT = 14;

// A finite number as decimal digits: value = 0.<digits> * 10^point, with the sign apart.
// Zero has no digits; otherwise there are no leading or trailing zeros.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    // Where the decimal point falls relative to the first digit: 123.45 is "12345" with point 3,
    // and 0.05 is "5" with point -1.
    int point = 0;

    bool IsZero() const { return digits.empty(); }
};

// Restores the form the other helpers expect after digits were read or cut. When nothing is left
// the sign goes too, so -0.001 with two decimals reads "0.00" and not "-0.00".
void StripTrailingZeros(DecimalDigits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.point = 0;
        d.negative = false;
    }
}

// Needs a finite value, since the text is split at its "e". Without a precision std::to_chars
// writes the shortest text that reads back as the same T, so 1234.5 arrives as "1.2345e+03" and
// becomes digits "12345" with point 4.
template <class T> DecimalDigits ShortestDigits(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    DecimalDigits d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            d.digits += c;
        }
    }
    std::string_view exponent_text = text.substr(e + 1);
    bool negative_exponent = false;
    // std::from_chars does not accept a leading "+", so the sign is taken off by hand.
    if (!exponent_text.empty() && (exponent_text.front() == '+' || exponent_text.front() == '-')) {
        negative_exponent = exponent_text.front() == '-';
        exponent_text.remove_prefix(1);
    }
    int exponent = 0;
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
    d.point = (negative_exponent ? -exponent : exponent) + 1;
    StripTrailingZeros(d);
    return d;
}

// Keeps at most `decimals` digits after the point, a tie rounding away from zero.
void RoundToDecimals(DecimalDigits& d, int decimals) {
    // The number of leading digits that survive. For 1.005 with two decimals it is 1 + 2 = 3, so
    // "1005" is cut to "100", and the dropped 5 raises it to "101", which is 1.01.
    const long long keep = static_cast<long long>(d.point) + decimals;
    if (keep >= static_cast<long long>(d.digits.size())) {
        return;
    }
    // The value is under a tenth of the last shown place and cannot round up, as 0.004 with one
    // decimal.
    if (keep < 0) {
        d.digits.clear();
        StripTrailingZeros(d);
        return;
    }
    const auto cut = static_cast<std::size_t>(keep);
    const bool round_up = d.digits[cut] >= '5';
    d.digits.resize(cut);
    if (round_up) {
        std::size_t i = cut;
        while (i > 0 && d.digits[i - 1] == '9') {
            d.digits[i - 1] = '0';
            --i;
        }
        // The carry ran through all kept digits, or none were kept: 9.99 with one decimal goes
        // from "99" to "100" with point 2, and 0.07 becomes 0.1.
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i - 1];
        }
    }
    StripTrailingZeros(d);
}

// Empty for a value below 1, leaving it to the caller whether a "0" is written. 1500 is held as
// "15" with point 4, so the missing zeros are added back.
std::string IntegerDigits(const DecimalDigits& d) {
    if (d.point <= 0) {
        return {};
    }
    const auto point = static_cast<std::size_t>(d.point);
    std::string out = d.digits.substr(0, std::min(point, d.digits.size()));
    if (point > d.digits.size()) {
        out.append(point - d.digits.size(), '0');
    }
    return out;
}

std::string FractionDigits(const DecimalDigits& d) {
    // Lay moves the point even for zero when the pattern divides by 1000; without this check a
    // negative point would produce zeros the pattern did not ask for.
    if (d.IsZero()) {
        return {};
    }
    if (d.point < 0) {
        return std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    }
    const auto point = static_cast<std::size_t>(d.point);
    return point >= d.digits.size() ? std::string() : d.digits.substr(point);
}

std::string Grouped(const std::string& digits, const std::string& separator) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Counts from the right: with seven digits a separator goes before indexes 1 and 4, giving
        // 1,234,567.
        if (i > 0 && (n - i) % GROUP_SIZE == 0) {
            out += separator;
        }
        out += digits[i];
    }
    return out;
}

// A pattern taken apart: literal text around one run of placeholders.
struct Layout {
    std::string prefix;
    std::string suffix;
    int min_integer_digits = 1;
    int min_fraction_digits = 0;
    int max_fraction_digits = 0;
    bool grouping = false;
    int thousands_scale = 0;
    // Each unquoted "%" multiplies the value by 100 and is written where it stands.
    int percent_scale = 0;
};

[[noreturn]] void ThrowBadPattern(std::string_view pattern, std::string_view why) {
    throw std::invalid_argument(fmt::format("number pattern \"{}\": {}", pattern, why));
}

bool IsStandardPattern(std::string_view pattern) {
    if (pattern.empty() || pattern.size() > 3) {
        return false;
    }
    const char first = pattern.front();
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) {
        return false;
    }
    for (char c : pattern.substr(1)) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

Layout StandardLayout(std::string_view pattern, const NumberCulture& culture) {
    const char kind = pattern.front();
    if (kind != 'F' && kind != 'f' && kind != 'N' && kind != 'n') {
        ThrowBadPattern(pattern, "only the standard patterns F and N are supported");
    }
    int decimals = culture.decimal_digits;
    if (pattern.size() > 1) {
        std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), decimals);
    }
    Layout layout;
    layout.min_fraction_digits = decimals;
    layout.max_fraction_digits = decimals;
    layout.grouping = kind == 'N' || kind == 'n';
    return layout;
}

// Reads the pattern once from left to right, and part only moves forward, from Prefix towards
// Suffix. "#,##0.00" gives four integer placeholders with the first zero at index 3, so at least
// one integer digit, exactly two decimals and grouping.
Layout CustomLayout(std::string_view pattern) {
    enum class Part { Prefix, Integer, Fraction, Suffix };
    Part part = Part::Prefix;
    Layout layout;
    int integer_placeholders = 0;
    int first_integer_zero = -1;
    int fraction_placeholders = 0;
    int last_fraction_zero = 0;
    // What a comma means depends on what follows: another integer placeholder makes it grouping
    // ("0,0"), while a point, literal text or the end makes each one a division by 1000 ("0,,"
    // shows millions).
    int pending_commas = 0;

    auto literal = [&](std::string_view text) {
        // Literal text closes the digit run for good, which is why a later placeholder is refused.
        if (part == Part::Integer || part == Part::Fraction) {
            layout.thousands_scale += pending_commas;
            pending_commas = 0;
            part = Part::Suffix;
        }
        (part == Part::Prefix ? layout.prefix : layout.suffix) += text;
    };

    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const auto close = pattern.find(c, i + 1);
            if (close == std::string_view::npos) {
                ThrowBadPattern(pattern, "unterminated quoted text");
            }
            literal(pattern.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\') {
            if (i + 1 >= pattern.size()) {
                ThrowBadPattern(pattern, "a backslash at the end escapes nothing");
            }
            literal(pattern.substr(++i, 1));
        } else if (c == ';') {
            ThrowBadPattern(pattern, "sections are not supported");
        } else if (c == '%') {
            ++layout.percent_scale;
            literal(pattern.substr(i, 1));
        } else if (c == '0' || c == '#') {
            if (part == Part::Suffix) {
                ThrowBadPattern(pattern, "digit placeholders must stand together");
            }
            if (part == Part::Prefix) {
                part = Part::Integer;
            }
            if (part == Part::Integer) {
                if (c == '0' && first_integer_zero < 0) {
                    first_integer_zero = integer_placeholders;
                }
                ++integer_placeholders;
                if (pending_commas > 0) {
                    layout.grouping = true;
                    pending_commas = 0;
                }
            } else {
                ++fraction_placeholders;
                if (c == '0') {
                    last_fraction_zero = fraction_placeholders;
                }
            }
        } else if (c == '.' && (part == Part::Prefix || part == Part::Integer)) {
            layout.thousands_scale += pending_commas;
            pending_commas = 0;
            // A point in the prefix also starts the decimals, so ".00" works, but a literal point
            // before the digits has to be quoted or escaped.
            part = Part::Fraction;
        } else if (c == '.' && part == Part::Fraction) {
            ThrowBadPattern(pattern, "more than one decimal point");
        } else if (c == ',' && part == Part::Integer) {
            ++pending_commas;
        } else if (c == ',' && part == Part::Fraction) {
            ThrowBadPattern(pattern, "a group separator among the decimals");
        } else {
            literal(pattern.substr(i, 1));
        }
    }
    layout.thousands_scale += pending_commas;
    if (integer_placeholders == 0 && fraction_placeholders == 0) {
        ThrowBadPattern(pattern, "no digit placeholder");
    }
    // Digits from the first "0" on are written even when not significant: "#0#0" needs three. With
    // no "0" at all, 0.5 in "#.##" reads ".5".
    layout.min_integer_digits = first_integer_zero < 0 ? 0 : integer_placeholders - first_integer_zero;
    layout.min_fraction_digits = last_fraction_zero;
    layout.max_fraction_digits = fraction_placeholders;
    return layout;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// Scaling moves the decimal point and so loses no precision. It comes before rounding so that
// decimals are counted in the number shown: 0.756 in "0%" becomes 75.6, then "76%".
std::string Lay(DecimalDigits d, const Layout& layout, const NumberCulture& culture) {
    d.point -= GROUP_SIZE * layout.thousands_scale;
    if (!d.IsZero()) {
        d.point += 2 * layout.percent_scale;
    }
    RoundToDecimals(d, layout.max_fraction_digits);
    std::string integer = IntegerDigits(d);
    if (static_cast<int>(integer.size()) < layout.min_integer_digits) {
        integer.insert(0, static_cast<std::size_t>(layout.min_integer_digits) - integer.size(), '0');
    }
    std::string fraction = FractionDigits(d);
    if (static_cast<int>(fraction.size()) < layout.min_fraction_digits) {
        fraction.append(static_cast<std::size_t>(layout.min_fraction_digits) - fraction.size(), '0');
    }
    // The minus goes before the literal prefix, so -5 in "$0" reads "-$5". Rounding has already
    // cleared it from a value that became zero.
    std::string out = d.negative ? "-" : "";
    out += layout.prefix;
    // Grouping follows padding, so 5 in "0,000" reads "0,005".
    out += layout.grouping ? Grouped(integer, culture.group_separator) : integer;
    if (!fraction.empty()) {
        out += culture.decimal_separator;
        out += fraction;
    }
    out += layout.suffix;
    return out;
}

template <class T> std::string FormatWith(T value, std::string_view pattern, const NumberCulture& culture) {
    // The pattern is checked before the value so that a bad pattern fails on every value alike.
    const Layout layout = IsStandardPattern(pattern) ? StandardLayout(pattern, culture) : CustomLayout(pattern);
    if (!std::isfinite(value)) {
        return NonFinite(static_cast<double>(value));
    }
    return Lay(ShortestDigits(value), layout, culture);
}

template <class T> std::string GeneralWith(T value, const NumberCulture& culture) {
    if (!std::isfinite(value)) {
        return NonFinite(static_cast<double>(value));
    }
    const DecimalDigits d = ShortestDigits(value);
    // The exponent form below reads the first digit, which zero does not have; negative zero ends
    // here as "0" too.
    if (d.IsZero()) {
        return "0";
    }
    std::string out = d.negative ? "-" : "";
    const int exponent = d.point - 1;
    if (exponent >= GENERAL_FIXED_MIN_EXPONENT && exponent <= GENERAL_FIXED_MAX_EXPONENT) {
        const std::string integer = IntegerDigits(d);
        out += integer.empty() ? "0" : integer;
        const std::string fraction = FractionDigits(d);
        if (!fraction.empty()) {
            out += culture.decimal_separator;
            out += fraction;
        }
        return out;
    }
    out += d.digits.front();
    if (d.digits.size() > 1) {
        out += culture.decimal_separator;
        out += d.digits.substr(1);
    }
    out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return out;
}

NumberCulture& MutableCurrentCulture() {
    static NumberCulture culture = NumberCulture::Invariant();
    return culture;
}

} // namespace

const NumberCulture& NumberFormat::CurrentCulture() {
    return MutableCurrentCulture();
}

void NumberFormat::SetCurrentCulture(NumberCulture culture) {
    // Both checks come before the assignment, so a refused culture leaves the current one in
    // place. With no separator 1.5 would read "15".
    if (culture.decimal_separator.empty()) {
        throw std::invalid_argument("number culture: the decimal separator must not be empty");
    }
    if (culture.decimal_digits < 0 || culture.decimal_digits > MAX_DECIMAL_DIGITS) {
        throw std::invalid_argument(fmt::format("number culture: {} decimal digits is outside 0..{}",
                                                culture.decimal_digits, MAX_DECIMAL_DIGITS));
    }
    MutableCurrentCulture() = std::move(culture);
}

std::string NumberFormat::Format(double value, std::string_view pattern, const NumberCulture& culture) {
    return FormatWith(value, pattern, culture);
}

std::string NumberFormat::Format(float value, std::string_view pattern, const NumberCulture& culture) {
    return FormatWith(value, pattern, culture);
}

std::string NumberFormat::General(double value, const NumberCulture& culture) {
    return GeneralWith(value, culture);
}

std::string NumberFormat::General(float value, const NumberCulture& culture) {
    return GeneralWith(value, culture);
}

// Rewrites the culture's separator as "." and leaves the number grammar to std::from_chars, which
// ignores the locale. Group separators are not removed, so with the invariant culture "1,234"
// stops at the comma and gives an empty result.
std::optional<double> NumberFormat::Parse(std::string_view text, const NumberCulture& culture) {
    std::string normalized;
    const std::string_view separator = culture.decimal_separator;
    for (std::size_t i = 0; i < text.size();) {
        if (!separator.empty() && text.substr(i, separator.size()) == separator) {
            normalized += '.';
            i += separator.size();
        } else if (text[i] == '.') {
            return std::nullopt;
        } else {
            normalized += text[i++];
        }
    }
    std::string_view digits = normalized;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    // std::from_chars also reads "inf" and "nan", so the first character must start a number;
    // "-inf" gets past this and is stopped by the std::isfinite check.
    if (digits.empty() ||
        !((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '-' || digits.front() == '.')) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::int64_t NumberFormat::TruncateToInt64(double value) {
    // Exact as a double, while the largest int64 is not. 2^63 does not fit the type but -2^63
    // does, hence ">=" for one limit and "<" for the other; casting a value out of range is
    // undefined.
    constexpr double LIMIT = 9223372036854775808.0; // 2^63
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= LIMIT) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value < -LIMIT) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

double NumberFormat::RoundHalfToEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        // std::round takes ties away from zero, but half of a tie is never itself a tie: 2.5 gives
        // 1.25, then 1, then 2, and 3.5 gives 1.75, then 2, then 4.
        return 2.0 * std::round(value / 2.0);
    }
    return std::round(value);
}

} // namespace foundation
