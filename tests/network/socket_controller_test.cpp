/*
 * Tests the reader that cuts RESP bytes into payloads, and the socket controller built on it. Most
 * controller tests use a scripted connection: the test sets what arrives, what fails and whether
 * the peer has closed, runs engine frames, then inspects what was written and which events were
 * raised. Time there passes only through frames, so waits of a minute cost little and are
 * repeatable. The last two tests use real loopback sockets, where frames must be run until the
 * other side has answered. Nothing happens in the controller between frames except what a call
 * does directly.
 */
#include "engine/clock.h"
#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/fake_tcp_connection.h"
#include "network/resp_frame_reader.h"
#include "network/socket_controller.h"
#include "resp_test_server.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include "main_container_scope.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace network {
namespace {

// Feeds the bytes in one call and returns the payloads that call completed. The reader keeps an
// unfinished frame between calls, which lets a test split its input anywhere.
std::vector<std::string> Payloads(RespFrameReader& reader, const std::string& bytes,
                                  RespFrameReader::Result* result = nullptr) {
    std::vector<std::string> payloads;
    const RespFrameReader::Result r = reader.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                                  [&](std::string&& payload) { payloads.push_back(payload); });
    if (result != nullptr) {
        *result = r;
    }
    return payloads;
}

TEST(RespFrameReaderTest, TakesTheBulkStringsAndSkipsTheRest) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> payloads;
    };
    // The length alone decides where a payload ends. In the second row "$\r\n$\r\n" is 6 bytes of
    // content, although it looks like two more headers. Array headers, integers, simple strings
    // and errors give no payload, nor do a length of 0 or the null string "$-1".
    const Case cases[] = {
        {"a published message", "*3\r\n$7\r\nmessage\r\n$9\r\nch:1:user\r\n$8\r\n{\"a\":1}\n\r\n",
         {"message", "ch:1:user", "{\"a\":1}\n"}},
        {"dollar, CR and LF inside a payload", "$6\r\n$\r\n$\r\n\r\n", {std::string("$\r\n$\r\n", 6)}},
        {"length 0 delivers nothing", "$0\r\n\r\n$2\r\nok\r\n", {"ok"}},
        {"a subscribe confirmation", "*3\r\n$9\r\nsubscribe\r\n$4\r\nch:1\r\n:1\r\n", {"subscribe", "ch:1"}},
        {"the null bulk string", "$-1\r\n$4\r\npong\r\n", {"pong"}},
        {"integers and simple strings", ":12\r\n+OK\r\n-ERR x\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RespFrameReader whole;
        EXPECT_EQ(Payloads(whole, c.bytes), c.payloads);
        // Byte by byte gives the same.
        RespFrameReader split;
        std::vector<std::string> got;
        // One byte per call puts a break at every possible place, including between CR and LF and
        // inside a length.
        for (const char byte : c.bytes) {
            for (std::string& payload : Payloads(split, std::string(1, byte))) {
                got.push_back(std::move(payload));
            }
        }
        EXPECT_EQ(got, c.payloads);
        // After complete frames the reader must hold no half-read one, or the next frame would be
        // misread.
        EXPECT_TRUE(split.Idle());
    }
}

TEST(RespFrameReaderTest, RefusesLengthsThePeerMayNotChoose) {
    // -1 is the one negative length with a meaning, so -2 is refused. 4194305 is one byte over the
    // limit of 4 MiB (4 * 1024 * 1024 = 4194304).
    const std::string cases[] = {"$-2\r\n", "$12a\r\n", "$\r\n", "$123456789\r\n", "$1234567890123",
                                 "$4194305\r\n", "$ 5\r\n"};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        RespFrameReader reader;
        // Starts with the opposite of the expected result, so a value that is never written fails
        // the test.
        RespFrameReader::Result result = RespFrameReader::Result::Ok;
        // The valid frame behind the bad header must not be delivered: without a usable length the
        // reader cannot know where the next frame begins.
        EXPECT_TRUE(Payloads(reader, bytes + "$2\r\nok\r\n", &result).empty());
        EXPECT_EQ(result, RespFrameReader::Result::BadLength);
        EXPECT_FALSE(reader.Error().empty());
    }
    RespFrameReader reader;
    RespFrameReader::Result result = RespFrameReader::Result::BadLength;
    // Only the header is fed, so there is no payload yet; the point is that the length is
    // accepted.
    EXPECT_EQ(Payloads(reader, "$4194304\r\n", &result), std::vector<std::string>{});
    EXPECT_EQ(result, RespFrameReader::Result::Ok) << "4 MiB is still taken";
}

