// The push channels through the real game and the stand-in's TLS web-socket endpoint on loopback: what start-up
// subscribes, what a push changes, and how the connection survives the faults of its server.
#include "engine/web_socket.h"
#include "game/game.h"
#include "game/game_reloader.h"
#include "game_fixture.h"
#include "player/push_service.h"
#include "player/server_data_updater.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "server/game_catalogue.h"
#include "server/push_endpoint.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

// Runs the game and a push server side by side, one on game frames and the other on real time, and
// checks both ends: what the server accepted and who is subscribed, and what the game logged and
// applied. The helpers bridge the two clocks by running frames and pausing briefly for socket
// events. Log counts cover the whole test, so a second connection is awaited as a total of at
// least 2.
class PushRootTest : public GameFixture {
protected:
    // Limit in real time for waits on the server's side, during which no game frames run.
    static constexpr std::chrono::milliseconds WAIT{10000};

    // The stand-in with its push endpoint, the game started to its first screen.
    void StartToFirstScreen(std::optional<game::GameOptions> options = {}) {
        StartServer();
        ASSERT_NE(server->Push(), nullptr);
        Game& started = CreateGame({}, std::move(options));
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << started.FailureReason();
        // Built only after the load, when the user's id is known; an id of 100001 gives
        // "ch:100001:user".
        channel = "ch:" + Game::User()->Uid() + ":user";
    }
    // Frames, each one after the push sockets' next event (or a short wall-clock wait for one), until done.
    bool RunUntilPushed(const std::function<bool()>& done, int max_frames = 400) {
        for (int frame = 0; frame < max_frames; ++frame) {
            if (done()) {
                return true;
            }
            // Read before the frame runs, so an event that arrives during the frame already
            // differs from this count and the wait below doesn't sleep through it.
            const uint64_t seen = engine::WebSocket::ActivityCount();
            RunFrames(1);
            if (!done()) {
                engine::WebSocket::WaitForActivity(seen, std::chrono::milliseconds(50));
            }
        }
        return done();
    }
    // Frames keep running while waiting: a reconnect is timed on the game clock and subscribes from the main thread.
    bool Subscribed(std::size_t count = 1) {
        return RunUntilPushed(
            [this, count] { return server->Push()->SubscriberCount(channel) >= count && Connects() >= 1; });
    }
    int Connects() const { return CountLogs("[UserSockets] [OnConnect]"); }
    int64_t Money() const { return Game::User()->Items()->GetCount(server->Catalogue().ItemId(server::MONEY2), true); }

    std::string channel;
};

TEST_F(PushRootTest, StartUpSubscribesTheInfoChannelsAndAPushChangesTheItemsOnTheMainThread) {
    StartToFirstScreen();
    ASSERT_TRUE(Subscribed());
    EXPECT_EQ(server->Push()->AcceptedTargets(), std::vector<std::string>{"/push/msub?id=" + channel});
    const int64_t before = Money();
    const std::thread::id main_thread = std::this_thread::get_id();
    // A default thread id stands for no thread, so the comparison at the end also fails if the
    // callback never ran.
    std::thread::id applied_on;
    engine::Disposable watch = Game::ServerDataUpdater()->UpdatedUser().Subscribe(
        [&](const player::ServerDataUpdater::UserUpdate&) { applied_on = std::this_thread::get_id(); });
    // The record carries the new total, not the difference. With uid 100001, item 7 and 500 held
    // it reads {"user":{"info":{"uid":"100001"},"items":{"7":750}}}.
    const std::string record = R"({"user":{"info":{"uid":")" + Game::User()->Uid() + R"("},"items":{")" +
                               std::to_string(server->Catalogue().ItemId(server::MONEY2)) +
                               "\":" + std::to_string(before + 250) + "}}}";
    ASSERT_EQ(server->Push()->Publish(channel, record), 1u);
    ASSERT_TRUE(RunUntilPushed([&] { return Money() == before + 250; }));
    watch.Dispose();
    EXPECT_EQ(applied_on, main_thread);
}

TEST_F(PushRootTest, AReloadResubscribesOnce) {
    StartToFirstScreen();
    ASSERT_TRUE(Subscribed());
    Game::GetGameReloader()->Reload(false, false);
    ASSERT_TRUE(RunUntilState(LoadState::FirstScreen));
    // The total of 2 is the connection of the first load plus the one after the reload.
    ASSERT_TRUE(server->Push()->WaitForAccepted(2, WAIT));
    ASSERT_TRUE(RunUntilPushed([this] { return server->Push()->SubscriberCount(channel) == 1 && Connects() >= 2; }));
    // The condition is never true, so all 30 frames run and a surplus third socket gets time to
    // show up before the counts are checked.
    RunUntilPushed([] { return false; }, 30);
    EXPECT_EQ(server->Push()->AcceptedTargets().size(), 2u);
    EXPECT_EQ(server->Push()->SubscriberCount(channel), 1u) << "the old socket ended with the reload";
}

