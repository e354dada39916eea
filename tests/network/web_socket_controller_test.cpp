/*
 * Drives the socket controller against a fake socket factory. A test subscribes channels, plays
 * the server's side on the created sockets, runs engine frames, and reads the counters and lists
 * filled by the fixture's handlers. A pool can hold a current socket and a next one, which takes
 * over when it opens, and much of what is checked concerns that handover. Waiting is done by
 * running frames, so the five second reconnect delay costs no real time.
 */
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/fake_web_socket.h"
#include "network/socket_pool.h"
#include "network/web_socket_controller.h"

#include "main_container_scope.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace network {
namespace {

// Scheme, host, port and vhost agree with the settings passed in the fixture's constructor. The
// channel names follow the equals sign, separated by commas.
constexpr const char* BASE = "wss://127.0.0.1:9443/push/msub?id=";

// The controller and its pools on the fake socket, with the engine's frames driving the delivery and the waits.
class WebSocketControllerTest : public ::testing::Test {
protected:
    WebSocketControllerTest() {
        m_engine.Log().SetEcho(false);
        m_engine.SetClock(std::make_unique<engine::ManualClock>(1700000000000, 0));
        m_engine.Log().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) { m_logs.push_back(message); });
        WebSocketSettings setup;
        setup.host = "127.0.0.1";
        setup.port = 9443;
        setup.vhost = "push";
        // The factory is shared with the controller, so a test can reach each socket the
        // controller asks for and act as its server.
        m_controller = std::make_unique<WebSocketController>(UserSocketSettings{"wss", "127.0.0.1", 9443}, setup,
                                                             m_factory);
        m_subscriptions.Add(m_controller->OnConnect().Subscribe(
            [this](AbstractSocketController* const&) { ++m_connects; }));
        m_subscriptions.Add(m_controller->OnDisconnect().Subscribe(
            [this](const AbstractSocketController::Disconnected& event) { m_disconnects.push_back(event.Message); }));
        m_subscriptions.Add(m_controller->OnDataStringReceive().Subscribe(
            [this](const std::string& text) { m_messages.push_back(text); }));
    }
    // The handlers write to vectors declared after the controller, which are destroyed before it.
    // Disposing here, while all members still exist, keeps a late event from reaching a destroyed
    // vector.
    ~WebSocketControllerTest() override { m_subscriptions.Dispose(); }

    void Frames(int count = 1) { m_engine.RunFrames(count); }
    // Counts sixty frames to a second and adds one to get past the boundary: 5 seconds are 301
    // frames, 4.5 seconds are 271.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0) + 1); }
    std::string Url(std::size_t index) const { return m_factory->Created().at(index).url; }
    bool Logged(const std::string& text) const {
        for (const std::string& line : m_logs) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // Subscribes A, opens its socket.
    engine::FakeWebSocket& OpenWithA() {
        m_controller->Subscribe("A", "main");
        engine::FakeWebSocket& socket = *m_factory->Last();
        socket.ServerOpen();
        // The frame delivers the open event, so the caller starts with a connected pool and one
        // counted connect.
        Frames();
        return socket;
    }

    // Declared first because the container scope is built from it, and so destroyed last.
    engine::Engine m_engine;
    testing::MainContainerScope m_main{m_engine};
    std::shared_ptr<engine::FakeWebSocketFactory> m_factory = std::make_shared<engine::FakeWebSocketFactory>();
    std::unique_ptr<WebSocketController> m_controller;
    engine::CompositeDisposable m_subscriptions;
    int m_connects = 0;
    std::vector<std::string> m_disconnects;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_logs;
};

TEST_F(WebSocketControllerTest, ASecondChannelOpensASocketForBothAndClosesTheFirstOnceItIsOpen) {
    engine::FakeWebSocket& first = OpenWithA();
    EXPECT_EQ(Url(0), std::string(BASE) + "A");
    EXPECT_EQ(m_connects, 1);

    m_controller->Subscribe("B", "main");
    ASSERT_EQ(m_factory->Count(), 2u);
    // The new socket lists both channels, so the first can be closed later without losing A.
    EXPECT_EQ(Url(1), std::string(BASE) + "A,B");
    // The old socket delivers until the new one is open.
    first.ServerMessage("{\"old\":1}");
    Frames();
    EXPECT_EQ(m_messages, std::vector<std::string>{"{\"old\":1}"});
    EXPECT_TRUE(first.CloseCalls().empty());

    engine::FakeWebSocket& second = *m_factory->Last();
    second.ServerOpen();
    Frames();
    // The first socket is asked to close only now, after the second has opened. Closing it earlier
    // would leave a gap in which messages are lost.
    EXPECT_EQ(first.CloseCalls(), std::vector<uint16_t>{engine::CLOSE_NORMAL});
    first.ServerClose(engine::CLOSE_NORMAL);
    Frames();
    // Six seconds outlast the five second reconnect wait. If the replaced socket's close counted
    // as a broken connection, a third socket would exist by now.
    Seconds(6);
    EXPECT_TRUE(m_disconnects.empty());
    EXPECT_EQ(m_factory->Count(), 2u) << "the first socket's close is ignored";
    EXPECT_EQ(m_connects, 1) << "the pool was connected already";
    EXPECT_EQ(m_controller->Pool("main")->CurrentSocketId(), second.InstanceId());
}

