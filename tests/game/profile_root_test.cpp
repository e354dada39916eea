// The player's profile as the running lobby opens it: a tap on the lobby's player panel.
#include "engine/widgets/rich_text.h"
#include "game/game.h"
#include "game_fixture.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "player/user_data.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/windows_controller.h"
#include "ui_views/profile_button.h"
#include "windows/player_profile_window.h"

#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

// Opens the profile window the way a player does, by a click on the lobby's panel, and compares
// the nick on its label with the one in the user data. The game must reach its first screen and
// the UI must settle before the lobby is looked up, and settle again before the window is.
class ProfileRootTest : public GameFixture {
protected:
    ProfileRootTest() {
        // The screen size is set in the constructor, before the test creates the game, so the UI
        // never sees another size.
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        test_support::AddWindowServiceDumps();
    }
    test_support::UiDriver driver{engine};
};

TEST_F(ProfileRootTest, ATapOnTheLobbysPlayerPanelOpensTheProfileWindowWithThePlayersNick) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    ASSERT_TRUE(driver.Settle());
    hud::MainScreen* lobby = hud::CurrentMainScreen();
    ASSERT_NE(lobby, nullptr);
    auto* button = lobby->GetGameObject().GetComponentInChildren<ui_views::ProfileButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    // The cast gives null if another window is on top, and the check below then fails with a dump
    // of the screen.
    auto* window = dynamic_cast<windows::PlayerProfileWindow*>(Game::Windows()->CurrentScreen().Value().Get());
    ASSERT_NE(window, nullptr) << driver.ScreenDump();
    const std::string nick = Game::User()->Nick().Value();
    // Without this check an empty nick would match an empty label and the comparison would prove
    // nothing.
    ASSERT_FALSE(nick.empty());
    engine::GameObject* label = window->GetGameObject().Find("Content/Player/Nick");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::RichText>()->Text(), nick);
    EXPECT_TRUE(driver.IsShown(*label)) << driver.ScreenDump();
}

} // namespace
