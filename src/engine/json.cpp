#include "engine/json.h"

#include <algorithm>

namespace engine::json {

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
// The parser quotes the token it stopped on, which can be a whole unterminated string.
constexpr std::size_t MAX_REASON_LENGTH = 200;

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> "syntax error ...".
std::string_view CleanReason(std::string_view reason) {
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

// A SAX consumer that accepts everything and keeps the first error: used only to explain a failed parse, so the
// normal path stays on the library's own DOM builder.
class ErrorLocator {
public:
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(Json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t position, const std::string&, const Json::exception& error) {
        m_position = position;
        m_reason = error.what();
        return false;
    }

    std::size_t Position() const { return m_position; }
    const std::string& Reason() const { return m_reason; }

private:
    std::size_t m_position = 0;
    std::string m_reason;
};

JsonError ExplainFailure(std::string_view text) {
    std::string_view body = SkipBom(text);
    ErrorLocator locator;
    Json::sax_parse(body.begin(), body.end(), &locator);
    if (locator.Reason().empty()) {
        return JsonError("JSON parse error: malformed input");
    }
    return ParseError(text, locator.Position() + (text.size() - body.size()), locator.Reason());
}

Json ParseOrDiscarded(std::string_view text) {
    std::string_view body = SkipBom(text);
    return Json::parse(body.begin(), body.end(), nullptr, false);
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

JsonError ParseError(std::string_view text, std::size_t byte, std::string_view reason) {
    std::size_t line = 1;
    std::size_t column = byte;
    std::size_t before = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < before; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = byte - (i + 1);
        }
    }
    std::string_view cleaned = CleanReason(reason);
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

Json Parse(std::string_view text) {
    Json value = ParseOrDiscarded(text);
    if (value.is_discarded()) {
        throw ExplainFailure(text);
    }
    return value;
}

std::optional<Json> TryParse(std::string_view text, std::string* error) {
    Json value = ParseOrDiscarded(text);
    if (value.is_discarded()) {
        if (error != nullptr) {
            *error = ExplainFailure(text).what();
        }
        return std::nullopt;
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
