// The game's windows as the running root opens them: the request service's error and no-connection windows, the
// stops' notices and the no-free-space notice, pressed through the UI driver against the stand-in server.
#include "engine/files.h"
#include "engine/widgets/rich_text.h"
#include "foundation/utils_files.h"
#include "game/game.h"
#include "game_fixture.h"
#include "network/error_windows.h"
#include "network/operations/level_end_operation.h"
#include "network/operations/level_start_operation.h"
#include "player/player_context.h"
#include "player/player_windows.h"
#include "player/user_data.h"
#include "static_data/player_level.h"
#include "server/fault_injector.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/windows_controller.h"
#include "windows/forced_update_window.h"
#include "windows/info_window.h"
#include "windows/level_up_window.h"
#include "windows/no_connection_window.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;
using server::Fault;
using server::FaultKind;
using ::testing::ElementsAre;

// Tests reach a window through Current, compare its texts with WindowTexts and answer it with
// Press. Most first run the game to FirstScreen, then provoke a window with a server fault or a
// direct call.
class WindowsRootTest : public GameFixture {
protected:
    WindowsRootTest() { test_support::AddWindowServiceDumps(); }

    // Gives null both when there is no windows controller yet and when no window is open, so a
    // test can poll it from the first frame of the start-up.
    ui::AbstractWindow* Current() const {
        ui::WindowsController* windows = Game::Windows();
        return windows != nullptr ? windows->CurrentScreen().Value().Get() : nullptr;
    }
    template <class T> T* CurrentAs() const { return dynamic_cast<T*>(Current()); }
    // Waits until a T is on top and has finished opening. The type check comes first, so Current()
    // is known to be non-null when IsOpening is asked.
    template <class T> bool RunUntilCurrent(long long max_frames = MAX_FRAMES) {
        return RunUntil([this] { return CurrentAs<T>() != nullptr && !Current()->IsOpening(); }, max_frames);
    }

    // What the current window shows, in drawing order.
    std::vector<std::string> WindowTexts() {
        std::vector<std::string> texts;
        if (ui::AbstractWindow* window = Current()) {
            for (engine::RichText* text : window->GetGameObject().GetComponentsInChildren<engine::RichText>()) {
                // Hidden and empty texts are left out, so an exact comparison of the list also
                // proves that nothing else is on view.
                if (driver.IsShown(text->GetGameObject()) && !text->Text().empty()) {
                    texts.push_back(text->Text());
                }
            }
        }
        return texts;
    }
    // The current window's button first: the HUD under it may carry the same label.
    bool Press(const std::string& label) {
        engine::GameObject* text = nullptr;
        if (ui::AbstractWindow* window = Current()) {
            for (engine::RichText* candidate : window->GetGameObject().GetComponentsInChildren<engine::RichText>()) {
                if (candidate->Text() == label) {
                    text = &candidate->GetGameObject();
                    break;
                }
            }
        }
        // With no window open, or none of its texts matching, the search widens to the whole
        // screen.
        text = text != nullptr ? text : driver.FindText(label);
        if (text == nullptr) {
            ADD_FAILURE() << "no button \"" << label << "\" on\n" << driver.ScreenDump();
            return false;
        }
        // The label is a child of its button, so the click goes to the text's parent.
        return driver.Click(*text->Parent());
    }

    test_support::UiDriver driver{engine};
};

TEST_F(WindowsRootTest, AStartUpWhoseRequestFailsShowsTheNoConnectionWindowAndItsRetryCompletesTheStartUp) {
    StartServer();
    // The port is read while the server still runs, because a second server has to come up on the
    // same one later. The options are taken before the stop too, and the game starts with them
    // while nobody answers.
    const int port = server->Port();
    game::GameOptions options = Options();
    server->Stop();
    Game& root = CreateGame({}, std::move(options));
    ASSERT_TRUE(RunUntilCurrent<windows::NoConnectionWindow>());
    // The button reads "ok" here, while the tests that run after loading press "OK", so the label
    // has to be matched as it stands at this stage.
    EXPECT_EQ(WindowTexts(), (std::vector<std::string>{"Connection error", "Internet connection required", "ok"}))
        << "the texts have not loaded yet";
    // Nothing is pressed during these frames. The state must stay Loading, neither failing nor
    // moving on by itself.
    RunFrames(120);
    EXPECT_EQ(root.State(), LoadState::Loading) << "the request waits for the player";

    server::ServerOptions again;
    // The running game keeps the options it was started with, so the new server must listen on the
    // old port for the retry to reach it.
    again.port = port;
    StartServer(again);
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(Press("ok"));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    // The start-up went through a failure and a retry, yet the player must be registered once and
    // not twice.
    EXPECT_EQ(CountSteps("RegisterUser"), 1);
    EXPECT_TRUE(Game::Windows()->NewWindowsCreationAvailable()) << "no creation lock is left";
}

