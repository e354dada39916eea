/*
 * Turns JSON values into C++ scalars and strings, writes floating-point numbers back, and finds
 * object members, behind the templates of the header. Integers of every width go through one
 * 64-bit carrier, WholeNumber, which the templates then check against the range of the target
 * type. Readers are lenient about form but not about value: numeric strings are accepted, while a
 * fraction for an integer or an out-of-range number throws. Failures end in a JsonError, and those
 * met while reading or writing a value name its place through the borrowed Path chain.
 */
#include "engine/json_fields.h"

#include <charconv>
#include <cmath>
#include <new>

namespace engine::json {

namespace {

// What was found, for messages: `string "abc"`, `integer 5`, `object`.
std::string Describe(const Json& found) {
    // Null, arrays and objects are named by type alone; other values add a preview, as in `integer
    // 5`.
    std::string text = TypeName(found);
    if (found.is_primitive() && !found.is_null()) {
        text += ' ';
        text += Preview(found);
    }
    return text;
}

// from_chars stops quietly at the first character it cannot use, so the end check is what refuses
// "12abc". Leading spaces and a plus sign fail too, as does a value that overflows N.
template <class N> std::optional<N> ParseWhole(std::string_view text) {
    N value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Finite numbers only: JSON cannot carry the others back.
std::optional<double> ParseDouble(std::string_view text) {
    // from_chars also accepts "inf" and "nan", hence the finite test after a successful parse.
    std::optional<double> value = ParseWhole<double>(text);
    if (value && !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// The links run from leaf to root, so they are collected first and printed in reverse. Key units,
// index 2, key lvl gives "units[2].lvl": an index never takes a dot, and a key takes one only when
// text precedes it. The root yields an empty string.
std::string Path::ToString() const {
    std::vector<const Path*> chain;
    for (const Path* node = this; node != nullptr && !node->IsRoot(); node = node->m_parent) {
        chain.push_back(node);
    }
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Path& node = **it;
        if (node.m_kind == Kind::Index) {
            text += '[';
            text += std::to_string(node.m_index);
            text += ']';
        } else {
            if (!text.empty()) {
                text += '.';
            }
            text.append(node.m_key);
        }
    }
    return text;
}

void ThrowAt(const Path& path, std::string_view message) {
    std::string text = path.IsRoot() ? std::string("at top level: ") : "at \"" + path.ToString() + "\": ";
    text.append(message);
    throw JsonError(text);
}

void ThrowTypeMismatch(const Path& path, std::string_view expected, const Json& found) {
    std::string message = "expected ";
    message.append(expected);
    message += ", found ";
    message += Describe(found);
    ThrowAt(path, message);
}

namespace detail {

namespace {

// Three outcomes: a number, nullopt for a whole value beyond 64 bits, or a throw for a fraction
// such as 1.5. The bounds are tested before the casts because converting an out-of-range double to
// an integer is undefined. They are 2^64, the first value too large, and -2^63, which still fits;
// both are exact as doubles.
std::optional<WholeNumber> FromDouble(double value, const Json& found, const Path& path) {
    if (!std::isfinite(value) || std::trunc(value) != value) {
        ThrowTypeMismatch(path, "integer", found);
    }
    WholeNumber number;
    if (value >= 0.0) {
        if (value >= 18446744073709551616.0) {
            return std::nullopt;
        }
        number.unsigned_value = static_cast<std::uint64_t>(value);
        number.is_unsigned = true;
    } else {
        if (value < -9223372036854775808.0) {
            return std::nullopt;
        }
        number.signed_value = static_cast<std::int64_t>(value);
    }
    return number;
}

} // namespace

// Signed is tried first, so the unsigned branch only sees what overflowed it:
// "9223372036854775808" lands there, while "-1" stays signed. Here nullopt covers both text that
// is no integer and one too large.
std::optional<WholeNumber> ParseWholeNumber(std::string_view text) {
    WholeNumber number;
    if (auto value = ParseWhole<std::int64_t>(text)) {
        number.signed_value = *value;
        return number;
    }
    if (auto value = ParseWhole<std::uint64_t>(text)) {
        number.unsigned_value = *value;
        number.is_unsigned = true;
        return number;
    }
    return std::nullopt;
}

// Strings get the exact integer parse before the double one, since a double would round large
// values. The second attempt lets "5.0" and "1e3" through as 5 and 1000. "18446744073709551616"
// also reaches it and comes back as nullopt, which ReadInteger reports as a range error.
std::optional<WholeNumber> ToWholeNumber(const Json& json, const Path& path) {
    WholeNumber number;
    switch (json.type()) {
    case Json::value_t::number_integer:
        number.signed_value = json.get<std::int64_t>();
        return number;
    case Json::value_t::number_unsigned:
        number.unsigned_value = json.get<std::uint64_t>();
        number.is_unsigned = true;
        return number;
    case Json::value_t::number_float:
        return FromDouble(json.get<double>(), json, path);
    case Json::value_t::string: {
        const auto& text = json.get_ref<const std::string&>();
        if (auto whole = ParseWholeNumber(text)) {
            return whole;
        }
        if (auto value = ParseDouble(text)) {
            return FromDouble(*value, json, path);
        }
        // Digits only, but too long even for a double: a range problem rather than a type problem.
        if (!text.empty() && text.find_first_not_of("0123456789", text[0] == '-' ? 1 : 0) == std::string::npos &&
            text != "-") {
            return std::nullopt;
        }
        break;
    }
    default:
        break;
    }
    ThrowTypeMismatch(path, "integer", json);
}

void ThrowIntegerRange(const Path& path, const Json& found, std::int64_t min, std::uint64_t max) {
    ThrowTypeMismatch(path, "integer in range " + std::to_string(min) + ".." + std::to_string(max), found);
}

// Parses the key again only to choose the wording: "300" for an 8-bit key is out of range, "abc"
// is no integer. Keys never go through a double, so "5.0" is refused here though it is accepted as
// a value.
void ThrowBadIntegerKey(const Path& path, std::string_view key, std::int64_t min, std::uint64_t max) {
    std::string message = ParseWholeNumber(key) ? "expected an integer key in range " + std::to_string(min) + ".." +
                                                      std::to_string(max) + ", found \""
                                                : std::string("expected an integer key, found \"");
    message.append(key);
    message += '"';
    ThrowAt(path, message);
}

void ThrowMissingKey(const Path& path) {
    throw JsonError("missing required key \"" + path.ToString() + "\"");
}

// Call only from inside a catch handler: a bare throw with no exception in flight terminates the
// program. bad_alloc must be caught first because it derives from std::exception. A JsonError is
// wrapped as well, so its message gains this path in front of any it already carries.
void RethrowAt(const Path& path) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        ThrowAt(path, e.what());
    }
}

// Only 0 and 1 count among numbers, 1.0 included; 2 throws. Strings must match exactly, so "True"
// is refused.
bool ReadBool(const Json& json, const Path& path) {
    switch (json.type()) {
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
        double value = json.get<double>();
        if (value == 0.0 || value == 1.0) {
            return value == 1.0;
        }
        break;
    }
    case Json::value_t::string: {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "1" || text == "true") {
            return true;
        }
        if (text == "0" || text == "false") {
            return false;
        }
        break;
    }
    default:
        break;
    }
    ThrowTypeMismatch(path, "boolean", json);
}

double ReadDouble(const Json& json, const Path& path) {
    if (json.is_number()) {
        return json.get<double>();
    }
    if (json.is_string()) {
        if (auto value = ParseDouble(json.get_ref<const std::string&>())) {
            return *value;
        }
    }
    ThrowTypeMismatch(path, "number", json);
}

// The range is checked on the double because narrowing a value the float cannot represent is
// undefined. Values inside the range may still lose precision.
float ReadFloat(const Json& json, const Path& path) {
    double value = ReadDouble(json, path);
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        ThrowTypeMismatch(path, "number in float range", json);
    }
    return static_cast<float>(value);
}

