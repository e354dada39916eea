/*
 * Feeds user records with a "channels" section through the context's updater and checks which
 * connections the push service then opens on a fake web socket factory. Nothing touches the
 * network: the expected results are the URLs the factory was asked for, the log lines and the
 * player's own fields. Data also runs the other way, when a test makes the fake server send text
 * and the player changes as if an answer had come. The service opens connections only after it is
 * initialised with a host and a port, so most tests begin with that step.
 */
#include "engine/fake_web_socket.h"
#include "network/web_socket_controller.h"
#include "player/push_service.h"
#include "player/user_socket_channels.h"
#include "player/user_sockets.h"
#include "player_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace player_test {
namespace {

// Built from the values Init() passes: host, port, then vhost as the first path part. The channel
// names follow "id=", joined by commas.
constexpr const char* BASE = "wss://127.0.0.1:9443/push/msub?id=";

// The current player's push channels on the fake web socket, through the real service and answer application.
class UserSocketsTest : public PlayerFixture {
protected:
    // The service is registered in the context before the player is made current, so the player's
    // records find it from the first one on.
    UserSocketsTest() {
        context.SetPushService(&service);
        context.SetPushSubscriptions(&service);
        MakeCurrent().RegisterData().ChangeUid("100001", "key");
    }
    // The player is freed while the context still points at the service. The pointers are cleared
    // after that, because the service is a member and is destroyed as soon as this body ends.
    ~UserSocketsTest() override {
        if (current) {
            current->Free(true);
        }
        context.SetPushSubscriptions(nullptr);
        context.SetPushService(nullptr);
    }

    // Left to each test instead of the constructor, so that a test can apply channels to a service
    // without settings or pass settings of its own.
    void Init() {
        network::WebSocketSettings settings;
        settings.host = "127.0.0.1";
        settings.port = 9443;
        settings.vhost = "push";
        service.Init(settings);
    }
    // A player record with these "channels" entries, applied as an answer.
    void Apply(const std::string& channels, const std::string& info = R"({"uid":"100001"})") {
        context.Updater().Update(Answer(R"({"user":{"info":)" + info + R"(,"channels":{)" + channels + "}}}"));
    }
    // Only the name is escaped as JSON; key and pool are pasted in as they are, so they must be
    // plain text. The "db" is fixed, and a test that needs another one writes its record by hand.
    static std::string Channel(const std::string& key, const std::string& name, const std::string& pool = "main") {
        return "\"" + key + "\":{\"name\":" + engine::json::Dump(engine::json::Json(name)) + ",\"db\":\"wss\",\"pool\":\"" +
               pool + "\"}";
    }
    // Tests compare the whole list, so an extra connection or a different order fails as well as a
    // wrong URL.
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& record : factory->Created()) {
            urls.push_back(record.url);
        }
        return urls;
    }
    // Needs an open subscription, since at(0) throws on an empty list. The text goes to the socket
    // created last, which is opened only if it is still connecting, so a test may push several
    // times. The frame at the end lets the engine deliver the message before the caller checks its
    // effect.
    void Push(const std::string& text) {
        auto* controller = dynamic_cast<network::WebSocketController*>(current->Sockets()->Sockets().at(0).get());
        ASSERT_NE(controller, nullptr);
        engine::FakeWebSocket* socket = factory->Last();
        if (socket->State() == engine::WebSocketState::Connecting) {
            socket->ServerOpen();
        }
        socket->ServerMessage(text);
        engine.RunFrames(1);
    }

    // Declared before the service, which is constructed from it. Both share ownership, so tests
    // can look at the sockets the service asked for.
    std::shared_ptr<engine::FakeWebSocketFactory> factory = std::make_shared<engine::FakeWebSocketFactory>();
    player::PushService service{context, player::PushTransports{factory, nullptr}};
};

