// The reload: queued while a load runs, after a long absence, its tear-down order, and the debug command.
#include "core/event_controller.h"
#include "core/event_delegate.h"
#include "core/game_events.h"
#include "core/locker.h"
#include "engine/clock.h"
#include "game/debug_console.h"
#include "game/game.h"
#include "game/game_reloader.h"
#include "game/preloader_screen.h"
#include "game_fakes.h"
#include "game_fixture.h"
#include "static_data/game_localization.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

// Asks for reloads at different moments (during a load, after a failed one, from the first screen
// and by console command) and follows them through step counts, log lines and the returned
// promises. A reload has two stages: its promise settles once the old game is torn down, and the
// new load then runs on to its own outcome. Tests that need the reloaded game therefore wait for
// that outcome as well.
class ReloadTest : public GameFixture {};

TEST_F(ReloadTest, AReloadAskedForDuringTheLoadRunsOnceTheLoadHasCompleted) {
    StartServer();
    std::vector<engine::Promise<void>> asked;
    on_step = [&](const game::LoadStep& step) {
        // The reload passes through this step again. The check for an empty list keeps it from
        // asking for two more reloads there.
        if (step.name == "GetBackendServer" && asked.empty()) {
            asked.push_back(Game::GetGameReloader()->Reload(false, false));
            asked.push_back(Game::GetGameReloader()->Reload(true, true));
        }
    };
    Game& root = CreateGame();
    ASSERT_TRUE(RunUntilState(LoadState::FirstScreen));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(CountLogs("Reload queued until the running load completes"), 2);
    // The queued reload starts right after the first screen.
    ASSERT_TRUE(RunUntil([&] { return CountSteps("CreateBase") == 2; }, 300));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    for (const auto& promise : asked) {
        EXPECT_TRUE(promise.IsResolved());
    }
    RunFrames(30);
    EXPECT_EQ(CountSteps("CreateBase"), 2) << "the two requests made one reload";
    EXPECT_EQ(CountLogs("Start Reload Game"), 1);
}

TEST_F(ReloadTest, AReloadAfterAFailedLoadIsRefused) {
    StartServer();
    server->InjectFault(server::Fault{server::FaultKind::ErrorText, "info", "broken", 1});
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::Failed);
    engine::Promise<void> refused = Game::GetGameReloader()->Reload(false, false);
    EXPECT_TRUE(refused.IsRejected());
    refused.Done([] {}, [](const engine::Error&) {});
    EXPECT_EQ(root.State(), LoadState::Failed);
}

TEST_F(ReloadTest, TearDownRunsInItsOrderAndStartsAgain) {
    StartServer();
    game_test::CallLog log;
    game::GameServices services;
    services.social = std::make_unique<game_test::LoggedSocial>(log);
    services.advertising = std::make_unique<game_test::LoggedAdvertising>(log);
    services.push = std::make_unique<game_test::LoggedPush>(log);
    // The HUD fake needs a parent object, and that has to be made in the engine before the game
    // that takes over the fake is created.
    PrepareEngine();
    engine::GameObject& hud_parent = engine.CreateObject("HudParent");
    services.hud = std::make_unique<game_test::LoggedHud>(hud_parent, log);
    Game& root = CreateGame(std::move(services));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen);

    // The listener and the user watch below write to the same list as the fake services, so one
    // list shows the order across all of them.
    core::EventDelegate<core::GameEvents::DeleteDataOnGameReload> on_delete(
        &log, "test", [&](const core::GameEvents::DeleteDataOnGameReload&) { log.emplace_back("event.DeleteData"); });
    core::EventController::AddListener(on_delete);
    engine::Disposable user_watch = root.UserData().Subscribe([&](player::UserData* user) {
        if (user == nullptr) {
            log.emplace_back("user.null");
        }
    });
    // Drops what the first load wrote. Its "social.Init" and "hud.InitHud" would otherwise be
    // found first and spoil the order compared below.
    log.clear();
    network::QueryManager* queries = Game::QueryManager();
    Game::Locker()->Lock("SomeWindow");
    engine::Promise<void> restarted = Game::GetGameReloader()->Reload(false, false);
    EXPECT_FALSE(root.IsLoaded());
    EXPECT_FALSE(queries->CanAddNewRequests()) << "new requests wait while the last answers come in";
    // The promise settles at the end of the tear-down, before the new load is done, so the checks
    // that follow see the state between the two games, with the preloader shown.
    ASSERT_TRUE(RunUntil([&] { return !restarted.IsPending(); }, 300));
    EXPECT_TRUE(restarted.IsResolved());
    EXPECT_TRUE(queries->CanAddNewRequests());
    EXPECT_TRUE(Game::Preloader()->IsShown());
    EXPECT_FALSE(Game::Locker()->IsLockedByKey("SomeWindow")) << "the locks of the torn-down game are cleared";
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();

    const std::vector<std::string> expected = {"push.Dispose", "hud.Free",    "event.DeleteData",
                                               "user.null",    "social.Free", "advertising.DestroyPartners",
                                               "social.Init",  "hud.InitHud"};
    std::vector<std::string> seen;
    // Keeps the first occurrence of each expected entry and skips the rest: "push.Dispose",
    // "other", "push.Dispose", "hud.Free" becomes "push.Dispose", "hud.Free". A missing entry
    // fails the comparison just as a wrong order does.
    for (const std::string& call : log) {
        if (std::find(expected.begin(), expected.end(), call) != expected.end() &&
            std::find(seen.begin(), seen.end(), call) == seen.end()) {
            seen.push_back(call);
        }
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Game::QueryManager(), queries) << "the request service is reset, not replaced";
    // The listener and the watch write to locals of this test, so both are detached before those
    // go out of scope.
    core::EventController::RemoveListener(on_delete);
    user_watch.Dispose();
}

