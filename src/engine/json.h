#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::json {

// Ordered, because the server signs the exact text: keys keep the order they were read or written in.
using Json = nlohmann::ordered_json;

// Every failure of the JSON layer: malformed text, values of the wrong type, failed conversions.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

// Throws JsonError naming the byte position and the parser's reason. A leading UTF-8 BOM is skipped.
Json Parse(std::string_view text);
// Like Parse, without exceptions: nullopt on malformed text, with the same message in *error when given.
std::optional<Json> TryParse(std::string_view text, std::string* error = nullptr);

// Compact, keys in insertion order; invalid UTF-8 in strings is replaced instead of failing the whole dump.
std::string Dump(const Json& value);
std::string DumpPretty(const Json& value, int indent = 2);

// nullptr when `object` is not an object or has no such key.
const Json* Find(const Json& object, std::string_view key);
// ASCII case folding; a key that matches exactly wins over one that differs only in case.
const Json* FindIgnoreCase(const Json& object, std::string_view key);

// ASCII case folding only: keys are identifiers, and folding other scripts needs locale rules.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// "null", "boolean", "integer", "number", "string", "array" or "object".
std::string TypeName(const Json& value);
// The value's JSON text for messages, cut to about `max_length` characters.
std::string Preview(const Json& value, std::size_t max_length = 40);

// The text without a leading UTF-8 byte order mark.
std::string_view SkipBom(std::string_view text);

// The error for malformed `text` at the parser's 1-based `byte` (counted in the whole text, BOM included).
// `reason` may be the parser's own exception text: its id and position prefix are dropped.
JsonError ParseError(std::string_view text, std::size_t byte, std::string_view reason);

} // namespace engine::json
