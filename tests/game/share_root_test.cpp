// Sharing and the install referrer through the real game: the server's referrer command reaches the player's
// registration data, and one share sheet at a time opens on the phone's sheet.
#include "engine/json.h"
#include "engine/sdk/share_sheet.h"
#include "game/game.h"
#include "game_fixture.h"
#include "mobile/platform_mobile.h"
#include "network/base_api_response.h"
#include "player/server_data_updater.h"
#include "player/user_data.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::sdk::IShareSheet;
using game::Game;
using game::LoadState;

class ShareRootTest : public game_test::GameFixture {};

TEST_F(ShareRootTest, TheServersReferrerCommandReachesTheRegistrationAndOneShareSheetOpensAtATime) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    auto* platform = game->GetComponent<mobile::PlatformMobile>();
    ASSERT_NE(platform, nullptr);

    // The answer is built by hand and given straight to the updater, so the test does not depend
    // on the server sending the command.
    Game::ServerDataUpdater()->Update(
        engine::json::ReadText<network::BaseApiResponse>(R"({"message": "/installref campaign_7"})"));
    EXPECT_EQ(Game::User()->RegisterData().InstallRef(), "campaign_7");
    // After JSON unescaping the message is /installref followed by a pair of quotes, which is a
    // command with an empty argument and not one without an argument.
    Game::ServerDataUpdater()->Update(engine::json::ReadText<network::BaseApiResponse>(R"({"message": "/installref \"\""})"));
    EXPECT_EQ(Game::User()->RegisterData().InstallRef(), "campaign_7") << "an empty referrer changes nothing";

    std::vector<IShareSheet::Result> results;
    platform->Share().ShareText("title", "text", [&](IShareSheet::Result result) { results.push_back(result); },
                                nullptr, "shot.png");
    // Both callbacks append to the same vector, so an answer to this second share would show up as
    // an extra entry in the results.
    platform->Share().ShareText("second", "text", [&](IShareSheet::Result result) { results.push_back(result); },
                                nullptr, "shot.png");
    // The size is asserted before the first request is read by index.
    ASSERT_EQ(game->ShareSheet().Requests().size(), 1u) << "a share while the sheet is open is ignored";
    EXPECT_EQ(game->ShareSheet().Requests()[0].subject, "title");
    EXPECT_TRUE(platform->Share().IsProcessing());
    // Closing the fake sheet delivers the result within the call: the results are compared right
    // after it, with no frames run in between.
    ASSERT_TRUE(game->ShareSheet().Close(IShareSheet::Result::Shared));
    EXPECT_EQ(results, std::vector<IShareSheet::Result>{IShareSheet::Result::Shared}) << "the ignored one never answers";
    EXPECT_FALSE(platform->Share().IsProcessing());
    EXPECT_EQ(CountLogs("Share result: Shared"), 1);
}

} // namespace
