// The nick change as the running lobby reaches it: the profile window's change-name button opens the real window.
#include "game/game.h"
#include "game_fixture.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/windows_controller.h"
#include "ui_views/change_name_button.h"
#include "ui_views/profile_button.h"
#include "windows/change_name_window.h"

#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;

// The screen size and the window dumps are set up in the constructor, so they are in place before
// the test body creates the game.
class ChangeNameRootTest : public game_test::GameFixture {
protected:
    ChangeNameRootTest() {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        test_support::AddWindowServiceDumps();
    }
    // Bound to the base fixture's engine, which is built before this member and outlives it.
    test_support::UiDriver driver{engine};
};

TEST_F(ChangeNameRootTest, TheProfilesChangeNameButtonOpensTheRealWindow) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    // Reaching the first screen ends the loading only; the interface has to come to rest before
    // the profile button is looked up and clicked.
    ASSERT_TRUE(driver.Settle());
    auto* profile = hud::CurrentMainScreen()->GetGameObject().GetComponentInChildren<ui_views::ProfileButton>();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(driver.Click(profile->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    // The button is searched for inside the current screen, which is the profile only once the
    // click above has settled.
    auto* button =
        Game::Windows()->CurrentScreen().Value()->GetGameObject().GetComponentInChildren<ui_views::ChangeNameButton>();
    ASSERT_NE(button, nullptr) << driver.ScreenDump();
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    // The lookup is by window type, so another window opened by the click would give null and fail
    // here.
    auto* window = Game::Windows()->GetOpenWindow<windows::ChangeNameWindow>();
    ASSERT_NE(window, nullptr) << driver.ScreenDump();
}

} // namespace