TEST_F(PushRootTest, AnUnknownAuthorityOrAWrongHostNameFailsTheHandshake) {
    struct Case {
        const char* name;
        bool trust_stand_in;
        bool wrong_name;
    };
    // Each case breaks one thing only: the first empties the game's list of authorities and keeps
    // the right host name, the second keeps the trust and changes the name in the certificate.
    for (const Case c : {Case{"unknown authority", false, false}, Case{"wrong host name", true, true}}) {
        SCOPED_TRACE(c.name);
        server::ServerOptions server_options;
        // The second start-up comes from the device the first one registered.
        server_options.adopt_unknown_devices = true;
        StartServer(server_options);
        // Chosen before the game is created, because the game connects during its own start.
        server->Push()->UseWrongNameCertificate(c.wrong_name);
        game::GameOptions options = Options();
        if (!c.trust_stand_in) {
            options.push.ca_pem.clear();
        }
        Game& started = CreateGame({}, std::move(options));
        // The load still reaches the first screen, so a failed push connection must not hold up
        // the start.
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << started.FailureReason();
        ASSERT_TRUE(server->Push()->WaitForFailedHandshakes(1, WAIT));
        ASSERT_TRUE(RunUntilPushed([this] { return CountLogs("WebSocket error") >= 1; }));
        EXPECT_EQ(server->Push()->AcceptedTargets().size(), 0u);
        EXPECT_EQ(Connects(), 0);
        // Everything is taken down before the next case. The log must be emptied too, or the first
        // case's "WebSocket error" line would satisfy the second case at once.
        DestroyGame();
        server->Stop();
        server.reset();
        logs.clear();
    }
}

TEST_F(PushRootTest, ADroppedConnectionReconnectsAfterFiveGameSeconds) {
    StartToFirstScreen();
    ASSERT_TRUE(Subscribed());
    ASSERT_EQ(server->Push()->DropAll(), 1u);
    ASSERT_TRUE(RunUntilPushed([this] { return CountLogs("[UserSockets] [OnDisconnect] CheckConnection") == 1; }));
    // 4 * 60 + 50 = 290 frames are about 4.83 s at 60 frames a second, just short of the delay.
    // The 20 frames further down make 310, about 5.17 s, just past it.
    RunFrames(4 * 60 + 50);
    EXPECT_EQ(server->Push()->AcceptedTargets().size(), 1u) << "no new socket before 5 s";
    RunFrames(20);
    ASSERT_TRUE(server->Push()->WaitForAccepted(2, WAIT));
    ASSERT_TRUE(RunUntilPushed([this] { return Connects() >= 2; }));
    EXPECT_EQ(server->Push()->SubscriberCount(channel), 1u);
}

TEST_F(PushRootTest, AnOversizedMessageClosesTheSocketAsAnErrorAndTheGameReconnects) {
    StartToFirstScreen();
    ASSERT_TRUE(Subscribed());
    ASSERT_EQ(server->Push()->SendOversized(channel), 1u);
    ASSERT_TRUE(RunUntilPushed([this] { return CountLogs("WebSocket closed after error") == 1; }));
    // The limit is 4 * 1024 * 1024 = 4194304 bytes.
    EXPECT_EQ(CountLogs("a message over 4194304 bytes"), 1);
    // 310 frames take the game clock just past the five-second reconnect delay.
    RunFrames(5 * 60 + 10);
    ASSERT_TRUE(server->Push()->WaitForAccepted(2, WAIT));
    ASSERT_TRUE(RunUntilPushed([this] { return Connects() >= 2; }));
    EXPECT_EQ(game->State(), LoadState::FirstScreen);
}

TEST_F(PushRootTest, ARefusedUpgradeIsRetried) {
    StartServer();
    // The refusal has to be in place before the game makes its first connection, which is why this
    // test doesn't use StartToFirstScreen and sets the channel itself below.
    server->Push()->RefuseUpgrades(1);
    Game& started = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << started.FailureReason();
    channel = "ch:" + Game::User()->Uid() + ":user";
    ASSERT_TRUE(
        RunUntilPushed([this] { return server->Push()->RefusedUpgrades() == 1 && CountLogs("WebSocket error") >= 1; }));
    RunFrames(5 * 60 + 10);
    ASSERT_TRUE(Subscribed());
}

} // namespace
