// The social connector through the real game and its social adapter: a connect to a network whose user the server
// is not asked for logs in on the adapter, reloads the game and confirms after the reload; the advert profile of
// answers reaches it.
#include "game/game.h"
#include "game/game_reloader.h"
#include "game_fixture.h"
#include "mobile/platform_mobile.h"
#include "mobile/social/mobile_social_connector.h"
#include "network/base_api_response.h"
#include "player/mobile_hooks.h"
#include "player/player_context.h"
#include "ui/windows_controller.h"
#include "social/adapters/abstract_social_adapter.h"
#include "social/social_network.h"
#include "windows/info_window.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using game::Game;
using game::LoadState;

class SocialConnectorRootTest : public game_test::GameFixture {};

TEST_F(SocialConnectorRootTest, ConnectReloadsTheGameAndConfirmsAfterTheReload) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    mobile::MobileSocialConnector* connector = Game::SocialConnector();
    ASSERT_NE(connector, nullptr);
    const int loads = CountLogs("[MobileNotifications] Firebase Messaging Initialized Only Token");

    // The network is chosen first (the code log-in of "ok"), as the social side does before a connect.
    social::AbstractSocialAdapter* adapter = Game::SocialComponent()->Adapter();
    ASSERT_NE(adapter, nullptr);
    engine::Promise<social::AbstractSocialAdapter*> chosen = adapter->ChangeAdapter("ok");
    ASSERT_TRUE(RunUntil([&] { return !chosen.IsPending(); }, 60));
    ASSERT_TRUE(chosen.IsResolved());

    connector->Connect("ok");
    ASSERT_TRUE(RunUntil([&] { return CountLogs("Firebase Messaging Initialized Only Token") > loads; }, 600))
        << "the connect reloads the game";
    windows::InfoWindow* confirmation = nullptr;
    EXPECT_TRUE(RunUntil(
        [&] {
            confirmation = dynamic_cast<windows::InfoWindow*>(Game::Windows()->CurrentScreen().Value().Get());
            return confirmation != nullptr && confirmation->Title() == Game::Localize("sn_connect_title");
        },
        3000))
        << "the confirmation opens after the reload";
    ASSERT_NE(confirmation, nullptr);
    confirmation->Close();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << "the reload ends once the confirmation closed";
    EXPECT_FALSE(mobile::MobileSocialConnector::IsLoading());
    EXPECT_EQ(CountLogs("MobileSocialConnector] Connect failed"), 0);
}

TEST_F(SocialConnectorRootTest, AnswersWithProfilesReachTheConnectorThroughTheMobileHooks) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    const auto answer =
        engine::json::ReadText<network::BaseApiResponse>(R"({"profiles":{"fb":{"uid":"9001","fn":"Root"}}})");
    game->PlayerContext().Mobile()->UpdateAdvertProfile(answer);
    ASSERT_TRUE(mobile::MobileSocialConnector::ServerAdvertProfile());
    EXPECT_EQ(mobile::MobileSocialConnector::ServerAdvertProfile()->first, "fb");
}

} // namespace