// Numbers are accepted and become their text, so 5 reads as "5". Booleans, null and containers
// throw, leaving `out` untouched.
void ReadString(const Json& json, std::string& out, const Path& path) {
    switch (json.type()) {
    case Json::value_t::string:
        out = json.get_ref<const std::string&>();
        return;
    case Json::value_t::number_integer:
        out = std::to_string(json.get<std::int64_t>());
        return;
    case Json::value_t::number_unsigned:
        out = std::to_string(json.get<std::uint64_t>());
        return;
    case Json::value_t::number_float:
        // The same text Dump writes for it: shortest round trip.
        out = Dump(json);
        return;
    default:
        ThrowTypeMismatch(path, "string", json);
    }
}

Json WriteDouble(double value, const Path& path) {
    if (!std::isfinite(value)) {
        // JSON has no such number; writing null would lose the value silently.
        ThrowAt(path, "cannot write non-finite number " + std::to_string(value));
    }
    return Json(value);
}

Json WriteFloat(float value, const Path& path) {
    if (!std::isfinite(value)) {
        ThrowAt(path, "cannot write non-finite number " + std::to_string(value));
    }
    // Through the float's own shortest text, so 0.1f is written as 0.1 and not as 0.10000000149011612.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (ec == std::errc()) {
        // Reading the short text back gives the double nearest to 0.1 rather than the float's
        // exact value widened, and that double prints as 0.1.
        if (auto widened = ParseDouble(std::string_view(buffer, static_cast<std::size_t>(end - buffer)))) {
            return Json(*widened);
        }
    }
    return Json(static_cast<double>(value));
}

// The hint saves a scan when input follows table order; a miss leaves it in place. With fields a,
// b, c and input a, c: a sets it to 1, b is scanned for and not found, and c then matches at 1
// directly. The exact scan finishes before case is ignored, so an exact key wins wherever it
// stands. The result points into `object` and lasts only while that is unchanged.
const Json* FindMember(const Json::object_t& object, std::string_view key, bool ignore_case, std::size_t& hint) {
    const std::size_t size = object.size();
    const auto members = object.begin();
    if (hint < size && members[hint].first == key) {
        return &members[hint++].second;
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (members[i].first == key) {
            hint = i + 1;
            return &members[i].second;
        }
    }
    if (ignore_case) {
        for (std::size_t i = 0; i < size; ++i) {
            if (EqualsIgnoreCase(members[i].first, key)) {
                hint = i + 1;
                return &members[i].second;
            }
        }
    }
    return nullptr;
}

// Raised while a field table is being built, before any value is read, so there is no path to
// name.
void ThrowDuplicateField(std::string_view key) {
    throw JsonError("field table lists the key \"" + std::string(key) + "\" twice");
}

// Checked at run time because the converters are values held in the field's options, which the
// type alone does not reveal.
void ThrowNoCodec(std::string_view key) {
    throw JsonError("field \"" + std::string(key) + "\" has a type without a ValueCodec and needs both converters");
}

} // namespace detail

} // namespace engine::json