// The first record is stored by the player without opening anything. The same channel applied
// again after Init() still counts as new, because it was not subscribed the first time.
TEST_F(UserSocketsTest, ChannelsBeforeInitAreSubscribedWithTheNextRecordAfterIt) {
    Apply(Channel("user", "ch:100001:user"));
    EXPECT_EQ(current->SocketChannels()->All().size(), 1u);
    EXPECT_TRUE(current->Sockets()->Sockets().empty());
    Init();
    Apply(Channel("user", "ch:100001:user"));
    EXPECT_EQ(Urls(), std::vector<std::string>{std::string(BASE) + "ch:100001:user"});
}

// Entries "a" and "b" share name and pool and collapse into one. "d" repeats the name in the pool
// "side", which gets its own connection, hence two URLs for four entries.
TEST_F(UserSocketsTest, OneListingPerNameAndPool) {
    Init();
    Apply(Channel("a", "ch:1:user") + "," + Channel("b", "ch:1:user") + "," + Channel("c", "ch:1:clan") + "," +
          Channel("d", "ch:1:user", "side"));
    EXPECT_EQ(Urls(), (std::vector<std::string>{std::string(BASE) + "ch:1:user,ch:1:clan",
                                                std::string(BASE) + "ch:1:user"}));
    Apply(Channel("a", "ch:1:user"));
    EXPECT_EQ(factory->Count(), 2u) << "nothing new";
}

TEST_F(UserSocketsTest, UnsafeChannelNamesAreSkippedAndTheRestSubscribed) {
    Init();
    // Several of these would change the meaning of the URL: a comma splits one name into two and
    // "&" starts another parameter. The 129-character name stands one above the limit, and the
    // 128-character one added below is still accepted.
    const std::string refused[] = {"a&b", "a,b", "a/b", "a b", "", std::string(129, 'c'), "a?b", "caf\xc3\xa9"};
    std::string channels;
    int key = 0;
    for (const std::string& name : refused) {
        // Each entry gets its own key, as repeated keys in one JSON object would not survive as
        // separate channels.
        channels += Channel("k" + std::to_string(key++), name) + ",";
    }
    channels += Channel("friends", "ch:100001:frndinfo") + "," + Channel("long", std::string(128, 'c'));
    Apply(channels);
    EXPECT_EQ(Urls(), std::vector<std::string>{std::string(BASE) + "ch:100001:frndinfo," + std::string(128, 'c')});
    EXPECT_EQ(CountLogs("[UserSockets] A channel name unsafe"), 8);
    ASSERT_NE(current->SocketChannels()->FriendInfoChannel(), nullptr);
}

TEST_F(UserSocketsTest, OnlyPushedJsonObjectsAreApplied) {
    Init();
    Apply(Channel("user", "ch:100001:user"));
    // "[1,2]" parses as JSON but is not an object, so it must have no effect either. The valid
    // push after the loop shows that the connection still works after the refused texts.
    for (const std::string text : {"pong", "", "ch:100001:user", "[1,2]", "{not json"}) {
        SCOPED_TRACE(text);
        Push(text);
        EXPECT_EQ(current->Tutor(), 0);
    }
    EXPECT_TRUE(AnyLogContains("[UserSockets] A pushed answer that is not JSON is dropped"));
    Push(R"({"user":{"info":{"uid":"100001","tutor":3}}})");
    EXPECT_EQ(current->Tutor(), 3);
}

TEST_F(UserSocketsTest, PushedChannelsAreSubscribedAfterTheAnswerIsApplied) {
    Init();
    Apply(Channel("user", "ch:100001:user"));
    // Filled in by the subscriber below, at the moment the user update is announced. A value of 1
    // proves that the second connection was opened only after that.
    std::size_t sockets_while_applied = 0;
    engine::Disposable watch = context.Updater().UpdatedUser().Subscribe(
        [&](const player::ServerDataUpdater::UserUpdate&) { sockets_while_applied = factory->Count(); });
    Push(R"({"user":{"info":{"uid":"100001"},"channels":{"clan":{"name":"ch:5:clan","db":"wss","pool":"main"}}}})");
    // Ends the subscription before the captured local goes out of scope.
    watch.Dispose();
    EXPECT_EQ(sockets_while_applied, 1u);
    EXPECT_EQ(factory->Count(), 2u);
    // The new channel is in the same pool, so the newest URL lists the old and the new name
    // together instead of the new one alone.
    EXPECT_EQ(factory->Last()->Url(), std::string(BASE) + "ch:100001:user,ch:5:clan");
}

