// The portrait change as the running lobby reaches it: the profile window's portrait button opens the real window,
// and a selected avatar goes to the stand-in server, whose answer the window then shows as current.
#include "game/game.h"
#include "game_fixture.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "network/operations/test_add_item_operation.h"
#include "network/query_manager.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"
#include "player/user_data.h"
#include "static_data/item.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/windows_controller.h"
#include "ui_views/change_portrait_button.h"
#include "ui_views/profile_button.h"
#include "ui_views/views_hooks.h"
#include "windows/change_portrait_window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using game::Game;
using game::LoadState;

// Adds to the game fixture a portrait-shaped screen, window dumps for failure messages and a
// driver that clicks through the interface.
class ChangePortraitRootTest : public game_test::GameFixture {
protected:
    ChangePortraitRootTest() {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        test_support::AddWindowServiceDumps();
    }
    // Opens the profile from the lobby, then the portrait change from the profile's portrait.
    windows::ChangePortraitWindow* OpenFromTheProfile() {
        // Returns null when a step fails, and the caller asserts on that. Checks in here are
        // EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
        auto* profile = hud::CurrentMainScreen()->GetGameObject().GetComponentInChildren<ui_views::ProfileButton>();
        EXPECT_NE(profile, nullptr);
        // EXPECT does not stop the function, so the null test comes first and short-circuits
        // before the pointer is used. The click and the settling then run in that order.
        if (profile == nullptr || !driver.Click(profile->GetGameObject()) || !driver.Settle()) {
            return nullptr;
        }
        // Runs after the profile has settled, so the current screen is the profile and the search
        // covers its children.
        auto* button = Game::Windows()->CurrentScreen().Value()->GetGameObject()
                           .GetComponentInChildren<ui_views::ChangePortraitButton>();
        EXPECT_NE(button, nullptr) << driver.ScreenDump();
        if (button == nullptr || !driver.Click(button->GetGameObject()) || !driver.Settle()) {
            return nullptr;
        }
        return Game::Windows()->GetOpenWindow<windows::ChangePortraitWindow>();
    }
    test_support::UiDriver driver{engine};
};

TEST_F(ChangePortraitRootTest, TheProfilesPortraitButtonOpensTheRealWindowAndASelectedAvatarReachesTheServer) {
    StartServer();
    CreateGame();
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    ASSERT_TRUE(driver.Settle());
    windows::ChangePortraitWindow* window = OpenFromTheProfile();
    ASSERT_NE(window, nullptr) << driver.ScreenDump();
    windows::AvatarChangePanel& avatars = *window->AvatarPanel();
    // With two or more avatars there is one to change to; the next lines take the last and make
    // sure it is not the one already selected.
    ASSERT_GE(avatars.Views().size(), 2u);
    windows::PortraitElementView* wanted = avatars.Views().back();
    ASSERT_NE(avatars.SelectedPortraitElement().Value(), wanted);

    // The new player owns no avatar: the stand-in grants one to a tester.
    ASSERT_TRUE(server->SetTester(Game::User()->Uid(), true));
    player::PlayerContext& context = *ui_views::Hooks().player;
    bool granted = false;
    // Grants one piece of the wanted avatar's item through the game's own request queue, so the
    // server and the client agree that the player owns it.
    context.Queries()
        ->RequestPromise(std::make_shared<network::TestAddItemOperation>(wanted->Item()->Id, 1))
        .Done(
            [&](const std::shared_ptr<const network::BaseApiResponse>& answer) {
                // The answer is applied before the flag is raised, so when the wait below ends the
                // user data already holds the new item.
                context.Updater().Update(*answer);
                granted = true;
            },
            [](const engine::Error& error) { ADD_FAILURE() << error.ToString(); });
    ASSERT_TRUE(RunUntil([&] { return granted; }, 600));
    EXPECT_FALSE(wanted->IsLockedShown()) << "the lock follows the grant";
    ASSERT_TRUE(driver.Settle());

    // Clicking the avatar only marks it as the candidate. The select button must be unlocked for
    // it before the second click can send the change.
    ASSERT_TRUE(driver.Click(wanted->GetGameObject()));
    ASSERT_FALSE(window->SelectButton()->Locked()) << driver.ScreenDump();
    ASSERT_TRUE(driver.Click(window->SelectButton()->GetGameObject()));
    // The selection follows the server's answer, so it is awaited, for at most 600 frames, rather
    // than checked right after the click.
    ASSERT_TRUE(RunUntil([&] { return avatars.SelectedPortraitElement().Value() == wanted; }, 600));
    EXPECT_EQ(Game::User()->AvatarItem().Value(), wanted->Item());
    // The wanted avatar is now the current one, so there is nothing left to select and the button
    // is locked again.
    EXPECT_TRUE(window->SelectButton()->Locked());
}

} // namespace
