// The local notifications through the real game: started with the platform, cleared once loaded and at every
// reload, planned (here: only cleared, as the game has no definitions) when the game goes to the background.
#include "engine/sdk/local_notifications.h"
#include "game/game.h"
#include "game/game_reloader.h"
#include "game_fixture.h"
#include "mobile/platform_mobile.h"
#include "player/user_data.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using game::Game;
using game::LoadState;

// Runs the whole game against a local server and checks it through recordings: the call lists kept
// by the game's notification and push objects, and the log. Both tests load to the first screen,
// cause a further event (a pause or a reload) and compare running totals, so each expected number
// includes the calls of the steps before it.
class NotificationsRootTest : public game_test::GameFixture {
protected:
    // Recounts the list on every call, so the result is a total since the game was created and
    // never a count for the last step.
    long Cleared() const {
        const std::vector<std::string>& calls = game->LocalNotifications().calls;
        return std::count(calls.begin(), calls.end(), "cancel all");
    }
};

TEST_F(NotificationsRootTest, StartedOnceClearedWhenLoadedAndAtAReloadPlannedInTheBackground) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    auto* platform = game->GetComponent<mobile::PlatformMobile>();
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(platform->Notifications(), nullptr);
    // This reference is read again after the reload below, so the list has to survive the reload
    // in place. That is also what lets the last check tell one start per process from one start
    // per load.
    const std::vector<std::string>& calls = game->LocalNotifications().calls;
    EXPECT_EQ(calls.front(), "channel General 4");
    EXPECT_TRUE(game->LocalNotifications().HasHandler());
    EXPECT_EQ(Cleared(), 1) << "the first load clears";

    engine.SetApplicationPaused(true);
    RunFrames(2);
    EXPECT_EQ(Cleared(), 2) << "going to the background plans anew, which clears first";
    EXPECT_EQ(CountLogs("[MobileNotifications] Notification registered"), 0) << "the game has no definitions";
    engine.SetApplicationPaused(false);
    EXPECT_TRUE(RunUntil([this] { return Cleared() == 3; }, 120)) << "back in front: cleared";

    // The value is 3 if the checks above held. Only a higher total is asked for, so the test
    // doesn't fix how many times a reload clears.
    const long before = Cleared();
    Game::GetGameReloader()->Reload(false, false);
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_GT(Cleared(), before);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "channel General 4"), 1) << "started once per process";
}

TEST_F(NotificationsRootTest, ThePushTokenIsAskedAtStartAndAgainAtEveryLoadAndNeverLogged) {
    StartServer();
    CreateGame();
    // The token is set after CreateGame, because the messaging object belongs to the game, and
    // before the frames that run the load and ask for it.
    game->PushMessaging().token = "root-push-token-51c2";
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_EQ(Game::User()->RegisterData().FirebaseCloudMessagingToken(), "root-push-token-51c2");
    EXPECT_TRUE(game->PushMessaging().HasTokenHandler());
    EXPECT_EQ(CountLogs("[MobileNotifications] RequestPermissionAsync completed"), 1);

    Game::GetGameReloader()->Reload(false, false);
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    const std::vector<std::string>& calls = game->PushMessaging().Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "permission"), 1) << "permission once per process";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "token"), 2) << "the token again at the reload";
    EXPECT_EQ(CountLogs("[MobileNotifications] Firebase Messaging Initialized Only Token"), 1);
    // Searching for the front part of the token also catches a line that logs it cut short.
    EXPECT_EQ(CountLogs("root-push-token"), 0) << "the token's value never reaches the log";
}

} // namespace
