/*
 * Turns a JSON value into a flag, a whole number, a real or a text, whatever kind of value it
 * holds. Each conversion tests the JSON kinds in turn and ends with nullopt for kinds it does not
 * handle, such as null, arrays and objects; Parse in the header turns that into the type's
 * default. Texts are trimmed and must then be a number from end to end, and reals pass through one
 * rounding helper before a range check. Nothing here keeps state.
 */
#include "foundation/utils_reflection.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace foundation::Utils::detail {

namespace {

using engine::json::Json;

// The result is a view into the caller's characters, so it is valid only as long as they are. A
// text of nothing but blanks gives an empty view.
std::string_view TrimAscii(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(SPACE);
    return text.substr(first, last - first + 1);
}

// A leading '+' is allowed, as in the usual number texts; from_chars refuses it.
std::string_view SkipPlus(std::string_view text) {
    // The sign stays on "+-5", so that from_chars refuses it instead of reading -5. The size test
    // keeps text[1] in range and leaves a lone "+" to fail as well.
    return text.size() > 1 && text.front() == '+' && text[1] != '-' ? text.substr(1) : text;
}

template <class I> std::optional<I> ParseWhole(std::string_view text) {
    text = SkipPlus(TrimAscii(text));
    I value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Halves to even, as the usual conversion of a real to a whole number does.
std::optional<double> RoundHalfEven(double value) {
    // NaN and the infinities stop here, because casting them to an integer later would be
    // undefined.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double floor = std::floor(value);
    const double fraction = value - floor;
    // 2.5 has the even floor 2 and stays 2, while 3.5 goes up to 4. For -2.5 the floor is -3 and
    // fmod gives -1, which is not 0, so the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        return floor + 1.0;
    }
    return floor;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return engine::json::EqualsIgnoreCase(a, b);
}

} // namespace

// Any number other than zero is true. Texts count only as "true" or "false" in any letter case, so
// "1" gives nullopt.
std::optional<bool> ConvertToBool(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number_integer()) {
        return value.is_number_unsigned() ? value.get<std::uint64_t>() != 0 : value.get<std::int64_t>() != 0;
    }
    if (value.is_number_float()) {
        return value.get<double>() != 0.0;
    }
    if (value.is_string()) {
        const std::string_view text = TrimAscii(value.get_ref<const std::string&>());
        if (EqualsIgnoreCase(text, "true")) {
            return true;
        }
        if (EqualsIgnoreCase(text, "false")) {
            return false;
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> ConvertToInt64(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    // Tested before is_number_integer, which also holds for unsigned numbers: read as signed, a
    // value above the int64 maximum would come out wrong instead of being refused.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const auto rounded = RoundHalfEven(value.get<double>());
        // 2^63 is the first double above the range; the lowest value, -2^63, is exact.
        if (!rounded || *rounded >= 9223372036854775808.0 || *rounded < -9223372036854775808.0) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(*rounded);
    }
    if (value.is_string()) {
        return ParseWhole<std::int64_t>(value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

std::optional<std::uint64_t> ConvertToUInt64(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>();
    }
    if (value.is_number_float()) {
        const auto rounded = RoundHalfEven(value.get<double>());
        // 2^64 is the first double above the range. The sign is tested after rounding, so -0.5
        // becomes 0 and is accepted, while -0.6 becomes -1 and is refused.
        if (!rounded || *rounded >= 18446744073709551616.0 || *rounded < 0.0) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(*rounded);
    }
    if (value.is_string()) {
        const std::string_view text = TrimAscii(value.get_ref<const std::string&>());
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
        return ParseWhole<std::uint64_t>(text);
    }
    // Flags and signed integers take the signed conversion; the kinds it cannot convert come back
    // as nullopt too.
    const auto n = ConvertToInt64(value);
    if (!n || *n < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(*n);
}

std::optional<double> ConvertToDouble(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? 1.0 : 0.0;
    }
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        const std::string_view text = SkipPlus(TrimAscii(value.get_ref<const std::string&>()));
        double number = 0.0;
        // from_chars ignores the locale: "1.5" and "1e3" are read, while "1,5" stops at the comma
        // and fails the end test.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
            return std::nullopt;
        }
        return number;
    }
    return std::nullopt;
}

// Texts are returned as they are, without trimming; numbers are written in their JSON form.
std::optional<std::string> ConvertToString(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "True" : "False";
    }
    if (value.is_number()) {
        return value.dump();
    }
    return std::nullopt;
}

} // namespace foundation::Utils::detail