// The TCP channel on the scripted connection; the game clock's whole seconds follow the engine's unscaled time.
class SocketControllerTest : public ::testing::Test {
protected:
    static constexpr int64_t START = 1700000000;

    SocketControllerTest() {
        m_engine.Log().SetEcho(false);
        // The manual clock takes milliseconds, while START and Now() are in seconds.
        m_engine.SetClock(std::make_unique<engine::ManualClock>(START * 1000, 0));
        m_engine.Log().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) { m_logs.push_back(message); });
    }
    // The handlers write to members declared after m_subscriptions, which are destroyed before it.
    // Disposing here ends the handlers while those members still exist.
    ~SocketControllerTest() override { m_subscriptions.Dispose(); }

    // Builds a controller whose events are recorded in the fixture's fields. Controllers made in
    // the same test share these fields, so a test with several of them clears the fields in
    // between.
    std::unique_ptr<SocketController> Make(int32_t ping_interval = 60) {
        auto controller = std::make_unique<SocketController>(
            UserSocketSettings{"db1", "127.0.0.1", 6379}, m_factory, [this] { return Now(); }, ping_interval);
        m_subscriptions.Add(controller->OnConnect().Subscribe(
            [this](AbstractSocketController* const&) { ++m_connects; }));
        m_subscriptions.Add(controller->OnDisconnect().Subscribe(
            [this](const AbstractSocketController::Disconnected& event) { m_disconnects.push_back(event.Message); }));
        m_subscriptions.Add(controller->OnDataBytesReceive().Subscribe(
            [this](const std::string& bytes) { m_payloads.push_back(bytes); }));
        return controller;
    }
    // Rounded down to whole seconds, so "more than 60 s later" first holds when the count reaches
    // 61.
    int64_t Now() const { return START + static_cast<int64_t>(std::floor(m_engine.Time().unscaled_time)); }
    void Frames(int count = 1) { m_engine.RunFrames(count); }
    // Counts on 60 frames per second and rounds up: 0.5 s is 30 frames, 14.5 s is 870.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0))); }
    engine::FakeTcpConnection::Script& Script(std::size_t index) { return *m_factory->scripts.at(index); }
    // The script of the newest connection; after a reconnect this is no longer the one the test
    // began with.
    engine::FakeTcpConnection::Script& LastScript() { return *m_factory->scripts.back(); }
    std::vector<std::string> Written(std::size_t index) { return Script(index).written; }
    // Connected with A subscribed, the pump running.
    std::unique_ptr<SocketController> Subscribed() {
        std::unique_ptr<SocketController> controller = Make();
        controller->Subscribe("A", "main");
        // Connecting and sending the command take place on different frames, and three are enough
        // for both.
        Frames(3);
        return controller;
    }

    // Declared first because the container scope below is built on it and must be destroyed before
    // it.
    engine::Engine m_engine;
    testing::MainContainerScope m_main{m_engine};
    // Shared with the controllers. It gains one script per connection made, so the number of
    // scripts tells how often a controller has connected.
    std::shared_ptr<engine::FakeTcpConnectionFactory> m_factory = std::make_shared<engine::FakeTcpConnectionFactory>();
    engine::CompositeDisposable m_subscriptions;
    int m_connects = 0;
    std::vector<std::string> m_disconnects;
    std::vector<std::string> m_payloads;
    std::vector<std::string> m_logs;
};

