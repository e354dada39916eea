// The real start-up chain against the stand-in server: progress, registration, backend settings, the stops and
// the failures that must end the start-up instead of leaving it waiting.
#include "core/game_logger.h"
#include "core/locker.h"
#include "engine/curl_http_client.h"
#include "engine/json.h"
#include "engine/widgets/button.h"
#include "game/data_loader.h"
#include "mobile/advertising/advertising_controller.h"
#include "mobile/store_purchases.h"
#include "game/game.h"
#include "game/preloader_screen.h"
#include "mobile/platform_mobile.h"
#include "game_fakes.h"
#include "game_fixture.h"
#include "network/query_manager.h"
#include "player/user_data.h"
#include "server/fault_injector.h"
#include "static_data/player_level.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;
using server::Fault;
using server::FaultKind;

class StartUpTest : public GameFixture {};

TEST_F(StartUpTest, ReachesTheFirstScreenWithProgressThatNeverGoesBack) {
    StartServer();
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();

    const std::vector<int> progress = StepProgress();
    // Equal neighbours are allowed, so a step may repeat a value; only a drop fails.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Each of these values must appear somewhere, while further values between them do no harm.
    for (int expected : {2, 10, 20, 60, 70, 90}) {
        EXPECT_NE(std::find(progress.begin(), progress.end(), expected), progress.end()) << expected;
    }
    EXPECT_EQ(progress.back(), 90);
    EXPECT_EQ(CountSteps("RegisterUser"), 1);
    EXPECT_EQ(CountSteps("GetUserInfo"), 1);

    player::UserData* user = Game::User();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->RegisterData().HasValidUid());
    ASSERT_NE(user->Level().Value(), nullptr);
    EXPECT_EQ(user->Level().Value()->Id, 1);
    EXPECT_TRUE(root.IsLoaded());
    EXPECT_TRUE(root.GameLoadingPromise().IsResolved());
    EXPECT_TRUE(Game::SessionKey().has_value()) << "the user-info answer's \"fstssk\" became the session key";
    // The key is compared with the one the server holds for this uid, so a key from another answer
    // would not pass.
    EXPECT_EQ(Game::SessionKey(), server->SessionKey(user->Uid()));

    game::PreloaderScreen* preloader = Game::Preloader();
    ASSERT_NE(preloader, nullptr);
    // The text stays at the last reported step, 90, even though the loading is complete and the
    // screen has faded out.
    EXPECT_EQ(preloader->ProgressText(), "90%");
    EXPECT_EQ(preloader->UidText(), "Uid: " + user->Uid());
    EXPECT_FALSE(preloader->IsShown()) << "faded out";
    ASSERT_NE(Game::Locker(), nullptr);
    EXPECT_FALSE(Game::Locker()->IsLocked().Value());
    EXPECT_EQ(CountLogs("Register User m"), 1);
}

TEST_F(StartUpTest, ADeviceWithAStoredRegistrationSkipsTheGuestRegistration) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen);
    // Copied as a string, because the second CreateGame below replaces the game this user belongs
    // to.
    const std::string uid = Game::User()->Uid();
    // The log keeps growing over both games, so the second start-up is measured against this count
    // and not against zero.
    const int registrations = CountLogs("reg_guest.php");
    ASSERT_GE(registrations, 1);

    std::string uid_before_profile;
    // Installed between the two games, so it sees only the second start-up. It reads the uid at
    // the RegisterUser step, before the profile is fetched, so the text must come from the stored
    // registration.
    on_step = [&](const game::LoadStep& step) {
        if (step.name == "RegisterUser") {
            uid_before_profile = Game::Preloader()->UidText();
        }
    };
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_EQ(CountLogs("reg_guest.php"), registrations) << "no second guest registration";
    EXPECT_EQ(uid_before_profile, "Uid: " + uid);
    EXPECT_EQ(Game::User()->Uid(), uid);
}

