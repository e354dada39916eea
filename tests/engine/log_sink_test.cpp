/*
 * Checks that a LogSink hands emitted messages to its subscribers in subscription order, and that
 * this order holds when a callback itself emits, subscribes, unsubscribes or throws. The fixture's
 * tests share one sink and one vector that the recorders append to, so a single comparison shows
 * who received what and in which sequence. Echoing to stderr is off in the fixture and is tested
 * at the end on a sink of its own, with stderr captured.
 */
#include "engine/log_sink.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::LogSink;
using engine::LogType;

class LogSinkTest : public ::testing::Test {
protected:
    // Some tests emit Warning and Error messages, which would otherwise be echoed to stderr while
    // the tests run.
    void SetUp() override { m_sink.SetEcho(false); }

    // Subscribes a recorder that writes "<name>:<message>" into m_seen.
    int Record(const std::string& name) {
        return m_sink.Subscribe([this, name](const std::string& message, const std::string&, LogType) {
            m_seen.push_back(name + ":" + message);
        });
    }

    LogSink m_sink;
    std::vector<std::string> m_seen;
};

TEST_F(LogSinkTest, SubscribersReceiveInSubscriptionOrder) {
    Record("a");
    Record("b");
    std::string trace_seen;
    LogType type_seen = LogType::Log;
    m_sink.Subscribe([&](const std::string&, const std::string& trace, LogType type) {
        trace_seen = trace;
        type_seen = type;
    });
    m_sink.Emit("one", "at Battle.Update", LogType::Error);
    m_sink.Emit("two", "", LogType::Log);
    EXPECT_EQ(m_seen, (std::vector<std::string>{"a:one", "b:one", "a:two", "b:two"}));
    EXPECT_EQ(trace_seen, "");
    EXPECT_EQ(type_seen, LogType::Log);
}

TEST_F(LogSinkTest, UnsubscribedReceivesNothingMore) {
    // Without subscribers a plain message has no receiver, because the echo starts at Warning. The
    // answer therefore turns true with the first subscription and false again once both tokens are
    // gone.
    EXPECT_FALSE(m_sink.TakesPlainMessages());
    const int a = Record("a");
    const int b = Record("b");
    EXPECT_TRUE(m_sink.TakesPlainMessages());
    m_sink.Unsubscribe(a);
    // A token that was never handed out is ignored: b still receives "x" afterwards.
    m_sink.Unsubscribe(12345);
    m_sink.Emit("x", "", LogType::Log);
    EXPECT_EQ(m_seen, std::vector<std::string>{"b:x"});
    m_sink.Unsubscribe(b);
    EXPECT_FALSE(m_sink.TakesPlainMessages()) << "plain messages are never echoed";
}

TEST_F(LogSinkTest, EmitFromSubscriberIsQueuedBehindCurrentMessage) {
    int depth = 0;
    int max_depth = 0;
    m_sink.Subscribe([&](const std::string& message, const std::string&, LogType) {
        ++depth;
        max_depth = std::max(max_depth, depth);
        // Ends the chain of emits: "m" grows by one "+" per delivery until "m+++" has four
        // characters, so four messages pass through. Were Emit to deliver directly, depth would
        // climb to 4 here.
        if (message.size() < 4) {
            m_sink.Emit(message + "+", "", LogType::Warning);
        }
        --depth;
    });
    Record("r");
    m_sink.Emit("m", "", LogType::Log);
    EXPECT_EQ(m_seen, (std::vector<std::string>{"r:m", "r:m+", "r:m++", "r:m+++"}));
    EXPECT_EQ(max_depth, 1) << "no delivery inside another";
}

TEST_F(LogSinkTest, SubscriptionChangesDuringDeliveryTakeEffectSafely) {
    int late_token = 0;
    int b_token = 0;
    m_sink.Subscribe([&](const std::string& message, const std::string&, LogType) {
        m_seen.push_back("a:" + message);
        if (message == "first") {
            m_sink.Unsubscribe(b_token); // later in this delivery: skipped now
            late_token = Record("late"); // joins from the next message
        }
    });
    b_token = Record("b");
    // The next subscriber removes this one during "first", but c stands before it in the order and
    // has already been served. That is why "c:first" is expected and "c:second" is not.
    const int self_removing = m_sink.Subscribe(
        [&](const std::string& message, const std::string&, LogType) { m_seen.push_back("c:" + message); });
    m_sink.Subscribe([&](const std::string& message, const std::string&, LogType) {
        if (message == "first") {
            m_sink.Unsubscribe(self_removing);
        }
    });
    m_sink.Emit("first", "", LogType::Log);
    m_sink.Emit("second", "", LogType::Log);
    EXPECT_EQ(m_seen, (std::vector<std::string>{"a:first", "c:first", "a:second", "late:second"}));
    EXPECT_NE(late_token, 0);
}

TEST_F(LogSinkTest, ThrowingSubscriberDoesNotStopOthers) {
    m_sink.Subscribe([](const std::string&, const std::string&, LogType) { throw std::runtime_error("broken"); });
    // Subscribed behind the throwing callback, so it is reached only if the exception is caught
    // around that one callback and does not leave Emit.
    Record("after");
    m_sink.Emit("x", "", LogType::Log);
    m_sink.Emit("y", "", LogType::Log);
    EXPECT_EQ(m_seen, (std::vector<std::string>{"after:x", "after:y"}));
}

TEST(LogSinkEchoTest, WarningsAndWorseGoToStderrUnlessTurnedOff) {
    LogSink sink;
    ::testing::internal::CaptureStderr();
    sink.Emit("plain", "", LogType::Log);
    sink.Emit("careful", "", LogType::Warning);
    sink.Emit("broken", "at Shop.Buy", LogType::Exception);
    sink.SetEcho(false);
    sink.Emit("silenced", "", LogType::Error);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // A trace goes on a line of its own, and an empty one adds no blank line, as "careful" shows.
    EXPECT_EQ(err, "[Warning] careful\n[Exception] broken\nat Shop.Buy\n");
}

} // namespace
