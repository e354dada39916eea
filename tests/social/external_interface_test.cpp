#include "social_fixture.h"

#include <optional>

namespace {

using engine::json::Json;
using social::ExternalInterface;

class ExternalInterfaceTest : public social_test::SocialTest {};

TEST_F(ExternalInterfaceTest, RoutesPageMessagesAndAnswersOnlyWhenAskedAndGivenAValue) {
    std::vector<Json> seen;
    ExternalInterface::AddCallback("value", [&](const Json& data) -> std::optional<Json> {
        seen.push_back(data);
        return Json("result is not what is echoed");
    });
    ExternalInterface::AddCallback("none", [&](const Json& data) -> std::optional<Json> {
        seen.push_back(data);
        return std::nullopt;
    });
    struct Case {
        const char* message;
        size_t seen_after;
        const char* response;
    };
    const Case cases[] = {
        {R"({"name":"missing","data":1,"needResponse":true})", 0, nullptr},
        {R"({"name":"none","data":2,"needResponse":true})", 1, nullptr},
        {R"({"name":"value","data":3})", 2, nullptr},
        {R"({"name":"value","data":{"a":[1,2]},"needResponse":true})", 3, "Response_value"},
        {R"({"name":"value","data":5,"needResponse":"yes"})", 4, nullptr},
        {R"(not json at all)", 4, nullptr},
        {R"([1,2,3])", 4, nullptr},
        {R"({"name":7,"data":1})", 4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        page.ClearCalls();
        ASSERT_TRUE(page.Inject(c.message));
        EXPECT_EQ(seen.size(), c.seen_after);
        if (c.response != nullptr) {
            ASSERT_EQ(page.Calls().size(), 1u);
            EXPECT_EQ(page.Calls()[0].function, c.response);
            ASSERT_EQ(page.Calls()[0].arguments.size(), 1u);
            // The data as received, not the callback's result.
            EXPECT_EQ(page.Calls()[0].arguments[0], Json::parse(R"({"a":[1,2]})"));
        } else {
            EXPECT_TRUE(page.Calls().empty());
        }
    }
    EXPECT_EQ(CountLogs("callback {\"name\":\"missing\""), 1);
}

TEST_F(ExternalInterfaceTest, ASecondCallbackReplacesTheFirstAndOwnersRemoveOnlyTheirOwn) {
    int first = 0;
    int second = 0;
    int owner_a = 0;
    int owner_b = 0;
    ExternalInterface::AddCallback("cb", [&](const Json&) -> std::optional<Json> { return ++first, std::nullopt; },
                                   &owner_a);
    ExternalInterface::AddCallback("cb", [&](const Json&) -> std::optional<Json> { return ++second, std::nullopt; },
                                   &owner_b);
    page.Inject(R"({"name":"cb","data":null})");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The first owner no longer holds the name, so it cannot take the second one's away.
    ExternalInterface::RemoveCallbacksOf(&owner_a);
    EXPECT_TRUE(ExternalInterface::HasCallback("cb"));
    ExternalInterface::RemoveCallbacksOf(&owner_b);
    EXPECT_FALSE(ExternalInterface::HasCallback("cb"));
}

TEST_F(ExternalInterfaceTest, ConsoleAndGameLoadedCallThePage) {
    bool loaded = false;
    ExternalInterface::Info("i");
    ExternalInterface::Warning("w");
    ExternalInterface::Error("e");
    ExternalInterface::OnGameLoaded([&](const Json&) -> std::optional<Json> {
        loaded = true;
        return std::nullopt;
    });
    ASSERT_EQ(page.Calls().size(), 4u);
    EXPECT_EQ(page.Calls()[0].function, "console.log");
    EXPECT_EQ(page.Calls()[1].function, "console.warn");
    EXPECT_EQ(page.Calls()[2].function, "console.error");
    EXPECT_EQ(page.Calls()[2].arguments, std::vector<Json>{Json("e")});
    EXPECT_EQ(page.Calls()[3].function, "onGameLoaded");
    EXPECT_TRUE(page.Calls()[3].arguments.empty());
    page.Inject(R"({"name":"onGameLoaded"})");
    EXPECT_TRUE(loaded);
}

} // namespace