TEST_F(StartUpTest, FollowsABackendRedirectOnce) {
    StartServer();
    const std::string canonical = server->BaseUrl();
    // The same server under a second name. The two address strings must differ, or the redirect
    // would lead to the address already in use and nothing would be followed.
    const std::string alias = "http://localhost:" + std::to_string(server->Port()) + "/";
    server->SetServerRedirect(canonical);
    game::GameOptions options = Options();
    options.server = alias;
    CreateGame({}, std::move(options));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    // The server names its canonical address in every backend answer, so a count of one shows that
    // the redirect is not followed again after the switch.
    EXPECT_EQ(CountLogs("New Entry Point " + canonical), 1);
    EXPECT_EQ(Game::QueryManager()->Server(), canonical);
}

TEST_F(StartUpTest, ARedirectToARefusedAddressFailsTheStartUp) {
    StartServer();
    // The scheme is what makes this address unfit as an entry point; the start-up has to fail with
    // that reason and not try to go on with the old address.
    server->SetServerRedirect("ftp://127.0.0.1/");
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::Failed);
    EXPECT_NE(game->FailureReason().find("refused entry point"), std::string::npos) << game->FailureReason();
}

TEST_F(StartUpTest, BackendSettingsAreApplied) {
    StartServer();
    game_test::CallLog log;
    game::GameServices services;
    auto push = std::make_unique<game_test::LoggedPush>(log);
    // Kept before the move so that the test can read what the push service was told. The game owns
    // the object and has to be alive when the pointer is used.
    game_test::LoggedPush* push_ptr = push.get();
    services.push = std::move(push);
    game::GameOptions options = Options();
    // The starting values 7 and 9 differ from the 15 and 3 expected below, so a backend answer
    // that was ignored would be noticed.
    options.queries.default_request_timeout = 7;
    options.queries.attempts = 9;
    CreateGame(std::move(services), std::move(options));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen);
    network::QueryManager* queries = Game::QueryManager();
    EXPECT_EQ(queries->DefaultRequestTimeout(), 15);
    EXPECT_EQ(queries->Attempts(), 3);
    EXPECT_FALSE(Game::ShowConsent());
    auto* advertising = dynamic_cast<mobile::AdvertisingController*>(Game::AdvertisingController());
    ASSERT_NE(advertising, nullptr);
    EXPECT_FALSE(advertising->TestSuite());
    EXPECT_EQ(push_ptr->ping_interval, 30);
    // Asserted before the port is read, as the settings are empty until the game passes some on.
    ASSERT_TRUE(push_ptr->settings);
    EXPECT_EQ(push_ptr->settings->port, server->PushPort());
    ASSERT_NE(Game::GameLogger(), nullptr);
    EXPECT_EQ(Game::GameLogger()->MaxCrashForSession(), 3);
}

TEST_F(StartUpTest, StartUpMakesTheTestAdvertisingPartnerWhoseRewardedAdvertLoadsOnTheGameClock) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    auto* advertising = dynamic_cast<mobile::AdvertisingController*>(Game::AdvertisingController());
    ASSERT_NE(advertising, nullptr);
    mobile::AbstractMobileAdvertising* partner = advertising->PartnerObject("test_ad");
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->Name(), "test_ad");
    EXPECT_TRUE(partner->Inited());
    // The advert loads on the game's clock, so frames must run before the flag turns true. The
    // interstitial flag is read after this wait for the same reason.
    EXPECT_TRUE(RunUntil([partner] { return partner->IsRewardLoadedReactive().Value(); }))
        << "the stand-in names the rewarded kind";
    EXPECT_TRUE(partner->IsInterstitialLoadedReactive().Value());
    EXPECT_TRUE(advertising->IsAdvertAvailable(1)) << "the stand-in's advert point is served by the test partner";
}

