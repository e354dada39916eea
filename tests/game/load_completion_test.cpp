// The end of loading: the first screen by tutorial step, the offline-earnings window, and the fade-out lock that
// never outlives the chain.
#include "core/locker.h"
#include "engine/curl_http_client.h"
#include "engine/json.h"
#include "battle/playfield_view.h"
#include "game/game.h"
#include "game/preloader_screen.h"
#include "game_fakes.h"
#include "game_fixture.h"
#include "player/user_data.h"
#include "player/user_offline_earnings.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

// Counts exact matches, so an entry that merely contains the name is not counted. The cast lets
// the result be compared with plain int values.
int Count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Fails at once, without waiting for a frame. The error's two parts come back joined as "Test: the
// battle did not start" in the log line that a later test looks for.
class RejectingBattle : public game::IBattleStarter {
public:
    engine::Promise<void> StartGame(int32_t) override {
        return engine::Promise<void>::Rejected(engine::Error("Test", "the battle did not start"));
    }
};

class LoadCompletionTest : public GameFixture {
protected:
    // Keeps plain pointers to the fakes before they are moved away, so tests can set them up and
    // read them while the game owns them. The services left empty, such as the battle, are the
    // root's own.
    game::GameServices Services() {
        auto windows = std::make_unique<game_test::FakeGameWindows>();
        windows_ptr = windows.get();
        auto tutorials = std::make_unique<game_test::FakeTutorials>();
        tutorials_ptr = tutorials.get();
        game::GameServices services;
        services.windows = std::move(windows);
        services.tutorials = std::move(tutorials);
        return services;
    }

    // The stand-in counts every action as time online, so the "offline" record of an absence (a reward and, when
    // given, its battles) is written into the user-info answer itself.
    void AnswerOfflineEarnings(const engine::json::Json& stats = nullptr) {
        // Installed before the game is created, so the first user-info answer is already
        // rewritten. The stats are captured by value because the client outlives this call.
        engine.SetHttpClient(std::make_unique<game_test::RewritingHttpClient>(
            std::make_unique<engine::CurlHttpClient>(),
            [stats](const engine::HttpRequest& request, engine::HttpResponse& r) {
                // Every answer but the one to the user-info request passes through unchanged.
                if (request.body.find("\"action\":\"info\"") == std::string::npos) {
                    return;
                }
                engine::json::Json answer = engine::json::Parse(r.body);
                answer["user"]["offline"]["reward"] = engine::json::Json::array({{{"id", 1}, {"cnt", 75}}});
                // Without stats the record keeps what the server wrote there, and only the reward
                // is replaced.
                if (!stats.is_null()) {
                    answer["user"]["offline"]["stats"] = stats;
                }
                r.body = engine::json::Dump(answer);
            }));
    }

    game_test::FakeGameWindows* windows_ptr = nullptr;
    game_test::FakeTutorials* tutorials_ptr = nullptr;
};

TEST_F(LoadCompletionTest, APlayerInTheBattleTutorialsGetsTheTutorialBattleAndNothingElse) {
    server::ServerOptions options;
    // This step puts the new player inside the battle tutorials, where the end of loading starts a
    // battle. The lobby tutorials are then not even asked, hence the zero checks below.
    options.new_player_tutor = 2;
    StartServer(options);
    CreateGame(Services());
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    battle::PlayfieldView* playfield = game->Playfiled().Get();
    ASSERT_NE(playfield, nullptr) << "the tutorial battle runs on the root's playfield";
    EXPECT_TRUE(playfield->IsTutor());
    EXPECT_EQ(tutorials_ptr->checks, 0);
    EXPECT_EQ(Count(windows_ptr->calls, "OfflineEarnings"), 0);
}

TEST_F(LoadCompletionTest, ALobbyPlayerChecksTheLobbyTutorialsAndHasNoBattle) {
    StartServer();
    CreateGame(Services());
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_EQ(game->Playfiled().Get(), nullptr);
    EXPECT_EQ(tutorials_ptr->checks, 1);
    EXPECT_EQ(Count(windows_ptr->calls, "OfflineEarnings"), 0) << "a new player has nothing to claim";
    // Asking again by hand resolves at once when there is nothing to show, and it does not open
    // the window either.
    EXPECT_TRUE(game->ShowSequentialWindows().IsResolved());
    EXPECT_EQ(Count(windows_ptr->calls, "OfflineEarnings"), 0);
}

// One run of the parameterised test: whether a lobby tutorial is due, and how often the
// offline-earnings window must then open.
struct OfflineCase {
    const char* name;
    bool tutorial_due;
    int windows;
};

