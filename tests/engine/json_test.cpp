/*
 * Checks parsing, dumping, lookup and preview in engine::json. Parsed values are compared through
 * their dumps, which expose key order as well as content. Error tests pin the message format: a
 * 1-based byte position, a reason, and the line and column. The PARSERS table wraps four entry
 * points in one signature, so the rules on error text and nesting depth are applied to each of
 * them with the same input.
 */
#include "engine/json.h"
#include "engine/json_stream.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

using engine::json::Json;
using engine::json::JsonError;
using ::testing::HasSubstr;

TEST(JsonTest, ParseThenDumpKeepsKeyOrderAndText) {
    // Already compact and with keys out of alphabetical order, so the dump must reproduce it byte
    // for byte.
    const std::string text = R"({"zeta":1,"alpha":{"y":[1,2.5,"x",true,null],"b":{}},"mid":-7,"0":[]})";
    Json value = engine::json::Parse(text);
    EXPECT_EQ(engine::json::Dump(value), text);
    EXPECT_EQ(value.begin().key(), "zeta");
}

// Objects of every size, repeated keys included, read exactly as the library's own ordered parse reads them: a
// repeated key keeps its first place and takes its last value.
TEST(JsonTest, ParseMatchesTheLibrarysOrderedParseForObjectsOfAnySize) {
    // Builds an object whose values carry their own index: key k0 at i = 0 gives
    // "k0":{"n":0,"a":[0,{"k":0}]}. When a key repeats, the number left in the dump tells which
    // occurrence won.
    auto object = [](int keys, const std::function<std::string(int)>& key_of) {
        std::string text = "{";
        for (int i = 0; i < keys; ++i) {
            text += (i == 0 ? "\"" : ",\"") + key_of(i) + "\":{\"n\":" + std::to_string(i) + ",\"a\":[" +
                    std::to_string(i) + ",{\"k\":" + std::to_string(i) + "}]}";
        }
        return text + "}";
    };
    struct Case {
        const char* name;
        std::string text;
    };
    // With 9 entries and i % 4, k0 is written at 0, 4 and 8, so it must stay first and hold 8. In
    // the 300-key case 37 and 300 share no factor, so i * 37 % 300 gives each key once, in the
    // order 0, 37, 74 and so on. In the 200-key case entries from 100 on overwrite keys 0 to 6,
    // which were first seen at the start.
    const Case cases[] = {
        {"small, no repeat", object(5, [](int i) { return "k" + std::to_string(i); })},
        {"small, repeats", object(9, [](int i) { return "k" + std::to_string(i % 4); })},
        {"large, no repeat, not in key order", object(300, [](int i) { return std::to_string((i * 37) % 300); })},
        {"large, repeats early and late", object(200, [](int i) { return std::to_string(i < 100 ? i : i % 7); })},
        {"large, every key the same", object(40, [](int) { return std::string("same"); })},
        {"repeats in nested large objects",
         "[" + object(30, [](int i) { return std::to_string(i % 20); }) + "," +
             object(50, [](int i) { return std::to_string(i % 45); }) + "]"},
        {"a repeated key whose first value is an object", R"({"a":{"x":1},"b":2,"a":[3]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::json::Dump(engine::json::Parse(c.text)), engine::json::Dump(Json::parse(c.text)));
    }
}

TEST(JsonTest, InsertedKeysDumpInInsertionOrder) {
    // Starts as null and becomes an object at the first keyed assignment; value["c"]["z"] creates
    // the inner object the same way.
    Json value;
    value["b"] = 1;
    value["a"] = 2;
    value["c"]["z"] = 3;
    value["c"]["y"] = 4;
    EXPECT_EQ(engine::json::Dump(value), R"({"b":1,"a":2,"c":{"z":3,"y":4}})");
    EXPECT_EQ(engine::json::DumpPretty(value, 1),
              "{\n \"b\": 1,\n \"a\": 2,\n \"c\": {\n  \"z\": 3,\n  \"y\": 4\n }\n}");
}

TEST(JsonTest, DoublesDumpAsShortestRoundTrip) {
    // Numbers are rendered anew, not echoed: 1E5 becomes 100000.0 and 1e300 gains a plus sign. 3.0
    // keeps its fraction, so it would read back as floating point.
    EXPECT_EQ(engine::json::Dump(engine::json::Parse("[0.1,1e300,3.0,-0.5,1E5]")), "[0.1,1e+300,3.0,-0.5,100000.0]");
}

TEST(JsonTest, DumpReplacesInvalidUtf8) {
    // The literal is split because c is a hex digit and would otherwise be absorbed into the \xFF
    // escape. The byte FF cannot occur in UTF-8; the library's default dump throws on it, while
    // here it must turn into U+FFFD, the bytes EF BF BD.
    Json value = {{"name", std::string("ab\xFF"
                                       "c")}};
    std::string text;
    ASSERT_NO_THROW(text = engine::json::Dump(value));
    EXPECT_EQ(text, "{\"name\":\"ab\xEF\xBF\xBD"
                    "c\"}");
    EXPECT_NO_THROW(engine::json::DumpPretty(value));
}

TEST(JsonTest, LeadingBomIsSkipped) {
    Json value = engine::json::Parse("\xEF\xBB\xBF{\"a\":1}");
    EXPECT_EQ(value["a"], 1);
    EXPECT_TRUE(engine::json::TryParse("\xEF\xBB\xBF[]").has_value());
}

TEST(JsonTest, MalformedTextNamesBytePositionAndReason) {
    struct Case {
        std::string_view text;
        std::string_view position;
        std::string_view reason;
    };
    const Case cases[] = {
        {R"({"a":1,})", "at byte 8:", "unexpected '}'"},
        {R"({"a":)", "at byte 6:", "unexpected end of input"},
        {"", "at byte 1:", "unexpected end of input"},
        {R"({"a":"abc)", "at byte 10:", "missing closing quote"},
        {"{} x", "at byte 4:", "expected end of input"},
        {"[1e400]", "at byte 6:", "number overflow"},
        {"{\n  \"a\": tru\n}", "at byte 13:", "(line 2, column 11)"},
        // The BOM counts: positions refer to the bytes of the file as given.
        {"\xEF\xBB\xBF{x", "at byte 5:", "invalid literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        try {
            engine::json::Parse(c.text);
            ADD_FAILURE() << "parsed malformed text";
        } catch (const JsonError& e) {
            EXPECT_THAT(e.what(), HasSubstr("JSON parse error"));
            EXPECT_THAT(e.what(), HasSubstr(std::string(c.position)));
            EXPECT_THAT(e.what(), HasSubstr(std::string(c.reason)));
            // The library starts its exception texts with a json.exception tag; the engine's
            // message must not carry it through.
            EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("json.exception")));
        }
    }
}

