#include "engine/hash.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(HashTest, Md5MatchesKnownDigests) {
    EXPECT_EQ(engine::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(engine::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(engine::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(engine::Md5HexUpper("abc"), "900150983CD24FB0D6963F7D28E17F72");
    const auto raw = engine::Md5("abc");
    EXPECT_EQ(raw[0], 0x90);
    EXPECT_EQ(raw[15], 0x72);
}

TEST(HashTest, Md5HashesBytesAsGiven) {
    // "é" as UTF-8 (c3 a9); embedded NUL bytes count too.
    EXPECT_EQ(engine::Md5Hex("\xc3\xa9"), engine::Md5Hex(std::string("\xc3\xa9")));
    EXPECT_NE(engine::Md5Hex(std::string("a\0b", 3)), engine::Md5Hex("a"));
    EXPECT_EQ(engine::Md5Hex(std::string(1000000, 'a')), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(HashTest, Base64EncodesWithPadding) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(engine::Base64Encode(c.bytes), c.text);
        EXPECT_EQ(engine::Base64Decode(c.text), std::optional<std::string>(c.bytes));
    }
}

TEST(HashTest, Base64RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    for (size_t length = 0; length <= bytes.size(); length += 37) {
        const std::string part = bytes.substr(0, length);
        EXPECT_EQ(engine::Base64Decode(engine::Base64Encode(part)), part) << "length " << length;
    }
    EXPECT_EQ(engine::Base64Encode("\xfb\xff"), "+/8=");
}

TEST(HashTest, Base64RejectsMalformedText) {
    const char* cases[] = {
        "Zg",       // length not a multiple of four
        "Zg=",      // likewise
        "Zm9vY",    // likewise
        "Zm9v\n",   // whitespace
        " Zm9v",    // whitespace
        "Zm 9",     // whitespace inside
        "Zm9*",     // outside the alphabet
        "Zm-_",     // URL-safe alphabet is not accepted
        "Z===",     // too much padding
        "====",     // padding only
        "Zg==Zm9v", // padding in the middle
        "Z=g=",     // padding before data
        "Zm9=Zg==", // padding ending an inner group
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(engine::Base64Decode(text), std::nullopt);
    }
}

} // namespace