class OfflineEarningsTest : public LoadCompletionTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineEarningsTest, UnclaimedRewardsOpenTheirWindowUnlessALobbyTutorialRuns) {
    StartServer();
    AnswerOfflineEarnings();
    game::GameServices services = Services();
    // Set before the services are moved into the game. The move hands over ownership of the same
    // fake, so the pointer stays good afterwards.
    tutorials_ptr->due = GetParam().tutorial_due;
    CreateGame(std::move(services));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    ASSERT_NE(Game::User()->OfflineEarnings(), nullptr);
    // The reward is still unclaimed in both cases, so the missing window in the second one comes
    // from the tutorial and not from an empty record.
    EXPECT_TRUE(Game::User()->OfflineEarnings()->HasUnclaimedRewards());
    EXPECT_EQ(Count(windows_ptr->calls, "OfflineEarnings"), GetParam().windows);
}

TEST_F(LoadCompletionTest, TheOfflineEarningsWindowGetsEachOfflineBattleThatReadsWithItsPartner) {
    StartServer();
    // The second record has text in "rs" where the others have a number, so it cannot be read. The
    // first has a partner record and the third has none.
    AnswerOfflineEarnings(engine::json::Parse(R"([
        {"rs":2,"wave":12,"p1":{"dmg":300},"p2":{"dmg":100},"coop":{"info":{"uid":"777","nick":"Rook"}}},
        {"rs":"lost","wave":3},
        {"rs":2,"wave":4,"p1":{"dmg":1},"p2":{"dmg":2}}
    ])"));
    CreateGame(Services());
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    ASSERT_EQ(Count(windows_ptr->calls, "OfflineEarnings"), 1);
    const auto& games = windows_ptr->offline_games;
    ASSERT_EQ(games.size(), 2u) << "the record that does not read is left out";
    EXPECT_EQ(games[0].wave, 12);
    // The player's share of the damage in percent: 300 of 300 + 100 is 75. For the last record it
    // is 1 of 1 + 2, which is 33 as a whole number.
    EXPECT_EQ(games[0].player_prc, 75);
    // The uid 777 from the record is not passed on, while the nick is.
    EXPECT_EQ(games[0].coop_uid, "-1") << "an offline partner has no id of its own";
    EXPECT_EQ(games[0].coop_nick, "Rook");
    EXPECT_EQ(games[1].wave, 4);
    EXPECT_EQ(games[1].player_prc, 33);
    EXPECT_EQ(games[1].coop_uid, "") << "no partner without a record";
}

// The case name becomes part of the test name, so it must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OfflineEarningsTest,
                         ::testing::Values(OfflineCase{"no_tutorial", false, 1}, OfflineCase{"tutorial_due", true, 0}),
                         [](const ::testing::TestParamInfo<OfflineCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST_F(LoadCompletionTest, AFailedStepStillFreesTheFadeOutLockAndHidesThePreloaderOverTheRunningGame) {
    server::ServerOptions options;
    // A player at this step gets a battle at the end of loading, and that is the step which the
    // starter set below rejects.
    options.new_player_tutor = 1;
    StartServer(options);
    game::GameServices services = Services();
    services.battle = std::make_unique<RejectingBattle>();
    CreateGame(std::move(services));
    // The failure comes after the load proper, so the state is still the first screen and the
    // error is only logged. A lock left held here would block all input to a running game.
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_TRUE(game->IsLoaded());
    EXPECT_EQ(CountLogs("load completion failed: Test: the battle did not start"), 1);
    ASSERT_NE(Game::Locker(), nullptr);
    EXPECT_FALSE(Game::Locker()->IsLockedByKey(Game::FADEOUT_LOCK));
    EXPECT_FALSE(Game::Preloader()->IsShown()) << "the game runs: no preloader over it";
    EXPECT_EQ(tutorials_ptr->checks, 0) << "OnFullLoad still ran, and a tutorial player gets no lobby tutorial";
}

TEST_F(LoadCompletionTest, TheFadeOutLockIsHeldOnlyWhileThePreloaderFades) {
    StartServer();
    CreateGame(Services());
    bool held_while_fading = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Looked at after every frame, and the Locker may not exist in the first ones. The
            // flag is written again on each frame that finds the key held, so it ends with the
            // last such frame; it stays false if the key is never seen.
            core::Locker* locker = Game::Locker();
            if (locker != nullptr && locker->IsLockedByKey(Game::FADEOUT_LOCK)) {
                held_while_fading = Game::Preloader()->IsShown();
            }
            return game->State() == LoadState::FirstScreen;
        },
        MAX_FRAMES));
    EXPECT_TRUE(held_while_fading);
    EXPECT_FALSE(Game::Locker()->IsLockedByKey(Game::FADEOUT_LOCK));
    // The type is compared as well as the text, so an ordinary log line with the same words would
    // not count.
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const LogEntry& entry) {
                                return entry.text == "FadeOut" && entry.type == engine::LogType::Warning;
                            }),
              1);
}

} // namespace