TEST_F(UserSocketsTest, TheLoggedPushIsMaskedAndCut) {
    Init();
    Apply(Channel("user", "ch:100001:user"));
    const std::string secret = "S3CR3T-auth-value";
    Push(R"({"user":{"info":{"uid":"100001"}},"profiles":[{"auth_key":")" + secret + R"(","pad":")" +
         std::string(20000, 'x') + "\"}]}");
    // Has to be an ASSERT: with no such line in the log, the two checks after it would pass
    // without testing anything. The extra 100 characters in the size check leave room for the text
    // around the cut push.
    ASSERT_TRUE(AnyLogContains("[UserSockets] [OnDataReceive] "));
    EXPECT_FALSE(AnyLogContains(secret));
    for (const LogEntry& entry : logs) {
        if (entry.message.find("[OnDataReceive]") != std::string::npos) {
            EXPECT_LT(entry.message.size(), network::QueryManager::MAX_LOGGED_CHARACTERS + 100);
        }
    }
}

TEST_F(UserSocketsTest, AnUnknownServerIsLoggedAndTheAnswerStillApplies) {
    Init();
    service.SetSocketType(network::SocketTypes::Redis);
    context.Updater().Update(Answer(
        R"({"user":{"info":{"uid":"100001","tutor":2},"channels":{"x":{"name":"ch:1:user","db":"nowhere","pool":"main"}}}})"));
    EXPECT_TRUE(AnyLogContains("[UserSockets] Unknown socket server nowhere"));
    EXPECT_EQ(current->Tutor(), 2);
    EXPECT_TRUE(current->Sockets()->Sockets().empty());
}

// The reason must match as a whole. The empty text and reasons without a type of their own give
// -1.
TEST_F(UserSocketsTest, DisconnectReasonsMapToTypes) {
    const std::pair<const char*, int> cases[] = {
        {"", -1},
        {"!IsConnected", 1},
        {"On waitingForPong", 2},
        {"On stream.CanWrite", 3},
        {"On send socket", 4},
        {"CheckConnection", 5},
        {"OnFail", -1},
        {"End Connection", -1},
        {"[WebSocketController] End Connection", -1},
    };
    for (const auto& [reason, type] : cases) {
        EXPECT_EQ(player::UserSockets::DisconnectType(reason), type) << reason;
    }
}

// The close code is read straight after Dispose(), before the frames that empty the list of
// retired connections.
TEST_F(UserSocketsTest, DisposeEndsTheConnectionsAndAllowsInitAgain) {
    Init();
    Apply(Channel("user", "ch:100001:user"));
    engine::FakeWebSocket* socket = factory->Last();
    service.Dispose();
    EXPECT_FALSE(service.Inited());
    EXPECT_EQ(socket->CloseCalls(), std::vector<uint16_t>{engine::CLOSE_NORMAL});
    EXPECT_TRUE(current->Sockets()->IsDisposed());
    engine.RunFrames(2);
    EXPECT_EQ(service.RetiredCount(), 0u);
    Init();
    EXPECT_TRUE(service.Inited());
}

// A host alone is not enough: the second attempt still has no port and is refused too.
TEST_F(UserSocketsTest, SettingsWithoutAHostOrPortAreRefused) {
    network::WebSocketSettings none;
    service.Init(none);
    EXPECT_FALSE(service.Inited());
    EXPECT_TRUE(AnyLogContains("The backend names no push server"));
    none.host = "127.0.0.1";
    service.Init(none);
    EXPECT_FALSE(service.Inited());
}

} // namespace
} // namespace player_test