TEST_F(SocketControllerTest, SubscribeConnectsThenSendsTheCommandAFrameLater) {
    std::unique_ptr<SocketController> controller = Make();
    controller->Subscribe("A", "main");
    // The repeated call sends its command again, but the pair is listed once and no second
    // connection is opened.
    controller->Subscribe("A", "main");
    Frames(3);
    ASSERT_EQ(m_factory->scripts.size(), 1u);
    EXPECT_EQ(Script(0).host, "127.0.0.1");
    EXPECT_EQ(Script(0).port, 6379);
    EXPECT_EQ(Written(0), (std::vector<std::string>{"subscribe A\r\n", "subscribe A\r\n"}));
    EXPECT_EQ(controller->Channels().size(), 1u);
    EXPECT_TRUE(controller->IsConnectedToChannel("A", "main"));
    // A channel is listed together with its second argument, and both have to match.
    EXPECT_FALSE(controller->IsConnectedToChannel("A", "other"));
    EXPECT_EQ(m_connects, 1);
    EXPECT_TRUE(controller->PumpRunning());
}

TEST_F(SocketControllerTest, TwoConnectsWhilePendingMakeOneConnection) {
    // Keeps the connection pending until the test sets its status, which leaves room for a second
    // Connect in between.
    m_factory->connect_at_once = false;
    std::unique_ptr<SocketController> controller = Make();
    engine::Promise<void> first = controller->Connect();
    engine::Promise<void> second = controller->Connect();
    Frames(2);
    EXPECT_EQ(m_factory->scripts.size(), 1u);
    EXPECT_TRUE(first.IsPending());
    LastScript().status = engine::TcpConnection::ConnectStatus::Connected;
    Frames();
    EXPECT_FALSE(first.IsPending());
    // The second caller gets a promise that settles with the same connection, and the connect
    // event is raised once for both.
    EXPECT_FALSE(second.IsPending());
    EXPECT_EQ(m_connects, 1);
}

TEST_F(SocketControllerTest, AConnectPendingForFifteenSecondsFails) {
    m_factory->connect_at_once = false;
    std::unique_ptr<SocketController> controller = Make();
    controller->Subscribe("A", "main");
    // Just short of the 15 s limit; the next second brings the total to 15.5 s and passes it.
    Seconds(14.5);
    EXPECT_TRUE(m_disconnects.empty());
    Seconds(1);
    EXPECT_EQ(m_disconnects, std::vector<std::string>{"OnFail"});
    EXPECT_TRUE(LastScript().closed);
    // A failed connect also empties the channel list, unlike a lost connection, which keeps it for
    // resubscribing.
    EXPECT_TRUE(controller->Channels().empty());
    EXPECT_EQ(m_factory->scripts.size(), 1u) << "a failed connect schedules no retry";
}

TEST_F(SocketControllerTest, PayloadsArriveAtThePumpAndPongEndsTheWait) {
    std::unique_ptr<SocketController> controller = Subscribed();
    // The trailing ":1" is an integer, so this confirmation gives two payloads and not three.
    LastScript().incoming = "*3\r\n$9\r\nsubscribe\r\n$1\r\nA\r\n:1\r\n";
    Seconds(0.6);
    EXPECT_EQ(m_payloads, (std::vector<std::string>{"subscribe", "A"}));
    // Nothing arrives: the first ping goes at the first tick past 60 s after the last data.
    const int64_t last = controller->LastPingTime();
    while (Now() <= last + 60) {
        Seconds(0.5);
        // The ping may not come early: if the last thing written is already "ping\n", more than 60
        // s must have passed since the last data.
        ASSERT_TRUE(Written(0).back() != "ping\n" || Now() > last + 60);
    }
    Seconds(0.5);
    // The ping ends in a bare "\n", whereas the subscribe commands end in "\r\n".
    EXPECT_EQ(Written(0).back(), "ping\n");
    EXPECT_TRUE(controller->WaitingForPong());
    LastScript().incoming = "$4\r\npong\r\n";
    Seconds(0.5);
    EXPECT_FALSE(controller->WaitingForPong());
    EXPECT_EQ(m_payloads.back(), "pong") << "the pong is raised like any payload";
}

