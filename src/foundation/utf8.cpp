/*
 * Converts between UTF-8 bytes and code points, putting the replacement character in place of bad
 * input instead of reporting an error. Append encodes one code point and Decode checks a whole
 * text; Utf16Length counts over Decode's result, so a broken sequence counts as its replacement
 * does.
 */
#include "foundation/utf8.h"

#include <cstddef>

namespace foundation {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsSurrogate(char32_t code_point) {
    return code_point >= 0xD800 && code_point <= 0xDFFF;
}

} // namespace

void Utf8::Append(std::string& out, char32_t code_point) {
    if (code_point > 0x10FFFF || IsSurrogate(code_point)) {
        code_point = REPLACEMENT_CHARACTER;
    }
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        // The lead byte takes the top four bits and each following byte six: U+20AC becomes E2 82
        // AC.
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code_point = 0;
        // The smallest code point that needs this length. Longer spellings of a smaller one are
        // refused: C0 80 decodes to 0, below 0x80.
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            code_point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code_point = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code_point = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code_point = lead & 0x07;
            minimum = 0x10000;
        }
        // A length of 0 means the byte cannot start a sequence. The size test comes before the
        // loop, so a cut-off text is not read past its end.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            valid = IsContinuation(byte);
            code_point = (code_point << 6) | (byte & 0x3F);
        }
        valid = valid && code_point >= minimum && code_point <= 0x10FFFF && !IsSurrogate(code_point);
        if (!valid) {
            out += REPLACEMENT_CHARACTER;
            // Only the lead is skipped unconditionally, so the byte that broke the sequence is
            // read afresh: C3 41 gives a replacement and then "A".
            ++i;
            // Skip the rest of a broken sequence so that it reads as one replacement.
            while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) {
                ++i;
            }
            continue;
        }
        out += code_point;
        i += length;
    }
    return out;
}

std::size_t Utf8::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (char32_t code_point : Decode(text)) {
        // Code points above 0xFFFF take a surrogate pair, so "a" followed by U+1F600 counts 3.
        units += code_point > 0xFFFF ? 2 : 1;
    }
    return units;
}

} // namespace foundation
