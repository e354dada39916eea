/*
 * Holds the conversions between a tagged setting value, JSON and plain types. ToInt64 is the
 * centre: ToInt32 narrows its result, and ToBool uses it for numbers after handling truth values
 * and text itself. A conversion that fails returns none, while ToText and ToJson have an answer
 * for each kind.
 */
#include "player/setting_value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace player {

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<int64_t> ParseWhole(const std::string& text) {
    const std::string trimmed = Trim(text);
    // strtoll reads blank text as 0 with the end pointer at the end of the text, which would pass
    // the test below, so it is refused first.
    if (trimmed.empty()) {
        return std::nullopt;
    }
    // strtoll sets errno on overflow but doesn't clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(trimmed.c_str(), &end, 10);
    // The whole trimmed text must be used up: " 42 " gives 42, while "42x" and "4.5" give none.
    if (errno != 0 || end != trimmed.c_str() + trimmed.size()) {
        return std::nullopt;
    }
    return static_cast<int64_t>(value);
}

// Decimals round half to even, as the original's conversion does.
std::optional<int64_t> RoundDouble(double value, double low, double high) {
    // NaN compares false with both bounds and would slip through the range test into a cast with
    // undefined behaviour.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(value);
    if (rounded < low || rounded > high) {
        return std::nullopt;
    }
    return static_cast<int64_t>(rounded);
}

} // namespace

SettingValue SettingValue::FromJson(const engine::json::Json& json) {
    if (json.is_boolean()) {
        return SettingValue(Storage(json.get<bool>()));
    }
    if (json.is_number_integer()) {
        // An unsigned number above the signed maximum would turn negative as int64_t, so it is
        // kept as a double at the cost of its lowest digits.
        if (json.is_number_unsigned() && json.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
            return SettingValue(Storage(json.get<double>()));
        }
        return SettingValue(Storage(json.get<int64_t>()));
    }
    if (json.is_number_float()) {
        return SettingValue(Storage(json.get<double>()));
    }
    if (json.is_string()) {
        return SettingValue(Storage(json.get<std::string>()));
    }
    return SettingValue(Storage(json));
}

engine::json::Json SettingValue::ToJson() const {
    return std::visit([](const auto& value) { return engine::json::Json(value); }, m_value);
}

std::optional<int64_t> SettingValue::ToInt64() const {
    constexpr double LOW = static_cast<double>(std::numeric_limits<int64_t>::min());
    // The int64_t maximum has no exact double and rounds up to 2^63, which overflows the cast.
    // This is 2^63 - 1024, the largest double below that.
    constexpr double HIGH = 9223372036854774784.0;
    if (const auto* v = std::get_if<int32_t>(&m_value)) {
        return *v;
    }
    if (const auto* v = std::get_if<int64_t>(&m_value)) {
        return *v;
    }
    if (const auto* v = std::get_if<double>(&m_value)) {
        return RoundDouble(*v, LOW, HIGH);
    }
    if (const auto* v = std::get_if<std::string>(&m_value)) {
        return ParseWhole(*v);
    }
    if (const auto* v = std::get_if<bool>(&m_value)) {
        return *v ? 1 : 0;
    }
    return std::nullopt;
}

std::optional<int32_t> SettingValue::ToInt32() const {
    const auto value = ToInt64();
    // A value outside 32 bits gives none instead of wrapping, for example 3000000000.
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

std::optional<bool> SettingValue::ToBool() const {
    if (const auto* v = std::get_if<bool>(&m_value)) {
        return *v;
    }
    if (const auto* v = std::get_if<std::string>(&m_value)) {
        const std::string trimmed = Trim(*v);
        if (trimmed == "True" || trimmed == "true" || trimmed == "TRUE") {
            return true;
        }
        if (trimmed == "False" || trimmed == "false" || trimmed == "FALSE") {
            return false;
        }
        // Text is not tried as a number, so "1" gives none although the number 1 gives true.
        return std::nullopt;
    }
    if (std::holds_alternative<engine::json::Json>(m_value)) {
        return std::nullopt;
    }
    // Decimals are rounded before the test against zero: 0.4 becomes 0 and gives false, 0.6
    // becomes 1 and gives true.
    const auto value = ToInt64();
    if (!value) {
        return std::nullopt;
    }
    return *value != 0;
}

std::string SettingValue::ToText() const {
    if (const auto* v = std::get_if<int32_t>(&m_value)) {
        return std::to_string(*v);
    }
    if (const auto* v = std::get_if<int64_t>(&m_value)) {
        return std::to_string(*v);
    }
    if (const auto* v = std::get_if<double>(&m_value)) {
        return engine::json::Dump(engine::json::Json(*v));
    }
    if (const auto* v = std::get_if<std::string>(&m_value)) {
        return *v;
    }
    if (const auto* v = std::get_if<bool>(&m_value)) {
        return *v ? "True" : "False";
    }
    // JSON is the one alternative left here, so std::get cannot throw.
    return engine::json::Dump(std::get<engine::json::Json>(m_value));
}

} // namespace player