// An error answer shows the error window when another request waits behind the failed one.
TEST_F(WindowsRootTest, AnErrorAnswerWithARequestBehindItShowsTheErrorWindowThatOnlyItsButtonCloses) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    // The fault is used up by the first "uname" answer, so the second request, which is the same
    // operation, can succeed.
    server->InjectFault(Fault{FaultKind::ErrorText, "uname", "Bad name", 1});
    bool first_rejected = false;
    bool second_resolved = false;
    player::UserData::SaveUserNameAndAvatarRequest(game->PlayerContext(), true)
        .Done([] {}, [&](const engine::Error&) { first_rejected = true; });
    player::UserData::SaveUserNameAndAvatarRequest(game->PlayerContext(), true).Done([&] { second_resolved = true; });
    ASSERT_TRUE(RunUntilCurrent<windows::InfoWindow>());
    // The caller's rejection has already arrived while the window is still open; it does not wait
    // for the button.
    EXPECT_TRUE(first_rejected);
    EXPECT_EQ(WindowTexts(), (std::vector<std::string>{"Error", "Something went wrong. Please try again.", "OK"}));
    // The window shows a general text, not the server's "Bad name". Which error it was and which
    // operation caused it can be read from the log parameters.
    EXPECT_EQ(Current()->LogParams()["key"], "game_logic_error");
    EXPECT_EQ(Current()->LogParams()["actions"], "uname");
    driver.Back();
    ASSERT_TRUE(driver.Settle());
    ASSERT_NE(CurrentAs<windows::InfoWindow>(), nullptr) << "the back key does not close it";
    ASSERT_TRUE(Press("OK"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(Game::Windows()->NewWindowsCreationAvailable());
    // The second request is checked after the window has closed, which shows that the failure
    // ahead of it did not drop it from the queue.
    EXPECT_TRUE(RunUntil([&] { return second_resolved; }, 600)) << "the request behind it went through";
}

TEST_F(WindowsRootTest, AForeignSessionKeyAfterLoadingShowsTheSecondCopyNoticeAndItsOkQuits) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    server->InjectFault(Fault{FaultKind::OtherSessionKey, "uname", "", 1});
    player::UserData::SaveUserNameAndAvatarRequest(game->PlayerContext(), true)
        .Done([] {}, [](const engine::Error&) {});
    ASSERT_TRUE(RunUntilCurrent<windows::InfoWindow>());
    EXPECT_EQ(WindowTexts(), (std::vector<std::string>{
                                 "Attention", "The game was started on another device. This copy will close.", "OK"}));
    // The notice alone must not quit: the request to quit comes with the press on OK. Checking
    // before and after the press pins down that order.
    EXPECT_FALSE(Game::QuitRequested());
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(Press("OK"));
    EXPECT_TRUE(Game::QuitRequested());
}

TEST_F(WindowsRootTest, ASecondCopyNoticeThatCannotOpenQuitsAtOnce) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    // The lock stands for any part of the game that forbids new windows. The notice then cannot
    // open, and there is no button that could ask for the quit.
    Game::Windows()->AddNewWindowsCreationAvailableLock("Tutorial");
    server->InjectFault(Fault{FaultKind::OtherSessionKey, "uname", "", 1});
    player::UserData::SaveUserNameAndAvatarRequest(game->PlayerContext(), true)
        .Done([] {}, [](const engine::Error&) {});
    // Nothing is pressed here, so the quit has to come from the failed opening itself.
    ASSERT_TRUE(RunUntil([] { return Game::QuitRequested(); }, 600));
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(WindowsRootTest, ANewerVersionAfterLoadingShowsTheForcedUpdateWhoseButtonOpensTheStore) {
    StartServer();
    Game& root = CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    server->InjectFault(Fault{FaultKind::NewerVersion, "uname", "", 1});
    player::UserData::SaveUserNameAndAvatarRequest(root.PlayerContext(), true).Done([] {}, [](const engine::Error&) {});
    ASSERT_TRUE(RunUntilCurrent<windows::ForcedUpdateWindow>());
    EXPECT_EQ(WindowTexts(),
              (std::vector<std::string>{"Update available",
                                        "A new version of the game is out. Please update to keep playing.", "Update"}));
    // Back is pressed first and the button afterwards, so the final check covers both ways a
    // player might try to get rid of the window.
    driver.Back();
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(Press("Update"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_NE(CurrentAs<windows::ForcedUpdateWindow>(), nullptr) << "it never closes";
    const std::vector<std::string>& calls = root.Application().Calls();
    // A count of exactly one shows that the back key did not open the store as well and that one
    // press opens it once.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "open market://details?id=com.brantholm.game"), 1);
}

// The request service calls back only its latest failure's window; one that came while a window was open opened
// none, so the open window's button answers it.
TEST_F(WindowsRootTest, TheOpenWindowsButtonAnswersAFailureThatCameWhileItWasOpen) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    // The error windows are called directly, without a server fault, so that the test decides
    // exactly when the second failure arrives.
    network::IErrorWindows* errors = Game::GameWindows()->ErrorWindows();
    ASSERT_NE(errors, nullptr);
    std::vector<std::string> answered;
    // Both callbacks write to the same list, so it records which of them ran and whether either
    // ran twice.
    errors->ShowNoConnection([&] { answered.emplace_back("first"); }, engine::json::Json::object());
    ASSERT_TRUE(RunUntilCurrent<windows::NoConnectionWindow>(60));
    // This arrives while the no-connection window is open. No second window appears, but its
    // callback takes the place of the first one.
    errors->ShowError(
        "server_not_available", "", [&] { answered.emplace_back("second"); }, engine::json::Json::object());
    ASSERT_TRUE(driver.Settle());
    ASSERT_NE(CurrentAs<windows::NoConnectionWindow>(), nullptr);
    ASSERT_TRUE(Press("OK"));
    ASSERT_TRUE(driver.Settle());
    // One press gives one answer, the later one. Had both callbacks been kept, the list would hold
    // "first" too.
    EXPECT_THAT(answered, ElementsAre("second"));
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(WindowsRootTest, TheNoFreeSpaceNoticeOpensOncePerRun) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    RunFrames(30);
    // With zero bytes reported free, even the 1024 asked for below cannot fit, whatever the disk
    // of the test machine holds.
    engine.Files()->SetFreeBytesOverride(0);
    EXPECT_FALSE(foundation::Utils::CheckAvailableSpace(1024));
    ASSERT_TRUE(RunUntilCurrent<windows::InfoWindow>(60));
    EXPECT_EQ(WindowTexts(),
              (std::vector<std::string>{"Attention",
                                        "Not enough free space on the device. Free some space and try again.", "OK"}));
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(Press("OK"));
    ASSERT_TRUE(driver.Settle());
    // The check still answers false the second time. It is the notice that is limited to once, not
    // the result.
    EXPECT_FALSE(foundation::Utils::CheckAvailableSpace(1024));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Current(), nullptr) << "shown once per run\n" << driver.ScreenDump();
}

} // namespace

