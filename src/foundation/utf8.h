#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

// The game keeps text as UTF-8; these turn it into code points and back.
class Utf8 {
public:
    Utf8() = delete;

    static constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

    // A code point beyond U+10FFFF or in the surrogate range is written as U+FFFD.
    static void Append(std::string& out, char32_t code_point);
    // Malformed or truncated sequences each read as one U+FFFD.
    static std::u32string Decode(std::string_view text);
    // The length of the text in UTF-16 code units, as a phone's text field counts it: a code point above U+FFFF
    // counts 2, a malformed sequence 1 (its replacement).
    static std::size_t Utf16Length(std::string_view text);
};

} // namespace foundation
