/*
 * Runs the step that asks the backend which server to use, with faked HTTP traffic and a fake
 * target for the settings it hands out. A test calls Run, which sends the request and stores the
 * outcome, then plays the server's reply and checks the query manager, the request context and the
 * target. The reply has to come after Run, because it completes the request that Run sent. A reply
 * can end the step, send it on to another server or make it fail.
 */
#include "engine/json.h"
#include "network/backend_server_step.h"
#include "network/server_logic_exception.h"
#include "network_fixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace network::testing {
namespace {

class BackendServerStepTest : public NetworkFixture {
protected:
    BackendServerStepTest() : m_manager(MakeManager()), m_step(*m_manager, *m_context, m_target) {}

    // Neither m_answer nor m_error is cleared here, so a test that runs the step several times
    // resets the one it checks; otherwise the result of an earlier round would satisfy the check.
    void Run() {
        m_step.Run().Done([this](const auto& answer) { m_answer = answer; },
                          [this](const engine::Error& error) { m_error = error; });
    }
    static std::string Redirect(const std::string& server) {
        return engine::json::Dump(engine::json::Json{{"server", server}});
    }

    std::unique_ptr<QueryManager> m_manager;
    FakeBackendTarget m_target;
    // Declared after m_manager and m_target because it is constructed from both. Members are
    // initialised in declaration order, so placing it above m_manager would dereference a pointer
    // that is not set yet.
    BackendServerStep m_step;
    std::shared_ptr<const GetServerResponse> m_answer;
    std::optional<engine::Error> m_error;
};

TEST_F(BackendServerStepTest, AnswerNamingTheCurrentServerIsAppliedAtOnce) {
    // Given a value first, so that the later check shows the step clearing it.
    m_context->Session = 42;
    m_manager->SetDefaultRequestTimeout(15);
    Run();
    EXPECT_EQ(SentJson(0)["action"], "server");
    EXPECT_TRUE(SentJson(0)["deviceInfo"].contains("DeviceModel"));
    // The answer names the server already in use, so there is no second request and the settings
    // take effect from this one reply.
    Answer(engine::json::Dump(engine::json::Json{{"server", SERVER},
                                                 {"timeout", 0},
                                                 {"attempts", 4},
                                                 {"fps", 30},
                                                 {"ping_int", 25},
                                                 {"consent", true},
                                                 {"crash_url", "https://logs.example/"},
                                                 {"max_crash_for_session", 7},
                                                 {"wss", {{"host", "push.example"}, {"port", 443}}}}));
    ASSERT_NE(m_answer, nullptr);
    EXPECT_EQ(SentCount(), 1u);
    EXPECT_EQ(m_manager->DefaultRequestTimeout(), 15) << "a time-out of 0 keeps the old one";
    EXPECT_EQ(m_manager->Attempts(), 4);
    EXPECT_FALSE(m_context->Session.has_value()) << "the session key is cleared for the next answer's";
    EXPECT_EQ(m_target.logger_inits, 1);
    EXPECT_EQ(m_target.max_crash_for_session, 7);
    EXPECT_EQ(m_target.crash_url, "https://logs.example/");
    EXPECT_EQ(m_target.frame_rate, 30);
    EXPECT_EQ(m_target.ping_interval, 25);
    EXPECT_EQ(m_target.consent, true);
    // The answer has no entry for these two settings, so the target's optionals must stay empty.
    EXPECT_FALSE(m_target.test_suite.has_value());
    EXPECT_FALSE(m_target.crash_log_delay.has_value());
    EXPECT_EQ(m_target.push_host, "push.example");
}

TEST_F(BackendServerStepTest, TheTimeOutIsKeptWithinItsBoundsForTheNextRequest) {
    // Values outside 1-300 s move to the nearer bound, while 0 keeps the 15 s set before each
    // round, hence 15000 ms. The limit has to be applied before the conversion to milliseconds:
    // 2147483647 s times 1000 does not fit in a 32-bit int.
    const struct {
        int64_t timeout;
        int timeout_ms;
        const char* warning;
    } cases[] = {
        {-1, 1000, "request time-out -1 s is outside 1-300 s; using 1 s"},
        {0, 15000, nullptr},
        {30, 30000, nullptr},
        {3000000, 300000, "request time-out 3000000 s is outside 1-300 s; using 300 s"},
        {2147483647, 300000, "request time-out 2147483647 s is outside 1-300 s; using 300 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeout);
        m_manager->SetDefaultRequestTimeout(15);
        // The round with -1 logs a warning that would make the next round, which expects none,
        // fail.
        m_logs.clear();
        m_answer.reset();
        Run();
        Answer(engine::json::Dump(engine::json::Json{{"server", SERVER}, {"timeout", c.timeout}}));
        ASSERT_NE(m_answer, nullptr);
        // The new time-out shows only on a request made after the answer, so an extra one is sent
        // just to read its timeout_ms.
        m_manager->RequestPromise(std::make_shared<GetServerOperation>());
        EXPECT_EQ(Sent(SentCount() - 1).timeout_ms, c.timeout_ms);
        if (c.warning != nullptr) {
            EXPECT_TRUE(LoggedWith(c.warning, engine::LogType::Warning));
        } else {
            EXPECT_FALSE(Logged("request time-out"));
        }
        // Completes the extra request, so the next round does not start with one still in flight.
        Answer("{}");
    }
}

TEST_F(BackendServerStepTest, RedirectAsksTheNewServerOnceNumberedFromOne) {
    Run();
    Answer(R"({"server":"https://game.example/v2/"})");
    ASSERT_EQ(SentCount(), 2u);
    // rfind limited to position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(Sent(1).url.rfind("https://game.example/v2/api.php?", 0), 0u) << Sent(1).url;
    EXPECT_EQ(SentJson(1)["seq"], 1);
    EXPECT_TRUE(Logged("New Entry Point https://game.example/v2/"));
    // The new server names itself, which ends the chain; only now are the settings applied.
    Answer(R"({"server":"https://game.example/v2/","timeout":30})");
    ASSERT_NE(m_answer, nullptr);
    EXPECT_EQ(SentCount(), 2u);
    EXPECT_EQ(m_manager->Server(), "https://game.example/v2/");
    EXPECT_EQ(m_manager->DefaultRequestTimeout(), 30);
}

TEST_F(BackendServerStepTest, RedirectsStopAfterFiveHops) {
    Run();
    // After hop n there are n + 1 requests: the first one plus one for each redirect followed.
    // Five hops make six.
    for (int hop = 1; hop <= BackendServerStep::MAX_REDIRECTS; ++hop) {
        Answer(Redirect("https://hop" + std::to_string(hop) + ".example/"));
        ASSERT_EQ(SentCount(), static_cast<std::size_t>(hop + 1));
    }
    // The sixth redirect is refused before anything is sent, so the count stays at 6 and the
    // manager stays on the fifth address.
    Answer(Redirect("https://hop6.example/"));
    EXPECT_EQ(SentCount(), 6u);
    ASSERT_TRUE(m_error.has_value());
    const ServerLogicException* detail = ServerLogicException::From(*m_error);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Type(), QueryErrorType::Server);
    EXPECT_EQ(m_manager->Server(), "https://hop5.example/");
    EXPECT_EQ(m_target.logger_inits, 0);
}

TEST_F(BackendServerStepTest, RedirectToAnAddressThatIsNotAllowedFailsTheStep) {
    for (const char* address : {"http://game.example/", "ftp://game.example/", "https://user@evil.example/",
                                "javascript:alert(1)", "https://bad host/"}) {
        SCOPED_TRACE(address);
        m_error.reset();
        // Requests add up over the rounds, so each round compares with its own starting count.
        const std::size_t before = SentCount();
        Run();
        Answer(Redirect(address));
        EXPECT_EQ(SentCount(), before + 1) << "no request to the refused address";
        ASSERT_TRUE(m_error.has_value());
        EXPECT_EQ(ServerLogicException::From(*m_error)->Type(), QueryErrorType::Server);
        EXPECT_EQ(m_manager->Server(), SERVER);
    }
}

TEST_F(BackendServerStepTest, RefusedCrashAddressLeavesTheLoggerOnTheGameChannel) {
    Run();
    // With no server entry the step does not redirect, and the refused crash address does not fail
    // it either.
    Answer(R"({"crash_url":"http://logs.example/","max_crash_for_session":3})");
    ASSERT_NE(m_answer, nullptr);
    EXPECT_EQ(m_target.logger_inits, 1);
    EXPECT_FALSE(m_target.crash_url.has_value());
    EXPECT_TRUE(LoggedWith("refused crash-log address", engine::LogType::Warning));
}

TEST_F(BackendServerStepTest, FailedRequestRejectsTheStep) {
    // With no window to offer a re-send, the failed request is rejected instead of being kept.
    m_manager->SetErrorWindows(nullptr);
    Run();
    Fail(engine::HttpResultKind::ConnectionError);
    ASSERT_TRUE(m_error.has_value());
    EXPECT_TRUE(LoggedWith("GetBackendServer Error", engine::LogType::Error));
}

} // namespace
} // namespace network::testing