TEST_F(StartUpTest, ZeroOrAbsentBackendValuesLeaveTheCurrentOnes) {
    StartServer();
    // The real client still carries the requests; the wrapper edits the answers on their way back,
    // so the game handles them as if the server had sent them.
    engine.SetHttpClient(std::make_unique<game_test::RewritingHttpClient>(
        std::make_unique<engine::CurlHttpClient>(), [](const engine::HttpRequest& request, engine::HttpResponse& r) {
            // Only the answer to the backend settings request is changed; the others pass through
            // untouched.
            if (request.body.find("\"action\":\"server\"") == std::string::npos) {
                return;
            }
            engine::json::Json answer = engine::json::Parse(r.body);
            // These keys stay in the answer with the value 0, while the two below are removed, so
            // both ways of giving no value are covered.
            for (const char* key : {"timeout", "attempts", "crashlog_tm", "fps", "ping_int"}) {
                answer[key] = 0;
            }
            answer.erase("consent");
            answer.erase("is_test_suite");
            r.body = engine::json::Dump(answer);
        }));
    game_test::CallLog log;
    game::GameServices services;
    auto push = std::make_unique<game_test::LoggedPush>(log);
    game_test::LoggedPush* push_ptr = push.get();
    services.push = std::move(push);
    game::GameOptions options = Options();
    options.queries.default_request_timeout = 7;
    options.queries.attempts = 9;
    core::GameLogger::SetCrashlogDelay(42);
    CreateGame(std::move(services), std::move(options));
    // The delay is static and belongs to no game. Setting it again after the creation makes the
    // start-up begin at 42 whatever the creation did with it.
    core::GameLogger::SetCrashlogDelay(42);
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    // The values from the options survive: a zero timeout or zero attempts taken literally would
    // replace the 7 and the 9.
    EXPECT_EQ(Game::QueryManager()->DefaultRequestTimeout(), 7);
    EXPECT_EQ(Game::QueryManager()->Attempts(), 9);
    EXPECT_EQ(core::GameLogger::CrashlogDelay(), 42);
    EXPECT_EQ(engine.Time().target_frame_rate, 60);
    // With the key absent the consent stays on, while the unchanged settings answer turns it off
    // in the test before.
    EXPECT_TRUE(Game::ShowConsent());
    EXPECT_FALSE(dynamic_cast<mobile::AdvertisingController*>(Game::AdvertisingController())->TestSuite());
    EXPECT_EQ(push_ptr->ping_interval, 0);
}

TEST_F(StartUpTest, VersionStopShowsTheUpdateMessageAndNeverCompletes) {
    StartServer();
    // The fault applies once, to the info request, so the stop comes in the middle of the chain,
    // after the registration.
    server->InjectFault(Fault{FaultKind::NewerVersion, "info", "", 1});
    game_test::CallLog log;
    auto windows = std::make_unique<game_test::FakeGameWindows>();
    game_test::FakeGameWindows* windows_ptr = windows.get();
    game::GameServices services;
    services.windows = std::move(windows);
    Game& root = CreateGame(std::move(services));
    ASSERT_EQ(RunToOutcome(), LoadState::Failed);
    EXPECT_TRUE(root.IsSskError());
    EXPECT_FALSE(root.IsLoaded());
    // Failing is not enough: the completion must not be reported as well, or code that waits for a
    // loaded game would go on.
    EXPECT_EQ(CountLogs("OnLoadComplete"), 0);
    EXPECT_EQ(CountLogs("!!!WRONG MOBILE VERSION!!!"), 1);
    EXPECT_NE(root.FailureReason().find("newer app version"), std::string::npos) << root.FailureReason();
    EXPECT_EQ(std::count(windows_ptr->calls.begin(), windows_ptr->calls.end(), "ForcedUpdate"), 0)
        << "not loaded: the preloader tells, no window";
    game::PreloaderScreen* preloader = Game::Preloader();
    EXPECT_TRUE(preloader->IsShown());
    EXPECT_TRUE(preloader->IsMessageShown());
    EXPECT_EQ(preloader->MessageText(), "Please update to the latest version to get the best new features.");
    EXPECT_TRUE(preloader->IsUpdateButtonShown());
    EXPECT_EQ(preloader->UpdateButtonText(), "Update");
    EXPECT_FALSE(preloader->IsProgressBarShown());
    EXPECT_EQ(CountLogs(game::DataLoader::SSK_ERROR), 1) << "the chain stops at its next session check";
    EXPECT_EQ(CountLogs("could not be loaded: " + root.FailureReason()), 1);

    // The click goes to the preloader's own button, as no window was opened for this stop.
    preloader->UpdateButton()->Click();
    ASSERT_NE(dynamic_cast<mobile::PlatformMobile*>(Game::Mobile()), nullptr);
    const std::vector<std::string>& app_calls = root.Application().Calls();
    EXPECT_EQ(std::count(app_calls.begin(), app_calls.end(), "open market://details?id=com.brantholm.game"), 1)
        << "the update button opens the application's own store page";

    // Calls the stop by hand a second time. The log count must stay at one, so the handler has to
    // notice that the game has already stopped.
    root.OnVersionError();
    EXPECT_EQ(CountLogs("!!!WRONG MOBILE VERSION!!!"), 1) << "a second stop does nothing";
}

