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

// The deepest nesting of arrays and objects any parse accepts. Answers, requests, data files and prefs nest a few
// levels; the readers of nested records recurse, so a deeper text is refused before it reaches them.
inline constexpr std::size_t MAX_DEPTH = 256;

// Throws JsonError naming the byte position and the parser's reason, also for nesting deeper than MAX_DEPTH. The
// message never quotes the input (a cut answer may end inside a secret). A leading UTF-8 BOM is skipped.
Json Parse(std::string_view text);
// Like Parse, without exceptions: nullopt on malformed text, with the same message in *error when given.
std::optional<Json> TryParse(std::string_view text, std::string* error = nullptr);
// TryParse for callers that keep values in the library's unordered type.
std::optional<nlohmann::json> TryParseUnordered(std::string_view text, std::string* error = nullptr);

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

// The error for malformed `text` at the parser's 1-based `byte` (counted in the whole text, BOM included): the
// reason, byte, line and column. `reason` may be the parser's own exception text: its id and position prefix are
// dropped, and so is its quote of the input (`token`, the text it stopped on, when known).
JsonError ParseError(std::string_view text, std::size_t byte, std::string_view reason, std::string_view token = {});
// The error for `text` nesting deeper than MAX_DEPTH, at the bracket that passes it.
JsonError TooDeepError(std::string_view text);

} // namespace engine::json