TEST_F(WebSocketControllerTest, ChannelsAlreadyListedOpenNothing) {
    OpenWithA();
    m_controller->Subscribe("A", "main");
    // The overload that takes a list must find the channel already present, just as the single
    // name does.
    m_controller->Subscribe(std::vector<std::string>{"A"}, "main");
    EXPECT_EQ(m_factory->Count(), 1u);
    EXPECT_TRUE(m_controller->IsConnectedToChannel("A", "main"));
    // The lookup is per pool: the same channel name under a pool that was not subscribed gives
    // false.
    EXPECT_FALSE(m_controller->IsConnectedToChannel("A", "other"));
}

TEST_F(WebSocketControllerTest, RemovingTheLastChannelClosesBothSocketsAndKeepsTheState) {
    engine::FakeWebSocket& first = OpenWithA();
    m_controller->Subscribe("B", "main");
    engine::FakeWebSocket& next = *m_factory->Last();
    // The socket for A and B has not opened yet, so the pool holds a current and a pending socket
    // at this moment, and both have to be closed.
    m_controller->Unsubscribe(std::vector<std::string>{"A", "B"}, "main");
    EXPECT_EQ(first.CloseCalls(), std::vector<uint16_t>{engine::CLOSE_NORMAL});
    EXPECT_EQ(next.CloseCalls(), std::vector<uint16_t>{engine::CLOSE_NORMAL});
    EXPECT_TRUE(Logged("[WebSocketPool] WebSocket pool main closed"));
    // Closing on request raises no disconnect event and leaves the state as it was, so Connected
    // here does not mean that a socket is open.
    EXPECT_EQ(m_controller->Pool("main")->CurrentState(), SocketPool::State::Connected);
    EXPECT_TRUE(m_disconnects.empty());
    // A pool name that has no pool changes nothing.
    m_controller->Unsubscribe("A", "nowhere");
    // Neither the unsubscribe nor this lookup creates a pool for an unknown name.
    EXPECT_EQ(m_controller->Pool("nowhere"), nullptr);
}

TEST_F(WebSocketControllerTest, AMessageBeforeTheOpenIsDropped) {
    m_controller->Subscribe("A", "main");
    engine::FakeWebSocket& socket = *m_factory->Last();
    // No frame runs between the three server events, so their order alone decides: the text sent
    // before the open is logged and dropped, the one after it is delivered.
    socket.ServerMessage("{\"early\":1}");
    socket.ServerOpen();
    socket.ServerMessage("{\"late\":1}");
    Frames();
    EXPECT_EQ(m_messages, std::vector<std::string>{"{\"late\":1}"});
    EXPECT_TRUE(Logged("Ignore message {\"early\":1} from ID = " + std::to_string(socket.InstanceId())));
}

TEST_F(WebSocketControllerTest, ReconnectsAfterFiveSecondsOnlyForABrokenConnectionOrAnErrorBefore) {
    struct Case {
        uint16_t code;
        bool error_before;
        bool reconnects;
    };
    // An abnormal close leads to a reconnect with or without an earlier error. A going-away close
    // does so only when the socket reported an error first.
    const Case cases[] = {
        {engine::CLOSE_ABNORMAL, false, true},
        {engine::CLOSE_GOING_AWAY, false, false},
        {engine::CLOSE_GOING_AWAY, true, true},
        {engine::CLOSE_ABNORMAL, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " error before " << c.error_before);
        // Code and error flag go into both the channel and the pool name, so each case gets a
        // fresh pool and does not meet the state of the one before.
        m_controller->Subscribe("c" + std::to_string(c.code) + (c.error_before ? "e" : ""), "p" + std::to_string(c.code) + (c.error_before ? "e" : ""));
        engine::FakeWebSocket& socket = *m_factory->Last();
        socket.ServerOpen();
        Frames();
        // Sockets and disconnects of earlier cases stay in the shared lists, so each case compares
        // with its own starting counts.
        const std::size_t made = m_factory->Count();
        const std::size_t disconnects = m_disconnects.size();
        if (c.error_before) {
            socket.ServerError("boom");
        }
        socket.ServerClose(c.code);
        Frames();
        ASSERT_EQ(m_disconnects.size(), disconnects + 1);
        EXPECT_EQ(m_disconnects.back(), "CheckConnection");
        // One frame has passed since the close, and 271 more make 272, short of the 300 in five
        // seconds. The 61 frames of the next wait bring it to 333, past the delay.
        Seconds(4.5);
        EXPECT_EQ(m_factory->Count(), made);
        Seconds(1);
        EXPECT_EQ(m_factory->Count(), made + (c.reconnects ? 1 : 0));
        if (c.reconnects) {
            EXPECT_EQ(m_factory->Last()->Url(), socket.Url());
        }
    }
}