TEST_F(StartUpTest, AForeignSessionKeyBeforeLoadingOnlyWarns) {
    StartServer();
    // The batch with the "init mobile start" event answers with another session's key; the consent check holds
    // the chain until that answer has been applied, so it surely arrives before loading completes.
    bool rewritten = false;
    // The lambda writes to a local flag by reference, so the test can tell when the edited answer
    // has gone through.
    engine.SetHttpClient(std::make_unique<game_test::RewritingHttpClient>(
        std::make_unique<engine::CurlHttpClient>(),
        [&rewritten](const engine::HttpRequest& request, engine::HttpResponse& r) {
            if (request.body.find("init mobile start") == std::string::npos) {
                return;
            }
            engine::json::Json answer = engine::json::Parse(r.body);
            engine::json::Json& first = answer["responses"][0];
            // With this field left in, the answer would set a new session key and there would be
            // nothing foreign about it.
            first.erase("fstssk");
            // Gives a positive key that differs from the one sent, without overflow: 5 becomes 6,
            // 2147483646 becomes 1, and 2147483647 becomes 2. A missing key counts as 0 and
            // becomes 1.
            first["ssk"] = first.value("ssk", 0) % 2147483646 + 1;
            r.body = engine::json::Dump(answer);
            rewritten = true;
        }));
    auto windows = std::make_unique<game_test::FakeGameWindows>();
    game_test::FakeGameWindows* windows_ptr = windows.get();
    engine::Promise<void> consent;
    // Both names refer to one pending promise, so resolving the local one below lets the waiting
    // start-up go on.
    windows_ptr->gdpr_check = consent;
    game::GameServices services;
    services.windows = std::move(windows);
    Game& root = CreateGame(std::move(services));
    ASSERT_TRUE(RunUntil([&] { return rewritten; }, 600));
    // The flag is set while the answer is still on its way to the game; two more frames let the
    // game apply it before the log is read.
    RunFrames(2);
    EXPECT_EQ(CountLogs("!!!WRONG SESSION KEY!!!"), 1);
    // The warning alone must not end the start-up; it is still waiting for the consent.
    EXPECT_EQ(root.State(), LoadState::Loading);
    consent.Resolve();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    EXPECT_FALSE(root.IsSskError());
    EXPECT_FALSE(Game::QuitRequested());
    EXPECT_TRUE(windows_ptr->info_windows.empty());
}