TEST_F(SocketControllerTest, AnUnansweredPingReconnectsAtOnceAndResubscribes) {
    std::unique_ptr<SocketController> controller = Subscribed();
    // 61 s without data is enough for the first ping, whose time then starts the wait for the
    // pong.
    Seconds(61);
    ASSERT_EQ(Written(0).back(), "ping\n");
    const int64_t pinged = controller->LastPingTime();
    while (Now() <= pinged + 60) {
        Seconds(0.5);
        // No disconnect may be raised while the pong is still within its 60 s.
        ASSERT_TRUE(m_disconnects.empty() || Now() > pinged + 60);
    }
    Seconds(0.5);
    EXPECT_EQ(m_disconnects, std::vector<std::string>{"On waitingForPong"});
    // Two frames are enough, so this path does not go through the five-second wait that follows a
    // lost connection.
    Frames(2);
    ASSERT_EQ(m_factory->scripts.size(), 2u);
    EXPECT_TRUE(Script(0).closed);
    // The test subscribed only on the first connection; this command comes from the channel list
    // the controller kept.
    EXPECT_EQ(Written(1), std::vector<std::string>{"subscribe A\r\n"});
}

TEST_F(SocketControllerTest, ANegativeIntervalTurnsPingsOffButNotTheConnectionTest) {
    std::unique_ptr<SocketController> controller = Make(-1);
    EXPECT_FALSE(controller->PingOn());
    controller->Subscribe("A", "main");
    // More than three ping intervals of the default 60 s, yet the subscribe command stays the only
    // thing written.
    Seconds(200);
    EXPECT_EQ(Written(0), std::vector<std::string>{"subscribe A\r\n"});
    // With pings off, a closed peer is still noticed, because the connection test does not depend
    // on them.
    LastScript().peer_closed = true;
    Seconds(0.5);
    EXPECT_EQ(m_disconnects, std::vector<std::string>{"!IsConnected"});
}

TEST_F(SocketControllerTest, ALostConnectionReconnectsAfterFiveSeconds) {
    std::unique_ptr<SocketController> controller = Subscribed();
    LastScript().peer_closed = true;
    Seconds(0.5);
    EXPECT_EQ(m_disconnects, std::vector<std::string>{"!IsConnected"});
    EXPECT_FALSE(controller->PumpRunning());
    // Together with the half second above this makes 5 s since the close, but the wait only starts
    // once the loss is noticed, so there is still one connection. The next second takes it past
    // the limit.
    Seconds(4.5);
    EXPECT_EQ(m_factory->scripts.size(), 1u);
    Seconds(1);
    ASSERT_EQ(m_factory->scripts.size(), 2u);
    EXPECT_EQ(Written(1), std::vector<std::string>{"subscribe A\r\n"});
    EXPECT_EQ(m_connects, 2);
}

TEST_F(SocketControllerTest, ALengthThePeerMayNotChooseDropsTheClient) {
    for (const std::string bytes : {"$-5\r\n", "$x\r\n", "$999999999\r\n", "$5000000\r\n"}) {
        SCOPED_TRACE(bytes);
        m_disconnects.clear();
        std::unique_ptr<SocketController> controller = Subscribed();
        // The factory is shared by all rounds of the loop, so the checks below count from here:
        // this round's connection is made - 1 and the reconnect adds one.
        const std::size_t made = m_factory->scripts.size();
        LastScript().incoming = bytes + "$2\r\nok\r\n";
        m_payloads.clear();
        Seconds(0.5);
        // The good frame sent in the same bytes is dropped along with the connection.
        EXPECT_TRUE(m_payloads.empty());
        // A refused length is reported with the same message as a connection lost to the peer and
        // leads to the same five-second wait.
        EXPECT_EQ(m_disconnects, std::vector<std::string>{"!IsConnected"});
        EXPECT_TRUE(Script(made - 1).closed);
        // Leaves half a second beyond the wait for the new connection to be made.
        Seconds(5.5);
        EXPECT_EQ(m_factory->scripts.size(), made + 1) << "reconnected after 5 s";
        controller->Dispose();
    }
}

