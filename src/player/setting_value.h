#pragma once

#include "engine/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace player {

// One server-kept setting with the kind it was stored as. Values read from an answer keep the kind the JSON reader
// gave them (whole numbers as 64-bit, decimals, text, truth values, anything else as JSON); values the game sets are
// 32-bit whole numbers, 64-bit whole numbers or text. Two values are equal only when both kind and value match, so
// a whole number from an answer differs from the same number set by the game as 32-bit.
class SettingValue {
public:
    using Storage = std::variant<int32_t, int64_t, double, std::string, bool, engine::json::Json>;

    SettingValue() : m_value(int32_t{0}) {}
    SettingValue(int32_t value) : m_value(value) {}                // NOLINT: implicit, like the boxed original
    SettingValue(int64_t value) : m_value(value) {}                // NOLINT
    SettingValue(std::string value) : m_value(std::move(value)) {} // NOLINT
    static SettingValue FromJson(const engine::json::Json& json);

    const Storage& Value() const { return m_value; }
    engine::json::Json ToJson() const;

    // Conversions like the original's; none when the value does not convert.
    std::optional<int32_t> ToInt32() const;
    std::optional<int64_t> ToInt64() const;
    std::optional<bool> ToBool() const;
    // The value as text (whole numbers in decimal, truth values as "True"/"False").
    std::string ToText() const;

    bool operator==(const SettingValue& other) const { return m_value == other.m_value; }

private:
    explicit SettingValue(Storage value) : m_value(std::move(value)) {}

    Storage m_value;
};

} // namespace player
