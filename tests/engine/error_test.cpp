/*
 * Checks how an engine error turns into text and hands back a typed detail.
 */
#include "engine/error.h"

#include <gtest/gtest.h>

namespace {

struct ServerAnswer : engine::ErrorDetail {
    int code = 0;
};

TEST(ErrorTest, TextNamesKindAndMessage) {
    // The separator appears when both parts are set, so an empty kind or message leaves no stray
    // colon.
    EXPECT_EQ(engine::Error("Timeout", "no answer").ToString(), "Timeout: no answer");
    EXPECT_EQ(engine::Error("", "no answer").ToString(), "no answer");
    EXPECT_EQ(engine::Error("Timeout", "").ToString(), "Timeout");
    EXPECT_TRUE(engine::Error::None().IsEmpty());
}

TEST(ErrorTest, DetailIsReadBackByType) {
    auto answer = std::make_shared<ServerAnswer>();
    answer->code = 7;
    engine::Error error("Server", "bad", answer);
    ASSERT_NE(error.Detail<ServerAnswer>(), nullptr);
    EXPECT_EQ(error.Detail<ServerAnswer>()->code, 7);
    EXPECT_FALSE(error.IsEmpty());
}

} // namespace
