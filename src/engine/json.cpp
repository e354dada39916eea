#include "engine/json.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::json {

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
// Longer parser reasons (a long list of expected tokens) are cut.
constexpr std::size_t MAX_REASON_LENGTH = 200;
constexpr std::string_view LAST_READ = "; last read: '";

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> "syntax error ...".
std::string_view StripPrefix(std::string_view reason) {
    if (reason.starts_with("[json.exception.")) {
        auto end = reason.find("] ");
        if (end != std::string_view::npos) {
            reason.remove_prefix(end + 2);
        }
    }
    if (reason.starts_with("parse error")) {
        auto colon = reason.find(": ");
        if (colon != std::string_view::npos) {
            reason.remove_prefix(colon + 2);
        }
    }
    return reason;
}

// The parser quotes the token it stopped on ("; last read: '...'", "number overflow parsing '...'"), which can be
// the rest of a cut answer, secrets included: the reason keeps everything but that quote.
std::string CleanReason(std::string_view reason, std::string_view token) {
    std::string cleaned(StripPrefix(reason));
    const std::string last_read = std::string(LAST_READ) + std::string(token) + "'";
    if (auto at = cleaned.find(last_read); at != std::string::npos) {
        cleaned.erase(at, last_read.size());
    } else if (auto cut = cleaned.find(LAST_READ); cut != std::string::npos) {
        // The token is not known here: everything after the quote's start may be input.
        cleaned.resize(cut);
    }
    if (!token.empty()) {
        const std::string quoted = " '" + std::string(token) + "'";
        if (auto at = cleaned.find(quoted); at != std::string::npos) {
            cleaned.erase(at, quoted.size());
        }
    }
    return cleaned;
}

// The 1-based byte of the opening bracket that first passes MAX_DEPTH, or 0 when none does.
std::size_t TooDeepAt(std::string_view body) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (in_string) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (++depth > MAX_DEPTH) {
                return i + 1;
            }
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