TEST_F(StartUpTest, AForeignSessionKeyAfterLoadingShowsTheNoticeThenQuits) {
    StartServer();
    auto windows = std::make_unique<game_test::FakeGameWindows>();
    game_test::FakeGameWindows* windows_ptr = windows.get();
    game::GameServices services;
    services.windows = std::move(windows);
    Game& root = CreateGame(std::move(services));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    // Rules out a warning from the start-up itself, so the single one counted later belongs to the
    // injected fault.
    ASSERT_EQ(CountLogs("!!!WRONG SESSION KEY!!!"), 0);

    // Injected only after the first screen is reached, because the same foreign key during loading
    // gives a warning and nothing else.
    server->InjectFault(Fault{FaultKind::OtherSessionKey, "uname", "", 1});
    engine::Promise<void> saved = player::UserData::SaveUserNameAndAvatarRequest(root.PlayerContext(), true);
    // The result of the wait is not used: if no window came, the size check below fails.
    RunUntil([&] { return !windows_ptr->info_windows.empty(); }, 600);
    EXPECT_EQ(CountLogs("!!!WRONG SESSION KEY!!!"), 1);
    ASSERT_EQ(windows_ptr->info_windows.size(), 1u);
    EXPECT_EQ(windows_ptr->calls.back(), "Info " + Game::Localize("attention") + " | " +
                                             Game::Localize("second_game_copy") + " | " + Game::Localize("ok"));
    EXPECT_TRUE(root.IsSskError());
    EXPECT_FALSE(Game::QuitRequested()) << "the game quits when the notice closes";
    // Resolving the promise stands for the player closing the notice. The quit follows within this
    // call, as no frames are run before the check.
    windows_ptr->info_windows.front().Resolve();
    EXPECT_TRUE(Game::QuitRequested());
}

// One failing request and what the start-up must say about it. The name becomes part of the test's
// name, so it is limited to letters, digits and underscores. The reason is only a part to be found
// in the full text, which begins with the step that failed.
struct FaultCase {
    const char* name;
    Fault fault;
    const char* reason_part;
};

class StartUpFaultTest : public GameFixture, public ::testing::WithParamInterface<FaultCase> {};

// Without error windows a failed request rejects at once, so every failure ends the start-up.
game::GameServices WithoutErrorWindows() {
    game::GameServices services;
    // The fake is left without error windows, the opposite of the test with the no-connection
    // window, where the request waits for the player.
    services.windows = std::make_unique<game_test::FakeGameWindows>();
    return services;
}

TEST_P(StartUpFaultTest, EndsWithAClearOutcome) {
    const FaultCase& c = GetParam();
    StartServer();
    server->InjectFault(c.fault);
    game::GameOptions options = Options();
    // One second keeps the case with the held answer short, and its expected reason names this
    // same value.
    options.queries.default_request_timeout = 1;
    Game& root = CreateGame(WithoutErrorWindows(), std::move(options));
    ASSERT_EQ(RunToOutcome(), LoadState::Failed) << c.name;
    EXPECT_NE(root.FailureReason().find(c.reason_part), std::string::npos) << root.FailureReason();
    EXPECT_FALSE(root.IsLoaded());
    game::PreloaderScreen* preloader = Game::Preloader();
    ASSERT_NE(preloader, nullptr);
    EXPECT_TRUE(preloader->IsShown());
    EXPECT_TRUE(preloader->IsMessageShown());
    // The player sees the same reason that the game reports, possibly with other words around it.
    EXPECT_NE(preloader->MessageText().find(root.FailureReason()), std::string::npos);
    // Lets go of the answer the timeout case is still holding on the server, after the outcome has
    // been checked.
    server->ReleaseHeld();
}

