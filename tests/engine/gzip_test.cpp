/*
 * Checks gzip packing and unpacking by round trip, by header bytes and by damaged input.
 * Decompression returns an optional, so a failure shows as nullopt and stays distinct from data
 * that unpacks to nothing.
 */
#include "engine/gzip.h"
#include "engine/random.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string SampleText() {
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        text += "wave " + std::to_string(i) + ": goblin, goblin, troll\n";
    }
    return text;
}

// Incompressible bytes from a fixed linear congruential sequence.
std::string NoiseBytes(size_t count) {
    uint64_t state = 7;
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods and would compress.
        c = static_cast<char>(state >> 56);
    }
    return bytes;
}

TEST(GzipTest, RoundTripsTextBinaryAndEmpty) {
    const std::string inputs[] = {"", "a", SampleText(), NoiseBytes(300000)};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        const std::string packed = engine::GzipCompress(input);
        EXPECT_EQ(engine::GzipDecompress(packed), input);
    }
}

TEST(GzipTest, WritesGzipMember) {
    const std::string packed = engine::GzipCompress("hello");
    // A gzip member has at least a 10-byte header and an 8-byte trailer.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
    EXPECT_EQ(static_cast<unsigned char>(packed[2]), 8); // deflate
}

TEST(GzipTest, LevelChangesSizeNotContent) {
    const std::string text = SampleText();
    const std::string stored = engine::GzipCompress(text, 0);
    const std::string best = engine::GzipCompress(text, 9);
    // Level 0 stores the text as it is, so the wrapping makes the result larger.
    EXPECT_GT(stored.size(), text.size());
    EXPECT_LT(best.size(), text.size() / 10);
    EXPECT_EQ(engine::GzipDecompress(stored), text);
    EXPECT_EQ(engine::GzipDecompress(best), text);
    // A level outside 0 to 9 must still give a readable result.
    EXPECT_EQ(engine::GzipDecompress(engine::GzipCompress(text, 42)), text);
}

TEST(GzipTest, DecompressesZlibStreamAndConcatenatedMembers) {
    // zlib stream of "hello" (header 78 9c, adler32 trailer).
    const std::string zlib("\x78\x9c\xcb\x48\xcd\xc9\xc9\x07\x00\x06\x2c\x02\x15", 13);
    // The ninth byte of the literal is zero, hence its explicit length of 13.
    EXPECT_EQ(engine::GzipDecompress(zlib), "hello");
    EXPECT_EQ(engine::GzipDecompress(engine::GzipCompress("first ") + engine::GzipCompress("second")), "first second");
}

TEST(GzipTest, RejectsCorruptTruncatedAndTrailingData) {
    const std::string packed = engine::GzipCompress(SampleText());
    std::string flipped = packed;
    flipped[packed.size() / 2] = static_cast<char>(flipped[packed.size() / 2] ^ 0x55);
    std::string bad_crc = packed;
    // The trailer is 4 checksum bytes and then 4 length bytes, so the sixth byte from the end lies
    // in the checksum.
    bad_crc[packed.size() - 6] = static_cast<char>(bad_crc[packed.size() - 6] ^ 0x01);
    // A second gzip member after the first is accepted, but other trailing bytes, as in the last
    // row, are not.
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"not compressed", "plain text, not compressed"},
        {"header only", packed.substr(0, 10)},
        {"truncated in the middle", packed.substr(0, packed.size() / 2)},
        {"missing trailer byte", packed.substr(0, packed.size() - 1)},
        {"flipped data byte", flipped},
        {"bad checksum", bad_crc},
        {"trailing garbage", packed + "junk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::GzipDecompress(c.data), std::nullopt);
    }
}

TEST(GzipTest, OutputCapStopsDecompressionBombs) {
    const std::string zeros(1 << 20, '\0');
    const std::string packed = engine::GzipCompress(zeros, 9);
    ASSERT_LT(packed.size(), 2000u);
    // The cap is inclusive: 1048576 zeros fail with a cap of 1048575 and pass with exactly
    // 1048576.
    EXPECT_EQ(engine::GzipDecompress(packed, zeros.size() - 1), std::nullopt);
    EXPECT_EQ(engine::GzipDecompress(packed, zeros.size()), zeros);
}

} // namespace