TEST_F(SocketControllerTest, ASendErrorReconnectsOnceAndSendsOnce) {
    std::unique_ptr<SocketController> controller = Subscribed();
    // Applies to the first connection only. Several failures are armed so that retrying on the
    // same connection would fail again; the new connection has a script of its own.
    Script(0).failing_writes = 5;
    controller->Send("x\r\n");
    // Raised inside Send itself, before any frame has run.
    EXPECT_EQ(m_disconnects, std::vector<std::string>{"On send socket"});
    EXPECT_TRUE(Script(0).closed);
    Frames(3);
    ASSERT_EQ(m_factory->scripts.size(), 2u) << "one new connection, no recursion";
    // The message once, and the listed channel again.
    const std::vector<std::string> written = Written(1);
    // The message that failed is carried over to the new connection. The order of the two writes
    // is left open, but each may appear only once.
    EXPECT_EQ(std::count(written.begin(), written.end(), "x\r\n"), 1);
    EXPECT_EQ(std::count(written.begin(), written.end(), "subscribe A\r\n"), 1);
    EXPECT_TRUE(controller->PumpRunning());
}

TEST_F(SocketControllerTest, UnsubscribeSendsOnlyForListedPairs) {
    std::unique_ptr<SocketController> controller = Subscribed();
    // Neither pair is listed: the first has the wrong channel, the second the right channel with
    // another second argument. The write count therefore stays at the one subscribe.
    controller->Unsubscribe("B", "main");
    controller->Unsubscribe("A", "other");
    EXPECT_EQ(Written(0).size(), 1u);
    controller->Unsubscribe("A", "main");
    EXPECT_EQ(Written(0).back(), "unsubscribe A\r\n");
    EXPECT_TRUE(controller->Channels().empty());
}

TEST_F(SocketControllerTest, DisconnectUnsubscribesEverythingButKeepsTheListOfADeadClient) {
    std::unique_ptr<SocketController> controller = Subscribed();
    controller->Disconnect();
    EXPECT_EQ(Written(0).back(), "unsubscribe A\r\n");
    EXPECT_EQ(m_disconnects, std::vector<std::string>{"End Connection"});
    EXPECT_TRUE(controller->Channels().empty());

    std::unique_ptr<SocketController> dead = Subscribed();
    // Marks the connection as closed behind the controller's back. Disconnect then has nothing to
    // end: it raises no event and leaves the channel list as it was.
    LastScript().closed = true;
    m_disconnects.clear();
    dead->Disconnect();
    EXPECT_TRUE(m_disconnects.empty());
    EXPECT_EQ(dead->Channels().size(), 1u);
}

TEST_F(SocketControllerTest, DisposeEndsTheReconnectWait) {
    std::unique_ptr<SocketController> controller = Subscribed();
    // Starts the five-second wait for a reconnect, which must not outlive the controller.
    LastScript().peer_closed = true;
    Seconds(0.5);
    controller->Dispose();
    controller.reset();
    // Longer than the wait, so a reconnect left scheduled would show up as a second script.
    Seconds(6);
    EXPECT_EQ(m_factory->scripts.size(), 1u);
}

// Runs frames until the condition holds, for at most a few wall seconds of real loopback I/O.
template <class Condition> bool FramesUntil(engine::Engine& engine, Condition condition) {
    // Measured on the wall clock, since engine time runs ahead of it here. The condition is tested
    // before the deadline, so one that already holds returns true without running a frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        engine.RunFrames(1);
        // Gives the server's thread a chance to run between frames.
        std::this_thread::yield();
    }
    return true;
}