// Each row breaks a different request, so the expected step name changes with it. For the body
// that is not JSON only the step is given, which leaves the wording of the parser's message open.
INSTANTIATE_TEST_SUITE_P(
    Faults, StartUpFaultTest,
    ::testing::Values(FaultCase{"timeout", Fault{FaultKind::HoldAnswer, "reg_guest.php", "", 1},
                                "RegisterUser: NoInternetException: InternetReachability NotReachable "
                                "(no answer within 1 s)"},
                      FaultCase{"status500", Fault{FaultKind::Status500, "info", "", 1},
                                "GetUserInfo: NoInternetException: InternetReachability NotReachable (HTTP 500)"},
                      FaultCase{"non_json", Fault{FaultKind::NonJsonBody, "server", "", 1}, "GetBackendServer: "},
                      FaultCase{"error_text", Fault{FaultKind::ErrorText, "get_profile.php", "Unknown device", 1},
                                "GetProfile: ServerLogicException: Unknown device"}),
    [](const ::testing::TestParamInfo<FaultCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(StartUpTest, ServerDownEndsTheStartUpOfAGameWithoutErrorWindows) {
    StartServer();
    // The options carry the server's address, so they are made while the server still runs and are
    // used after it has stopped.
    game::GameOptions options = Options();
    server->Stop();
    Game& root = CreateGame(WithoutErrorWindows(), std::move(options));
    ASSERT_EQ(RunToOutcome(), LoadState::Failed);
    // The searched text ends inside the bracket, so the details after "no connection" may vary.
    EXPECT_NE(root.FailureReason().find("RegisterUser: NoInternetException: InternetReachability NotReachable "
                                        "(no connection"),
              std::string::npos)
        << root.FailureReason();
}

TEST_F(StartUpTest, TheNoConnectionWindowHoldsTheStepUntilItClosesThenTheRequestIsSentAgain) {
    StartServer();
    // Remembered because the game keeps calling this address; the server has to come back on the
    // same port to be found.
    const int port = server->Port();
    game::GameOptions options = Options();
    server->Stop();
    game_test::FakeErrorWindows error_windows;
    auto windows = std::make_unique<game_test::FakeGameWindows>();
    // With error windows supplied, a failed request opens one and waits, where the tests without
    // them see it reject at once.
    windows->error_windows = &error_windows;
    game::GameServices services;
    services.windows = std::move(windows);
    Game& root = CreateGame(std::move(services), std::move(options));
    RunUntil([&] { return !error_windows.shown.empty(); }, 600);
    ASSERT_EQ(error_windows.shown.size(), 1u);
    EXPECT_EQ(error_windows.shown[0].key, "no_connection");
    // Gives the game time to retry or give up by itself, so the state check shows that it does
    // neither.
    RunFrames(30);
    EXPECT_EQ(root.State(), LoadState::Loading) << "the player decides: the request waits for the window";

    server::ServerOptions again;
    again.port = port;
    // The server is up again before the window closes, since closing is what sends the request
    // again.
    StartServer(again);
    error_windows.CloseLast();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
}

TEST_F(StartUpTest, ReloadKeepsOneNetworkServiceAndOnePaymentSubscription) {
    StartServer();
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen);
    // The pointer is kept to compare identity after the reload; an equal but newly made service
    // would not pass.
    network::GameNetwork* network = Game::Network();
    root.Reload(false, false);
    // Waits for the reload to begin, as the state would otherwise still be the FirstScreen of the
    // first start-up.
    ASSERT_TRUE(RunUntil([&] { return root.State() == LoadState::Loading; }, 100));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    EXPECT_EQ(Game::Network(), network);
    auto* mobile = dynamic_cast<mobile::PlatformMobile*>(Game::Mobile());
    ASSERT_NE(mobile, nullptr);
    EXPECT_EQ(root.GetGameObject().GetComponents<mobile::PlatformMobile>().size(), 1u) << "made once per process";
    auto* store = dynamic_cast<mobile::EngineIAP*>(mobile->Purchases());
    ASSERT_NE(store, nullptr);
    // A handler added at each start-up without the old one being removed would make this 2, and
    // one payment would then be handled twice.
    EXPECT_EQ(store->PaymentHandlerCount(), 1u);
    EXPECT_TRUE(store->IsInited());
    EXPECT_EQ(CountLogs("[EngineIAP]: Start initialize"), 1) << "started once for the process";
    // The chain itself did run a second time, so the single counts above come from reuse and not
    // from a reload that never happened.
    EXPECT_EQ(CountSteps("CreateBase"), 2);
}

} // namespace