// One absence: the setting, the time away and whether a reload must follow. The time away has to
// be greater than the setting, and a setting of 0 turns the reload off however long the absence
// is.
struct AbsenceCase {
    const char* name;
    int restart_seconds;
    int absent_seconds;
    bool reloads;
};

class InactivityTest : public GameFixture, public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(InactivityTest, ReloadsOnlyAfterAnAbsenceLongerThanTheSetting) {
    const AbsenceCase& c = GetParam();
    // Written before the server and the game start, so the load already finds it.
    SetSetting("inactive_reload_menu", std::to_string(c.restart_seconds));
    // Seconds times 1000 gives 1800000000000 ms, which doesn't fit in 32 bits; hence the 64-bit
    // type before the multiplication.
    auto clock = std::make_unique<engine::ManualClock>(int64_t{1800000000} * 1000);
    // The engine takes over the clock below, and this plain pointer is kept to move the time by
    // hand. It is valid as long as the engine keeps that clock.
    engine::ManualClock* manual = clock.get();
    engine.SetClock(std::move(clock));
    StartServer();
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    game::GameReloader* reloader = Game::GetGameReloader();
    int focus = 0;
    int unfocus = 0;
    engine::Disposable on_focus = reloader->ApplicationFocus().Subscribe([&](const engine::Unit&) { ++focus; });
    engine::Disposable on_unfocus = reloader->ApplicationUnFocus().Subscribe([&](const engine::Unit&) { ++unfocus; });

    engine.SetApplicationPaused(true);
    engine.Tick(1.0 / 60.0);
    EXPECT_FALSE(reloader->IsActive());
    EXPECT_FALSE(Game::IsActiveApp());
    EXPECT_EQ(unfocus, 1);
    reloader->SetIsActive(false);
    EXPECT_EQ(CountLogs("[Reloader] ApplicationFocus = False"), 1) << "the same report twice counts once";
    // With a setting of 600, an absence of 600 s moves the clock by 600000 ms and must not reload,
    // while 601 s moves it by 601000 ms and must.
    manual->AdvanceMs(int64_t{c.absent_seconds} * 1000);
    engine.SetApplicationPaused(false);
    // The return is reported with a delay: nothing after 2 frames, and exactly one report once 5
    // have run.
    RunFrames(2);
    EXPECT_EQ(focus, 0) << "three frames after the return";
    RunFrames(3);
    EXPECT_EQ(focus, 1);
    EXPECT_EQ(CountLogs("RunAutoReload app was inactive for"), c.reloads ? 1 : 0);
    // Compares two truth values: the game must have left the first screen exactly when a reload is
    // expected.
    EXPECT_EQ(root.State() == LoadState::FirstScreen, !c.reloads);
    if (c.reloads) {
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    }
    on_focus.Dispose();
    on_unfocus.Dispose();
}

INSTANTIATE_TEST_SUITE_P(Absences, InactivityTest,
                         ::testing::Values(AbsenceCase{"exactly_the_setting", 600, 600, false},
                                           AbsenceCase{"one_second_more", 600, 601, true},
                                           AbsenceCase{"turned_off", 0, 100000, false}),
                         [](const ::testing::TestParamInfo<AbsenceCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST_F(ReloadTest, WaitActivateResolvesAtTheNextReturnOnce) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen);
    game::GameReloader* reloader = Game::GetGameReloader();
    // While the game is active there is nothing to wait for, and the promise comes back already
    // resolved.
    EXPECT_TRUE(reloader->WaitActivate().IsResolved());
    reloader->SetIsActive(false);
    engine::Promise<void> back = reloader->WaitActivate();
    EXPECT_TRUE(back.IsPending());
    reloader->SetIsActive(true);
    // Four frames cover the delay of three between the return and its report.
    RunFrames(4);
    EXPECT_TRUE(back.IsResolved());
}

TEST_F(ReloadTest, TheLangCommandSetsTheDebugLocaleAndReloads) {
    StartServer();
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen);
    game::DebugConsole* console = Game::Console();
    const game::DebugConsole::Entry* entry = console->Find("lang");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->description, "Изменить язык приложения");
    EXPECT_TRUE(console->Run("lang", {"ru"}));
    EXPECT_EQ(static_data::GameLocalization::DEBUG_LOCALE_KEY(), std::optional<std::string>("ru"));
    // No frame has run since the command, so the reload must have started within the call to Run.
    EXPECT_EQ(CountLogs("Start Reload Game"), 1);
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
}

} // namespace