TEST(JsonTest, TryParseGivesTheSameMessageWithoutThrowing) {
    std::string error;
    EXPECT_FALSE(engine::json::TryParse(R"({"a":1,})", &error).has_value());
    EXPECT_EQ(error, "JSON parse error at byte 8: syntax error while parsing object key - unexpected '}'; expected "
                     "string literal (line 1, column 8)");
    // The error argument is optional, and a failure without it still yields an empty result.
    EXPECT_FALSE(engine::json::TryParse("[1,").has_value());
    auto value = engine::json::TryParse(R"({"a":[1]})", &error);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((*value)["a"][0], 1);
}

// Every parse of the engine: the ordered DOM (throwing and not), the unordered one of the prefs, the member stream
// of the data tables. Each gives the error message, or empty when the text parsed.
const struct Parser {
    const char* name;
    // Returns an empty string for success, so one comparison covers throwing and non-throwing
    // entry points alike.
    std::function<std::string(std::string_view)> parse;
} PARSERS[] = {
    {"Parse",
     [](std::string_view text) {
         try {
             std::ignore = engine::json::Parse(text);
             return std::string();
         } catch (const JsonError& e) {
             return std::string(e.what());
         }
     }},
    {"TryParse",
     [](std::string_view text) {
         std::string error;
         // The error text is passed on just when no value came back, so a success reads as empty
         // whatever the string holds.
         return engine::json::TryParse(text, &error) ? std::string() : error;
     }},
    {"TryParseUnordered",
     [](std::string_view text) {
         std::string error;
         return engine::json::TryParseUnordered(text, &error) ? std::string() : error;
     }},
    {"ForEachMember",
     [](std::string_view text) {
         try {
             // The callback does nothing because only the outcome of the walk matters. This entry
             // point needs an object at the top, so input shared by the table has to begin with
             // one.
             engine::json::ForEachMember(text, [](std::string_view, Json&&) {});
             return std::string();
         } catch (const JsonError& e) {
             return std::string(e.what());
         }
     }},
};

