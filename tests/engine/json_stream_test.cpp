/*
 * Checks the callback-driven walks of engine::json, which hand over the members of an object, or
 * the elements of an array, one at a time as Json values. Well-formed input is compared with a
 * full Parse or with literal keys and values. Malformed input must throw JsonError, and in several
 * tests the calls are counted to show what was delivered before the failure. ForEachMemberOf has
 * its own tests, since it picks one nested object and reports through its return value whether it
 * found one.
 */
#include "engine/json_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::json::Json;
using engine::json::JsonError;
using ::testing::HasSubstr;

// Copies each key out of its string_view, so the result does not depend on how long the view stays
// valid, and moves the value. A vector of pairs keeps arrival order and repeated keys, which a map
// would lose.
std::vector<std::pair<std::string, Json>> CollectMembers(std::string_view text) {
    std::vector<std::pair<std::string, Json>> members;
    engine::json::ForEachMember(
        text, [&](std::string_view key, Json&& value) { members.emplace_back(std::string(key), std::move(value)); });
    return members;
}

TEST(JsonStreamTest, MembersArriveInFileOrderWithNestedValuesWhole) {
    // The keys are in neither numeric nor alphabetical order, so sorting on the way would show.
    // 18446744073709551615 is the largest unsigned 64-bit value and would not survive a detour
    // through a signed integer or a double.
    const std::string text = R"({"30":{"name":"c","tags":["x",{"deep":[1,[2,{}]]}],"z":{"b":1,"a":2}},)"
                             R"("4":[],"100":null,"2":"two","7":-1.5,"8":true,"9":18446744073709551615,"1":{}})";
    const auto members = CollectMembers(text);

    std::vector<std::string> keys;
    for (const auto& [key, value] : members) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"30", "4", "100", "2", "7", "8", "9", "1"}));

    const Json whole = engine::json::Parse(text);
    for (const auto& [key, value] : members) {
        SCOPED_TRACE(key);
        EXPECT_EQ(engine::json::Dump(value), engine::json::Dump(whole[key]));
    }
}

TEST(JsonStreamTest, DuplicateKeysAreAllPassedOn) {
    // Repeats at the streamed level are separate calls, giving 1 and then {"a":3}, while the inner
    // repeats collapse as that value is built.
    const auto members = CollectMembers(R"({"a":1,"a":{"a":2,"a":3}})");
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].second, 1);
    EXPECT_EQ(engine::json::Dump(members[1].second), R"({"a":3})") << "inside a member the last one wins, as in Parse";
}

TEST(JsonStreamTest, EmptyObjectAndBomAndWhitespace) {
    EXPECT_TRUE(CollectMembers(" \n{ } \n").empty());
    const auto members = CollectMembers("\xEF\xBB\xBF{\"k\":[1]}");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].first, "k");
}

TEST(JsonStreamTest, ManyMembersStreamInOrder) {
    // Keys run from 20993 down to 0 in steps of 7; the last round, i = 0, writes the closing brace
    // in place of a comma.
    std::string text = "{";
    for (int i = 2999; i >= 0; --i) {
        text += '"';
        text += std::to_string(i * 7);
        text += "\":{\"id\":";
        text += std::to_string(i);
        text += '}';
        text += i > 0 ? "," : "}";
    }
    int expected = 2999;
    engine::json::ForEachMember(text, [&](std::string_view key, Json&& value) {
        EXPECT_EQ(key, std::to_string(expected * 7));
        EXPECT_EQ(value["id"], expected);
        --expected;
    });
    // The counter drops by one per call from 2999, so -1 means exactly 3000 calls; the checks
    // inside the callback alone would pass if it never ran.
    EXPECT_EQ(expected, -1);
}

TEST(JsonStreamTest, TopLevelOtherThanAnObjectIsRejected) {
    struct Case {
        std::string_view text;
        std::string_view message;
    };
    // Positions count from 1 and include skipped bytes: two spaces put the 5 at byte 3, and the
    // three-byte BOM puts the bracket at byte 4.
    const Case cases[] = {
        {"[1,2]", "JSON parse error at byte 1: expected an object at the top level, found array"},
        {"  5", "JSON parse error at byte 3: expected an object at the top level, found integer"},
        {R"("x")", "JSON parse error at byte 1: expected an object at the top level, found string"},
        {"null", "JSON parse error at byte 1: expected an object at the top level, found null"},
        {"\xEF\xBB\xBF[]", "JSON parse error at byte 4: expected an object at the top level, found array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        int calls = 0;
        try {
            engine::json::ForEachMember(c.text, [&](std::string_view, Json&&) { ++calls; });
            ADD_FAILURE() << "accepted a top level that is not an object";
        } catch (const JsonError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string(c.message)));
        }
        EXPECT_EQ(calls, 0);
    }
}