namespace {

TEST_F(WindowsRootTest, APlayersMessageOpensAnInfoWindowWithoutButtonsThatATapOutsideCloses) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    player::IPlayerWindows* player_windows = game->PlayerContext().Windows();
    ASSERT_NE(player_windows, nullptr);
    player_windows->ShowInfo("Attention", "The event has ended");
    ASSERT_TRUE(RunUntilCurrent<windows::InfoWindow>());
    EXPECT_EQ(WindowTexts(), (std::vector<std::string>{"Attention", "The event has ended"}));
    // Without a button the window must be closable in another way, which is why CanClose is
    // checked next and a tap outside is tried after it.
    EXPECT_EQ(CurrentAs<windows::InfoWindow>()->ButtonPlace()->ChildCount(), 0u);
    EXPECT_TRUE(Current()->CanClose().Value());
    // The press lands near the corner of the screen, away from the window. A frame runs between
    // press and release so that the input is seen as a tap with two separate steps.
    engine.GetInput().PressPointer({20.0f, 20.0f});
    RunFrames(1);
    engine.GetInput().ReleasePointer();
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(WindowsRootTest, ABattleEndOverTwoLevelsOpensALevelUpWindowPerLevelThatItsClaimCloses) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    // The battle has to be started on the server before its end can be sent.
    ASSERT_TRUE(Send(std::make_shared<network::LevelStartOperation>()));
    // Enough experience for two levels: each "user_levelup" answer opens its window over the one before.
    ASSERT_TRUE(Send(std::make_shared<network::LevelEndOperation>(
        engine::json::Json{{"wave", 50}, {"monster_killed", 0}, {"boss_killed", 0}, {"rs", 2}})));
    // The end's answer alone does not bring the new level: level-ups arrive as answers of their
    // own. Waiting for level 3 makes sure that both have come before the windows are counted.
    ASSERT_TRUE(RunUntil([] { return Game::User()->Level().Value()->Id == 3; }, 600));
    ASSERT_TRUE(RunUntilCurrent<windows::LevelUpWindow>());
    ASSERT_TRUE(driver.Settle());
    std::vector<std::string> shown;
    // The later window lies on top, so the levels are met in reverse: level 3 is claimed first,
    // which uncovers level 2, and after that claim no window is left.
    for (int level = 3; level >= 2; --level) {
        SCOPED_TRACE(level);
        ASSERT_NE(CurrentAs<windows::LevelUpWindow>(), nullptr) << driver.ScreenDump();
        const std::vector<std::string> texts = WindowTexts();
        // The level number is looked for among all the texts, so the test does not depend on where
        // the window draws it.
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(level)), texts.end()) << driver.ScreenDump();
        ASSERT_TRUE(Press("Claim"));
        ASSERT_TRUE(driver.Settle());
    }
    EXPECT_EQ(Current(), nullptr);
}

} // namespace