// Builds ordered values as the library's DOM builder does, with two costs of its way left out: it searches every
// earlier key of an object for each new one (quadratic in the size of the object), and it grows each object member
// by member, and an object's members (their key being const) are copied, whole subtrees included, each time it
// grows. Here the members of each open container gather in a reused buffer and move into a container of their
// exact size when it closes; repeated keys are looked for as small objects grow and once when a larger one closes.
// A repeated key keeps its first place and takes its last value, as with the library's builder.
class OrderedDomBuilder {
public:
    explicit OrderedDomBuilder(Json& root) : m_root(root) { m_levels.swap(Scratch()); }
    ~OrderedDomBuilder() {
        // A failed parse leaves values behind; very large buffers are not kept for the next parse.
        for (Level& level : m_levels) {
            level.members.clear();
            level.elements.clear();
            if (level.members.capacity() > KEPT_CAPACITY) {
                Members().swap(level.members);
            }
            if (level.elements.capacity() > KEPT_CAPACITY) {
                std::vector<Json>().swap(level.elements);
            }
        }
        m_levels.swap(Scratch());
    }
    OrderedDomBuilder(const OrderedDomBuilder&) = delete;
    OrderedDomBuilder& operator=(const OrderedDomBuilder&) = delete;

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(Json(value)); }
    bool string(Json::string_t& value) { return Put(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Put(Json(std::move(value))); }
    bool start_object(std::size_t) {
        Open(true);
        return true;
    }
    bool key(Json::string_t& value) {
        Level& level = m_levels[m_depth - 1];
        if (level.members.size() < SEARCHED_KEYS) {
            for (std::size_t i = 0; i < level.members.size(); ++i) {
                if (level.members[i].first == value) {
                    level.member = i;
                    return true;
                }
            }
        }
        level.member = level.members.size();
        level.members.emplace_back(std::move(value), nullptr);
        return true;
    }
    bool end_object() {
        Level& level = m_levels[m_depth - 1];
        if (level.members.size() > SEARCHED_KEYS) {
            MergeRepeatedKeys(level.members);
        }
        Json object(Json::value_t::object);
        Json::object_t& members = object.get_ref<Json::object_t&>();
        members.reserve(level.members.size());
        for (auto& [name, value] : level.members) {
            members.emplace_back(std::move(name), std::move(value));
        }
        level.members.clear();
        --m_depth;
        return Put(std::move(object));
    }
    bool start_array(std::size_t) {
        Open(false);
        return true;
    }
    bool end_array() {
        Level& level = m_levels[m_depth - 1];
        Json array(Json::value_t::array);
        Json::array_t& elements = array.get_ref<Json::array_t&>();
        elements.reserve(level.elements.size());
        for (Json& element : level.elements) {
            elements.push_back(std::move(element));
        }
        level.elements.clear();
        --m_depth;
        return Put(std::move(array));
    }

private:
    static constexpr std::size_t SEARCHED_KEYS = 16;
    static constexpr std::size_t KEPT_CAPACITY = 1024;

    using Members = std::vector<std::pair<std::string, Json>>;

    // One open container; levels are kept once closed, so their buffers serve the next container at that depth.
    struct Level {
        bool is_object = false;
        Members members;
        std::size_t member = 0;
        std::vector<Json> elements;
    };

    // The buffers of the last parse on this thread, so that small parses (most answers) allocate only what they
    // keep.
    static std::vector<Level>& Scratch() {
        thread_local std::vector<Level> levels;
        return levels;
    }

    void Open(bool is_object) {
        if (m_depth == m_levels.size()) {
            m_levels.emplace_back();
        }
        m_levels[m_depth++].is_object = is_object;
    }

    // The value goes to the root, the end of the open array, or the member of the last key.
    bool Put(Json value) {
        if (m_depth == 0) {
            m_root = std::move(value);
            return true;
        }
        Level& level = m_levels[m_depth - 1];
        if (level.is_object) {
            level.members[level.member].second = std::move(value);
        } else {
            level.elements.push_back(std::move(value));
        }
        return true;
    }

    static void MergeRepeatedKeys(Members& members) {
        std::vector<std::size_t> order(members.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return members[a].first < members[b].first; });
        bool repeated = false;
        for (std::size_t i = 1; i < order.size() && !repeated; ++i) {
            repeated = members[order[i]].first == members[order[i - 1]].first;
        }
        if (!repeated) {
            return;
        }
        // For each member: the member whose value it takes, or order.size() when an earlier one takes its place.
        std::vector<std::size_t> value_of(members.size());
        for (std::size_t start = 0; start < order.size();) {
            std::size_t end = start + 1;
            while (end < order.size() && members[order[end]].first == members[order[start]].first) {
                value_of[order[end]] = order.size();
                ++end;
            }
            value_of[order[start]] = order[end - 1];
            start = end;
        }
        Members merged;
        merged.reserve(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (value_of[i] != order.size()) {
                merged.emplace_back(std::move(members[i].first), std::move(members[value_of[i]].second));
            }
        }
        members = std::move(merged);
    }

    Json& m_root;
    std::vector<Level> m_levels;
    std::size_t m_depth = 0;
};

template <class J>
using DomBuilder =
    std::conditional_t<std::is_same_v<J, Json>, OrderedDomBuilder, nlohmann::detail::json_sax_dom_parser<J>>;

// The library's own DOM builder, refusing nesting past MAX_DEPTH and keeping the first error instead of throwing.
template <class J> class BoundedBuilder {
public:
    explicit BoundedBuilder(J& result) : m_dom(MakeDom(result)) {}

    bool null() { return m_dom.null(); }
    bool boolean(bool value) { return m_dom.boolean(value); }
    bool number_integer(typename J::number_integer_t value) { return m_dom.number_integer(value); }
    bool number_unsigned(typename J::number_unsigned_t value) { return m_dom.number_unsigned(value); }
    bool number_float(typename J::number_float_t value, const typename J::string_t& text) {
        return m_dom.number_float(value, text);
    }
    bool string(typename J::string_t& value) { return m_dom.string(value); }
    bool binary(typename J::binary_t& value) { return m_dom.binary(value); }
    bool start_object(std::size_t size) { return Enter() && m_dom.start_object(size); }
    bool key(typename J::string_t& value) { return m_dom.key(value); }
    bool end_object() {
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && m_dom.start_array(size); }
    bool end_array() {
        --m_depth;
        return m_dom.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        m_position = position;
        m_token = token;
        m_reason = error.what();
        return false;
    }

    // After a failed parse of `text` (whose first `bom_size` bytes were skipped).
    JsonError Failure(std::string_view text, std::size_t bom_size) const {
        if (m_too_deep) {
            return TooDeepError(text);
        }
        if (m_reason.empty()) {
            return JsonError("JSON parse error: malformed input");
        }
        return ParseError(text, m_position + bom_size, m_reason, m_token);
    }

private:
    static DomBuilder<J> MakeDom(J& result) {
        if constexpr (std::is_same_v<J, Json>) {
            return DomBuilder<J>(result);
        } else {
            return DomBuilder<J>(result, false);
        }
    }

    bool Enter() {
        if (++m_depth > MAX_DEPTH) {
            m_too_deep = true;
            return false;
        }
        return true;
    }

    DomBuilder<J> m_dom;
    std::size_t m_depth = 0;
    bool m_too_deep = false;
    std::size_t m_position = 0;
    std::string m_token;
    std::string m_reason;
};

