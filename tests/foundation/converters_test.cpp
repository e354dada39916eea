/*
 * Checks a lenient bool converter, both called directly and plugged into a struct's JSON fields.
 * Reading accepts several spellings of true, while writing produces plain JSON booleans, so a
 * round trip normalises the text.
 */
#include "engine/json.h"
#include "engine/json_fields.h"
#include "foundation/bool_converter.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::json::Json;
using foundation::BoolConverter;

// The two defaults differ, so a test can tell a member that was read from one that was left alone.
struct Flags {
    bool is_vip = false;
    bool tutorial = true;

    static const engine::json::Fields<Flags>& JsonFields() {
        using engine::json::Opt;
        // Built once on the first call; being static, it outlives the returned reference.
        static const auto fields =
            engine::json::Fields<Flags>()
                .Field("is_vip", &Flags::is_vip, Opt<bool>().Converter(BoolConverter::Read, BoolConverter::Write))
                .Field("tutorial", &Flags::tutorial, Opt<bool>().Converter(BoolConverter::Read, BoolConverter::Write));
        return fields;
    }
};

TEST(BoolConverterTest, ReadsTrueOneAndTextOneAsTrue) {
    const struct {
        const char* json;
        // The match is exact: 1.0, 2 and text with a leading space are all false, and arrays or
        // objects read as false instead of throwing.
        bool expected;
    } cases[] = {
        {"true", true},   {"1", true},       {"\"1\"", true},     {"false", false}, {"0", false},
        {"\"0\"", false}, {"2", false},      {"\"true\"", false}, {"null", false},  {"1.0", false},
        {"-1", false},    {"\" 1\"", false}, {"[1]", false},      {"{}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(BoolConverter::Read(engine::json::Parse(c.json)), c.expected);
        const Flags flags = engine::json::ReadText<Flags>(std::string(R"({"is_vip":)") + c.json + "}");
        EXPECT_EQ(flags.is_vip, c.expected);
    }
}

TEST(BoolConverterTest, WritesJsonBooleansThatReadBack) {
    // Both values are the opposite of the defaults, so the read-back passes only if both members
    // are really set.
    const Flags flags{true, false};
    const std::string text = engine::json::WriteText(flags);
    EXPECT_EQ(text, R"({"is_vip":true,"tutorial":false})");
    const Flags read = engine::json::ReadText<Flags>(text);
    EXPECT_TRUE(read.is_vip);
    EXPECT_FALSE(read.tutorial);
    // An absent key keeps the member's value; null reads as false.
    EXPECT_TRUE(engine::json::ReadText<Flags>("{}").tutorial);
    EXPECT_FALSE(engine::json::ReadText<Flags>(R"({"tutorial":null})").tutorial);
}

} // namespace
