/*
 * Checks that UTF-8 text is encoded, decoded and measured in UTF-16 units, with malformed input
 * turned into U+FFFD instead of an error.
 */
#include "foundation/utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using foundation::Utf8;

TEST(Utf8Test, EncodesAndDecodesEveryLength) {
    // One code point for each encoded length, from one byte to four.
    const std::u32string code_points = {U'$', 0x00A3, 0x20AC, 0x1F600};
    std::string text;
    for (char32_t c : code_points) {
        Utf8::Append(text, c);
    }
    EXPECT_EQ(text, "$\u00A3\u20AC\U0001F600");
    EXPECT_EQ(Utf8::Decode(text), code_points);
}

TEST(Utf8Test, MalformedInputReadsAsReplacementCharacters) {
    const std::pair<std::string, std::u32string> cases[] = {
        {"\x80"
         "a",
         U"\uFFFDa"},                // stray continuation byte
        {"\xE2\x82", U"\uFFFD"},     // truncated sequence
        {"\xC0\xAF", U"\uFFFD"},     // overlong encoding
        {"\xED\xA0\x80", U"\uFFFD"}, // surrogate
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
    };
    // A broken sequence gives one replacement, not one per byte: the three bytes of the encoded
    // surrogate become a single U+FFFD.
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Utf8::Decode(input), expected);
    }
    std::string out;
    // Encoding is as strict as decoding: a lone surrogate and a value just past the last code
    // point, U+10FFFF, are both replaced.
    Utf8::Append(out, 0xD800);
    Utf8::Append(out, 0x110000);
    EXPECT_EQ(out, "\uFFFD\uFFFD");
}

TEST(Utf8Test, TheUtf16LengthCountsAPairAboveTheBasicPlane) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"Ab", 2},
        {"\u0416\u20AC", 2},          // two and three bytes: one unit each
        {"a\U0001F600", 3},          // above U+FFFF: a surrogate pair
        {"\xE2\x82", 1},              // a truncated sequence reads as one replacement
    };
    for (const auto& [text, units] : cases) {
        EXPECT_EQ(Utf8::Utf16Length(text), units) << text;
    }
}

} // namespace