TEST(JsonTest, ParseErrorsNeverQuoteTheInput) {
    const std::string key = "0123456789abcdef";
    struct Case {
        std::string text;
        std::string_view reason;
        std::string secret;
    };
    const Case cases[] = {
        {R"({"uid":"100001","auth_key":")" + key + key, "missing closing quote", key},
        {R"({"auth_key":")" + key + "\n" + key + R"("})", "control character U+000A (LF) must be escaped", key},
        {R"({"auth_key":")" + key + "\\q" + key + R"("})", "forbidden character after backslash", key},
        {R"({"auth_key":")" + key + "\xFF" + key + R"("})", "ill-formed UTF-8 byte", key},
        {R"({"auth_key":")" + key + R"(\u12"})", "'\\u' must be followed by 4 hex digits", key},
        {R"({")" + key + key, "missing closing quote", key},
        {R"({"n":123456789e99999})", "number overflow", "123456789"},
    };
    for (const Parser& parser : PARSERS) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(parser.name) + ": " + c.text);
            const std::string error = parser.parse(c.text);
            EXPECT_THAT(error, HasSubstr("JSON parse error at byte "));
            EXPECT_THAT(error, HasSubstr(std::string(c.reason)));
            EXPECT_THAT(error, HasSubstr("(line "));
            EXPECT_THAT(error, ::testing::Not(HasSubstr(c.secret)));
            // The library's own syntax errors add a "last read" part that repeats the token so
            // far, so the phrase itself must be absent too.
            EXPECT_THAT(error, ::testing::Not(HasSubstr("last read")));
        }
    }
}