// The value, or the error that explains why there is none.
template <class J> std::optional<J> ParseBounded(std::string_view text, std::optional<JsonError>& failure) {
    std::string_view body = SkipBom(text);
    J result;
    BoundedBuilder<J> builder(result);
    if (J::sax_parse(body.begin(), body.end(), &builder)) {
        return result;
    }
    failure = builder.Failure(text, text.size() - body.size());
    return std::nullopt;
}

} // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

std::string_view SkipBom(std::string_view text) {
    if (text.starts_with(UTF8_BOM)) {
        text.remove_prefix(UTF8_BOM.size());
    }
    return text;
}

JsonError ParseError(std::string_view text, std::size_t byte, std::string_view reason, std::string_view token) {
    std::size_t line = 1;
    std::size_t column = byte;
    std::size_t before = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < before; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = byte - (i + 1);
        }
    }
    const std::string cleaned = CleanReason(reason, token);
    std::string message = "JSON parse error at byte " + std::to_string(byte) + ": ";
    if (cleaned.size() > MAX_REASON_LENGTH) {
        message.append(cleaned.substr(0, MAX_REASON_LENGTH));
        message += "...";
    } else {
        message.append(cleaned);
    }
    message += " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    return JsonError(message);
}

JsonError TooDeepError(std::string_view text) {
    std::string_view body = SkipBom(text);
    const std::size_t at = TooDeepAt(body);
    return ParseError(text, at + (text.size() - body.size()),
                      "nesting deeper than " + std::to_string(MAX_DEPTH) + " levels");
}

Json Parse(std::string_view text) {
    std::optional<JsonError> failure;
    std::optional<Json> value = ParseBounded<Json>(text, failure);
    if (!value) {
        throw *failure;
    }
    return std::move(*value);
}

std::optional<Json> TryParse(std::string_view text, std::string* error) {
    std::optional<JsonError> failure;
    std::optional<Json> value = ParseBounded<Json>(text, failure);
    if (!value && error != nullptr) {
        *error = failure->what();
    }
    return value;
}

std::optional<nlohmann::json> TryParseUnordered(std::string_view text, std::string* error) {
    std::optional<JsonError> failure;
    std::optional<nlohmann::json> value = ParseBounded<nlohmann::json>(text, failure);
    if (!value && error != nullptr) {
        *error = failure->what();
    }
    return value;
}

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpPretty(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

const Json* Find(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>()) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

const Json* FindIgnoreCase(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const Json* folded = nullptr;
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>()) {
        if (name == key) {
            return &value;
        }
        if (folded == nullptr && EqualsIgnoreCase(name, key)) {
            folded = &value;
        }
    }
    return folded;
}

std::string TypeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "number";
    case Json::value_t::string:
        return "string";
    case Json::value_t::array:
        return "array";
    case Json::value_t::object:
        return "object";
    case Json::value_t::binary:
        return "binary";
    case Json::value_t::discarded:
        return "discarded";
    }
    return "unknown";
}

std::string Preview(const Json& value, std::size_t max_length) {
    std::string text = Dump(value);
    if (text.size() <= max_length) {
        return text;
    }
    std::size_t cut = max_length;
    // Never end inside a UTF-8 sequence: step back over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    text.resize(cut);
    text += value.is_string() ? "...\"" : "...";
    return text;
}

} // namespace engine::json