TEST(SocketControllerLoopbackTest, SubscribesReceivesAndReconnectsOverRealTcp) {
    engine::Engine engine;
    engine.Log().SetEcho(false);
    testing::MainContainerScope main(engine);
    testing::RespTestServer server;
    ASSERT_NE(server.Port(), 0);
    // Frames run as fast as the loopback I/O lets them, so on a loaded machine a minute of engine time can pass
    // before the server's answer arrives: pings (covered with the fake connection above) are off here, lest a ping
    // and its answer or a missed pong's reconnect come between the payloads checked.
    SocketController controller(UserSocketSettings{"db1", "127.0.0.1", server.Port()},
                                std::shared_ptr(engine::MakeTcpConnectionFactory()),
                                [&engine] { return static_cast<int64_t>(engine.Time().unscaled_time); }, -1);
    std::vector<std::string> payloads;
    std::vector<std::string> disconnects;
    engine::CompositeDisposable subscriptions;
    subscriptions.Add(controller.OnDataBytesReceive().Subscribe([&](const std::string& p) { payloads.push_back(p); }));
    subscriptions.Add(controller.OnDisconnect().Subscribe(
        [&](const AbstractSocketController::Disconnected& event) { disconnects.push_back(event.Message); }));

    controller.Subscribe("ch:7:user", "main");
    // The confirmation's two payloads prove that the server has listed the channel. Publishing
    // before that could lose the message.
    ASSERT_TRUE(FramesUntil(engine, [&] { return payloads.size() >= 2; }));
    EXPECT_EQ(payloads, (std::vector<std::string>{"subscribe", "ch:7:user"}));
    server.Publish("ch:7:user", "{\"n\":1}");
    // A published message adds three payloads, "message", the channel and the text, so the total
    // is 2 + 3 = 5 and the text is at index 4.
    ASSERT_TRUE(FramesUntil(engine, [&] { return payloads.size() >= 5; }));
    EXPECT_EQ(payloads[4], "{\"n\":1}");

    server.DropAll();
    ASSERT_TRUE(FramesUntil(engine, [&] { return !disconnects.empty(); }));
    EXPECT_EQ(disconnects.front(), "!IsConnected");
    // The second confirmation brings the count from 5 to 7. Waiting for it as well as for the
    // accept makes sure the server has recorded the repeated command.
    ASSERT_TRUE(FramesUntil(engine, [&] { return server.Accepted() == 2 && payloads.size() >= 7; }));
    const std::vector<std::string> commands = server.Commands();
    // The test subscribed once; the second command was sent by the controller after reconnecting.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "subscribe ch:7:user"), 2);
    // The handlers hold references to the local lists, which are destroyed before the controller,
    // so they are detached first.
    subscriptions.Dispose();
    controller.Dispose();
}

TEST(SocketControllerLoopbackTest, AConnectToAClosedPortFails) {
    engine::Engine engine;
    engine.Log().SetEcho(false);
    int port = 0;
    {
        // The server lives only for this block. Its port was free to bind a moment ago and has no
        // listener once the block ends, so the connect is refused.
        testing::RespTestServer gone;
        port = gone.Port();
    }
    SocketController controller(UserSocketSettings{"db1", "127.0.0.1", port},
                                std::shared_ptr(engine::MakeTcpConnectionFactory()),
                                [&engine] { return static_cast<int64_t>(engine.Time().unscaled_time); });
    std::vector<std::string> disconnects;
    engine::Disposable subscription = controller.OnDisconnect().Subscribe(
        [&](const AbstractSocketController::Disconnected& event) { disconnects.push_back(event.Message); });
    engine::Promise<void> connecting = controller.Connect();
    // The promise stops pending on failure too, so this wait ends without a connection.
    ASSERT_TRUE(FramesUntil(engine, [&] { return !connecting.IsPending(); }));
    // A refused connect is reported with the same message as one that times out.
    EXPECT_EQ(disconnects, std::vector<std::string>{"OnFail"});
    subscription.Dispose();
}

} // namespace
} // namespace network