TEST(JsonTest, NestingIsBoundedForEveryParse) {
    // The top object is level 1, even levels are arrays and odd ones objects: nested(3) gives
    // {"a":[{"b":1}]}. The closing loop runs from the deepest level back to 2 so that brackets
    // pair up, and the last brace closes level 1.
    const auto nested = [](std::size_t depth) {
        // An object at the top (the member stream wants one), arrays and objects below it.
        std::string text = "{\"a\":";
        for (std::size_t level = 2; level <= depth; ++level) {
            text += level % 2 == 0 ? "[" : "{\"b\":";
        }
        text += "1";
        for (std::size_t level = depth; level >= 2; --level) {
            text += level % 2 == 0 ? "]" : "}";
        }
        return text + "}";
    };
    for (const Parser& parser : PARSERS) {
        SCOPED_TRACE(parser.name);
        // The limit is inclusive: exactly MAX_DEPTH levels still parse, and one more fails.
        EXPECT_EQ(parser.parse(nested(engine::json::MAX_DEPTH)), "");
        const std::string deeper = nested(engine::json::MAX_DEPTH + 1);
        // The opening bracket of level 257: five bytes for the top, then five per object and one per array level.
        const std::size_t byte = deeper.find_last_of("[{") + 1;
        EXPECT_EQ(parser.parse(deeper), "JSON parse error at byte " + std::to_string(byte) +
                                            ": nesting deeper than 256 levels (line 1, column " +
                                            std::to_string(byte) + ")");
        const std::string far_deeper = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
        EXPECT_THAT(parser.parse(far_deeper), HasSubstr("nesting deeper than 256 levels"));
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(engine::json::TryParse("[\"" + std::string(1000, '[') + "\"]"));
    // The prefix is 9 bytes and its outer bracket is level 1, so the 256th of the following
    // brackets opens level 257, at byte 9 + 256 = 265. The escaped quote must not end the string,
    // or the bracket after it would be counted and shift the position.
    EXPECT_THAT(PARSERS[0].parse("[\"[[\\\"[\"," + std::string(300, '[') + std::string(300, ']') + "]"),
                HasSubstr("at byte 265:"));
}

TEST(JsonTest, FindIgnoreCasePrefersExactMatch) {
    const Json object = engine::json::Parse(R"({"Name":1,"name":2,"LEVEL":3})");
    struct Case {
        std::string_view key;
        const Json* expected;
    };
    // Expected values are addresses inside object, so the lookup must return the stored element
    // and not a copy. "name" finds its exact match although "Name" comes earlier; "NAME" has no
    // exact match and takes the first that fits.
    const Case cases[] = {
        {"name", &object["name"]},   {"Name", &object["Name"]}, {"NAME", &object["Name"]},
        {"level", &object["LEVEL"]}, {"levels", nullptr},       {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        EXPECT_EQ(engine::json::FindIgnoreCase(object, c.key), c.expected);
    }
    // A value that is not an object gives a null pointer instead of an exception, even when the
    // string itself equals the key.
    EXPECT_EQ(engine::json::FindIgnoreCase(Json::array({1}), "a"), nullptr);
    EXPECT_EQ(engine::json::FindIgnoreCase(Json("name"), "name"), nullptr);
}

TEST(JsonTest, FindMatchesExactlyOnly) {
    const Json object = engine::json::Parse(R"({"Name":1})");
    // ASSERT ends the test on a null result, before the next check dereferences it.
    ASSERT_NE(engine::json::Find(object, "Name"), nullptr);
    EXPECT_EQ(*engine::json::Find(object, "Name"), 1);
    EXPECT_EQ(engine::json::Find(object, "name"), nullptr);
    EXPECT_EQ(engine::json::Find(Json(nullptr), "Name"), nullptr);
}

TEST(JsonTest, TypeNamesAndPreviews) {
    struct Case {
        Json value;
        std::string_view type;
        std::string preview;
    };
    // Signed and unsigned whole numbers share the name "integer"; "number" is left for floating
    // point. The long string is cut after 40 bytes, the opening quote and 39 letters, and then
    // gets three dots and a closing quote.
    const Case cases[] = {
        {Json(nullptr), "null", "null"},
        {Json(true), "boolean", "true"},
        {Json(-5), "integer", "-5"},
        {Json(18446744073709551615u), "integer", "18446744073709551615"},
        {Json(1.5), "number", "1.5"},
        {Json("abc"), "string", "\"abc\""},
        {Json::array({1, 2}), "array", "[1,2]"},
        {Json::object({{"a", 1}}), "object", "{\"a\":1}"},
        {Json(std::string(60, 'x')), "string", "\"" + std::string(39, 'x') + "...\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::json::Dump(c.value));
        EXPECT_EQ(engine::json::TypeName(c.value), c.type);
        EXPECT_EQ(engine::json::Preview(c.value), c.preview);
    }
}

TEST(JsonTest, PreviewNeverCutsInsideAUtf8Sequence) {
    // Two-byte letters: a cut at an odd byte count would split one.
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "\xC3\xA9";
    }
    // Of the 40 bytes the opening quote takes one, and the remaining 39 would hold 19 letters and
    // half of the next, so the cut has to move to a letter boundary.
    std::string preview = engine::json::Preview(Json(text), 40);
    ASSERT_TRUE(preview.ends_with("...\""));
    // Strips the opening quote in front and the three dots and closing quote behind, 5 bytes in
    // all. What remains must be an even number of bytes and a prefix of the input, which means
    // whole letters.
    std::string body = preview.substr(1, preview.size() - 5);
    EXPECT_EQ(body.size() % 2, 0u);
    EXPECT_EQ(body, text.substr(0, body.size()));
}

} // namespace