TEST_F(WebSocketControllerTest, RetriesEveryFiveSecondsWhileUnreachableWithOneDisconnect) {
    OpenWithA().ServerClose(engine::CLOSE_ABNORMAL);
    Frames();
    for (int attempt = 0; attempt < 3; ++attempt) {
        Seconds(5);
        engine::FakeWebSocket& retry = *m_factory->Last();
        retry.ServerError("connect: Connection refused");
        retry.ServerClose(engine::CLOSE_ABNORMAL);
        Frames();
    }
    // The first socket and three retries make four. The failed retries add no further disconnect
    // event, because the pool had already reported the loss.
    EXPECT_EQ(m_factory->Count(), 4u);
    EXPECT_EQ(m_disconnects, std::vector<std::string>{"CheckConnection"});
    Seconds(5);
    m_factory->Last()->ServerOpen();
    Frames();
    EXPECT_EQ(m_connects, 2) << "connected again once the server is back";
}

TEST_F(WebSocketControllerTest, FocusChangesReplaceTheSocketsWithoutEvents) {
    engine::FakeWebSocket& first = OpenWithA();
    m_controller->OnApplicationUnFocus();
    EXPECT_EQ(first.CloseCalls(), std::vector<uint16_t>{engine::CLOSE_NORMAL});
    // Returning to focus opens a new socket, yet the connect count stays at 1 and no disconnect is
    // seen, so listeners notice nothing of the swap.
    m_controller->OnApplicationFocus();
    ASSERT_EQ(m_factory->Count(), 2u);
    m_factory->Last()->ServerOpen();
    Frames();
    EXPECT_EQ(m_connects, 1);
    EXPECT_TRUE(m_disconnects.empty());
}

TEST_F(WebSocketControllerTest, TwoPoolsEachRaiseOnConnect) {
    m_controller->Subscribe("A", "one");
    m_factory->Last()->ServerOpen();
    m_controller->Subscribe("B", "two");
    m_factory->Last()->ServerOpen();
    // One frame delivers both opens. Each pool reports its own connect, hence 2, and the second
    // address lists only B because pools do not share channels.
    Frames();
    EXPECT_EQ(m_connects, 2);
    EXPECT_EQ(Url(1), std::string(BASE) + "B");
}

TEST_F(WebSocketControllerTest, NothingReachesThePoolsAfterDisconnect) {
    OpenWithA().ServerClose(engine::CLOSE_ABNORMAL);
    Frames();
    // The abnormal close has started the reconnect wait, so this disconnect arrives in the middle
    // of it.
    m_controller->Disconnect();
    EXPECT_EQ(m_disconnects.back(), "[WebSocketController] End Connection");
    const std::size_t made = m_factory->Count();
    Seconds(6);
    EXPECT_EQ(m_factory->Count(), made) << "the reconnect wait ended with the pool";
    m_controller.reset();
    // Frames go on after the controller is destroyed. A wait still registered with the engine
    // would call into a dead object here.
    Seconds(6);
}

TEST_F(WebSocketControllerTest, ASocketThatCannotBeMadeLeavesThePoolWaiting) {
    m_factory->FailNextCreate("no such host");
    m_controller->Subscribe("A", "main");
    // An id of 0 means that there is no next socket. The failed creation is logged and the pool
    // stays, so the following subscribe can try again and get a real id.
    EXPECT_EQ(m_controller->Pool("main")->NextSocketId(), 0);
    EXPECT_TRUE(Logged("no such host"));
    m_controller->Subscribe("B", "main");
    EXPECT_NE(m_controller->Pool("main")->NextSocketId(), 0);
}

} // namespace
} // namespace network