TEST(JsonStreamTest, MalformedTextFailsWithPositionAfterTheMembersBeforeIt) {
    struct Case {
        std::string_view text;
        std::string_view position;
        std::size_t members_before;
    };
    // Truncated text is reported one past its end: the first case has 20 bytes, so byte 21. An
    // overflowing number is reported at its last byte, here 11. A member counts once its own value
    // is complete, even if the object is never closed or junk follows it; the array holding 1e999
    // never completes, hence 0.
    const Case cases[] = {
        {R"({"a":1,"b":{"c":[1,2)", "at byte 21:", 1},
        {R"({"a":1,"b":)", "at byte 12:", 1},
        {R"({"a":1)", "at byte 7:", 1},
        {R"({"a":1,})", "at byte 8:", 1},
        {R"({"a":{"b":1}} x)", "at byte 15:", 1},
        {R"({"a":[1e999]})", "at byte 11:", 0},
        {"", "at byte 1:", 0},
        {"{", "at byte 2:", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        std::size_t calls = 0;
        try {
            engine::json::ForEachMember(c.text, [&](std::string_view, Json&&) { ++calls; });
            ADD_FAILURE() << "accepted malformed text";
        } catch (const JsonError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string(c.position)));
        }
        EXPECT_EQ(calls, c.members_before);
    }
}

TEST(JsonStreamTest, ErrorsOfTheCallbackPassThroughAndStopTheWalk) {
    int calls = 0;
    EXPECT_THROW(engine::json::ForEachMember(R"({"a":1,"b":2,"c":3})",
                                             [&](std::string_view key, Json&&) {
                                                 ++calls;
                                                 if (key == "b") {
                                                     throw std::logic_error("stop");
                                                 }
                                             }),
                 std::logic_error);
    // The count rises before the throw, so 2 covers "a" and the throwing "b"; "c" is never
    // visited.
    EXPECT_EQ(calls, 2);
}

TEST(JsonStreamTest, ElementsOfATopLevelArrayArriveWithTheirIndex) {
    std::vector<std::pair<std::size_t, std::string>> elements;
    engine::json::ForEachElement(R"([{"a":[1]},2,[[]],"s"])", [&](std::size_t index, Json&& value) {
        elements.emplace_back(index, engine::json::Dump(value));
    });
    // Indexes start at 0, and each value is compared as compact text, so nested elements such as
    // [[]] must arrive whole.
    EXPECT_EQ(elements, (std::vector<std::pair<std::size_t, std::string>>{
                            {0, R"({"a":[1]})"}, {1, "2"}, {2, "[[]]"}, {3, R"("s")"}}));
    EXPECT_THROW(engine::json::ForEachElement("{}", [](std::size_t, Json&&) {}), JsonError);
}

} // namespace

namespace {

struct NestedCase {
    const char* name;
    std::string text;
    bool found;
    std::vector<std::string> keys;
};

// The members of the object under one top-level key stream whole; what lies around it is read and dropped.
TEST(JsonStreamTest, MembersOfTheObjectUnderATopLevelKeyStreamAndTheRestIsDropped) {
    // The match is for a key of the top-level object whose value is an object. In the first case
    // the "lang" inside "v" lies too deep and is passed over; in the second, 5 is skipped, the
    // next value is taken and the third ignored. An empty object still counts as found, which
    // separates it from a missing one.
    const NestedCase cases[] = {
        {"around", R"({"v": [1, {"lang": {"x": 1}}], "lang": {"b": "two", "a": {"n": [1, {}]}, "c": 3}, "w": {}})",
         true, {"b", "a", "c"}},
        {"first object taken", R"({"lang": 5, "lang": {"k": "v"}, "lang": {"z": "ignored"}})", true, {"k"}},
        {"empty", "\xEF\xBB\xBF {\"lang\": {}}", true, {}},
        {"nested only", R"({"outer": {"lang": {"k": "v"}}})", false, {}},
        {"not an object", R"({"lang": ["k", "v"]})", false, {}},
        {"top level array", R"([{"lang": {"k": "v"}}])", false, {}},
        {"top level scalar", R"("lang")", false, {}},
    };
    for (const NestedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> keys;
        std::vector<Json> values;
        const bool found = engine::json::ForEachMemberOf(c.text, "lang", [&](std::string_view key, Json&& value) {
            keys.emplace_back(key);
            values.push_back(std::move(value));
        });
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(keys, c.keys);
        // Three expected keys single out the first case, the one whose values are compared as
        // well.
        if (c.keys.size() == 3) {
            EXPECT_EQ(values[0], Json("two"));
            EXPECT_EQ(values[1].dump(), R"({"n":[1,{}]})");
            EXPECT_EQ(values[2], Json(3));
        }
    }
}

TEST(JsonStreamTest, MalformedTextAroundOrInsideTheNestedObjectThrows) {
    // The fault may sit inside the wanted object, in a dropped member before it, or after the
    // closing brace, so dropped text must still be validated. The 300 nested arrays exceed the
    // depth limit, once in a dropped member and once in a delivered one.
    const std::vector<std::string> texts = {R"({"lang": {"a": 1,}})", R"({"x": [1,, 2], "lang": {"a": 1}})",
                                            R"({"lang": {"a": 1}} trailing)",
                                            "{\"x\": " + std::string(300, '[') + std::string(300, ']') + "}",
                                            "{\"lang\": {\"a\": " + std::string(300, '[') + std::string(300, ']') + "}}"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_THROW(engine::json::ForEachMemberOf(text, "lang", [](std::string_view, Json&&) {}), JsonError);
    }
}

} // namespace
