/*
 * Turns text into the forms that requests, language codes and camel-case labels need, and keeps no
 * state between calls. Hashing, Base64 and localisation are handed on to other code, so only the
 * escaping, the language table and the word splitting are worked out here. Both camel-case
 * functions take their cut points from one shared helper, so they split a text at the same places.
 */
#include "foundation/utils_text.h"

#include "engine/hash.h"
#include "foundation/game_hooks.h"

#include <array>
#include <stdexcept>

namespace foundation::Utils {

namespace {

// The ranges are plain ASCII, so the answer does not depend on the C locale, and a byte of 0x80 or
// above is never unreserved.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// Indexes at which a new word starts, the first word's 0 included.
std::vector<std::size_t> CamelCaseSplitPoints(std::string_view s) {
    std::vector<std::size_t> points{0};
    for (std::size_t i = 1; i < s.size(); ++i) {
        // Looking back one character keeps a run of capitals together: in "myHTMLPage" index 2 (H)
        // is added, but index 6 (P) is not, since it follows L.
        if (IsUpper(s[i]) && !IsUpper(s[i - 1])) {
            points.push_back(i);
        }
    }
    return points;
}

// The position is the language number, so an entry that is moved or taken out shifts the codes
// after it.
constexpr std::array<std::string_view, 40> LANGUAGE_CODES{
    "AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL", "EN", "ET", "FO", "FI",
    "FR", "DE", "EL", "IW", "HU", "IS", "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL",
    "PT", "RO", "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI",
};

} // namespace

std::string Hash(std::string_view p_source) {
    return engine::Md5Hex(p_source);
}

std::string Escape(std::string_view value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size());
    for (const char ch : value) {
        // Made unsigned first, since a negative char would give a negative index into HEX below.
        // The UTF-8 bytes C3 A9 become "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += HEX[c >> 4];
            escaped += HEX[c & 0x0F];
        }
    }
    return escaped;
}

std::string Base64Encode(std::string_view plain_text) {
    return engine::Base64Encode(plain_text);
}

std::string Base64Decode(std::string_view base64_encoded_data) {
    std::optional<std::string> decoded = engine::Base64Decode(base64_encoded_data);
    if (!decoded) {
        throw std::invalid_argument("not a valid Base64 text");
    }
    return std::move(*decoded);
}

std::string To2LetterISOCode(int lang) {
    if (lang < 0 || static_cast<std::size_t>(lang) >= LANGUAGE_CODES.size()) {
        return "EN";
    }
    return std::string(LANGUAGE_CODES[static_cast<std::size_t>(lang)]);
}

std::string SplitAndJoinCamelCase(std::string_view s, char splitter) {
    std::string joined;
    // The extra quarter is only a guess at the number of splitters; a longer result still fits by
    // reallocating.
    joined.reserve(s.size() + s.size() / 4);
    const std::vector<std::size_t> points = CamelCaseSplitPoints(s);
    for (std::size_t w = 0; w < points.size(); ++w) {
        if (w > 0) {
            joined += splitter;
        }
        // The last word has no next point and runs to the end of the text. For an empty text the
        // only point is 0 and the end is 0, so the word is empty.
        const std::size_t end = w + 1 < points.size() ? points[w + 1] : s.size();
        joined += s.substr(points[w], end - points[w]);
    }
    return joined;
}

std::vector<std::string> SplitCamelCase(std::string_view s) {
    std::vector<std::string> words;
    const std::vector<std::size_t> points = CamelCaseSplitPoints(s);
    for (std::size_t w = 0; w < points.size(); ++w) {
        const std::size_t end = w + 1 < points.size() ? points[w + 1] : s.size();
        // Copied into a string of its own, so the words stay valid after the text behind s is
        // gone.
        words.emplace_back(s.substr(points[w], end - points[w]));
    }
    return words;
}

std::string Localize(std::string_view str, const std::vector<std::string>& parameters) {
    // The namespace must be written out: a plain Localize would find this very function and call
    // itself without end.
    return foundation::Localize(str, parameters);
}

bool HasLocalize(std::string_view str) {
    const auto& has_localize = Hooks().has_localize;
    return has_localize ? has_localize(str) : false;
}

} // namespace foundation::Utils
