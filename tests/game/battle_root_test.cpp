// A battle under the root object: the root's playfield, the battle track, and every way of leaving a running
// battle (its end from outside, the reloads) without touching what the battle ran on.
#include "battle/playfield_resize_component.h"
#include "battle/playfield_view.h"
#include "engine/clock.h"
#include "engine/transform.h"
#include "engine/widgets/camera.h"
#include "game/debug_console.h"
#include "game/game.h"
#include "game/game_reloader.h"
#include "game_fixture.h"
#include "player/user_data.h"
#include "support/ui_driver.h"
#include "ui/windows_controller.h"
#include "windows/level_end_window.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

using game_test::START_MS;
constexpr const char* LOBBY_TRACK = "Play music sound/vbj_menu_music";

class BattleRootTest : public GameFixture {
protected:
    // Start-up to the lobby, then a normal battle until its playfield runs some waves; null when it did not.
    battle::PlayfieldView* StartBattle() {
        auto clock = std::make_unique<engine::ManualClock>(START_MS);
        manual = clock.get();
        engine.SetClock(std::move(clock));
        StartServer();
        CreateGame();
        EXPECT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
        EXPECT_EQ(game->Playfiled().Get(), nullptr);
        Game::Battle()->StartGame(0).Done(
            [] {},
            [](const engine::Error& error) { ADD_FAILURE() << "the battle did not start: " << error.ToString(); });
        RunUntil([this] {
            battle::PlayfieldView* view = game->Playfiled().Get();
            return view != nullptr && view->Inited();
        });
        if (game->Playfiled().Get() == nullptr) {
            return nullptr;
        }
        // Some seconds in, so that monsters walk and units fight.
        RunFrames(600);
        return game->Playfiled().Get();
    }

    engine::ManualClock* manual = nullptr;
};

TEST_F(BattleRootTest, TheBattlePublishesItsPlayfieldOnTheRootAndPlaysTheBattleTrack) {
    battle::PlayfieldView* view = StartBattle();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(game->Playfiled().Get(), view);
    // The sample data has no sound files: the track is asked for, and warned about once.
    EXPECT_EQ(CountLogs("Play music sound/vbj_lvl_music"), 1);
}

// The field fits the screen whenever the game reports a new screen size: a world view of 12.1 by 30 gives
// min(12 / 11, 29.9 / 20.5).
TEST_F(BattleRootTest, TheBattleFieldFitsTheScreenOnEachResizeTheGameReports) {
    battle::PlayfieldView* view = StartBattle();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetGameObject().GetComponent<battle::PlayfieldResizeComponent>(), nullptr);
    engine::Camera* camera = Game::MainCamera();
    ASSERT_NE(camera, nullptr);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(15.0f);
    camera->SetAspect(12.1f / 30.0f);
    camera->GetTransform().SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    engine.Device().screen_width = 1210;
    engine.Device().screen_height = 3000;
    RunFrames(3);
    EXPECT_NEAR(view->GetTransform().LocalScale().x, 12.0f / 11.0f, 1e-4f);
    EXPECT_NEAR(view->GetTransform().LocalScale().y, 12.0f / 11.0f, 1e-4f);
    camera->SetAspect(30.0f / 30.0f);
    engine.Device().screen_width = 3000;
    RunFrames(3);
    EXPECT_NEAR(view->GetTransform().LocalScale().x, 29.9f / 20.5f, 1e-4f) << "the height limits a wide screen";
}

TEST_F(BattleRootTest, EndGameLeavesTheBattleAndTheLobbyTrackReturns) {
    battle::PlayfieldView* view = StartBattle();
    ASSERT_NE(view, nullptr);
    engine::Handle<battle::PlayfieldView> handle(view);
    const int lobby_tracks = CountLogs(LOBBY_TRACK);
    game->EndGame();
    EXPECT_EQ(game->Playfiled().Get(), nullptr);
    EXPECT_FALSE(handle) << "the battle's object is destroyed";
    EXPECT_EQ(CountLogs(LOBBY_TRACK), lobby_tracks + 1);
    RunFrames(120);
    EXPECT_EQ(game->State(), LoadState::FirstScreen);
}

// A lost battle ends in the game's own level-end window, which waits for the player; its button ends the battle and
// the level-end answer reaches the player state.
TEST_F(BattleRootTest, ALostBattleWaitsInTheLevelEndWindowUntilItsButton) {
    battle::PlayfieldView* view = StartBattle();
    ASSERT_NE(view, nullptr);
    test_support::UiDriver driver(engine);
    view->Lose();
    ASSERT_TRUE(RunUntil([] { return Game::Windows()->GetOpenWindow<windows::LevelEndWindow>() != nullptr; }));
    ASSERT_TRUE(driver.Settle());
    RunFrames(600);
    auto* window = Game::Windows()->GetOpenWindow<windows::LevelEndWindow>();
    ASSERT_NE(window, nullptr) << "it does not close itself";
    EXPECT_NE(game->Playfiled().Get(), nullptr);
    engine::GameObject* next = driver.FindText("Next");
    ASSERT_NE(next, nullptr) << driver.ScreenDump();
    ASSERT_TRUE(driver.Click(*next->Parent()));
    ASSERT_TRUE(RunUntil([this] { return game->Playfiled().Get() == nullptr; }));
    EXPECT_GE(Game::User()->MaxWaveId().Value(), 1) << "the level-end answer was applied";
}

struct ReloadCase {
    const char* name;
    std::function<void(BattleRootTest&)> reload;
};

class MidBattleReloadTest : public BattleRootTest, public ::testing::WithParamInterface<ReloadCase> {
public:
    void PauseLongerThanTheSetting() {
        engine.SetApplicationPaused(true);
        engine.Tick(1.0 / 60.0);
        // The shipped "inactive_reload_menu" is 300.
        manual->AdvanceMs(int64_t{301} * 1000);
        engine.SetApplicationPaused(false);
    }
};

TEST_P(MidBattleReloadTest, AReloadDuringABattleEndsItFirstAndReachesTheFirstScreen) {
    battle::PlayfieldView* view = StartBattle();
    ASSERT_NE(view, nullptr);
    engine::Handle<battle::PlayfieldView> handle(view);
    const int lobby_tracks = CountLogs(LOBBY_TRACK);
    GetParam().reload(*this);
    ASSERT_TRUE(RunUntil([this] { return CountLogs("Start Reload Game") == 1; }, 60));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_FALSE(handle) << "the reload destroyed the running battle";
    EXPECT_EQ(game->Playfiled().Get(), nullptr);
    EXPECT_GT(CountLogs(LOBBY_TRACK), lobby_tracks);
    RunFrames(120);
    EXPECT_EQ(game->State(), LoadState::FirstScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Reloads, MidBattleReloadTest,
    ::testing::Values(ReloadCase{"automatic",
                                 [](BattleRootTest& test) {
                                     static_cast<MidBattleReloadTest&>(test).PauseLongerThanTheSetting();
                                 }},
                      ReloadCase{"keep_session", [](BattleRootTest&) { Game::Instance()->Reload(false, false); }},
                      ReloadCase{"new_session_forced", [](BattleRootTest&) { Game::Instance()->Reload(true, true); }},
                      ReloadCase{"lang_command", [](BattleRootTest&) { Game::Console()->Run("lang", {"en"}); }}),
    [](const ::testing::TestParamInfo<ReloadCase>& param_info) { return std::string(param_info.param.name); });

} // namespace
