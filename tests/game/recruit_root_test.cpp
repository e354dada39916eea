// The recruit scene under the running game: the lobby's recruit button opens the real window, and ten recruits
// against the stand-in play out its answer (the cards it throws away, the free recruit it earns) to the end.
#include "game/game.h"
#include "game_fixture.h"
#include "hud/lobby/lobby_buttons.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "network/operations/test_add_item_operation.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item.h"
#include "static_data/static_data.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/windows_controller.h"
#include "windows/claimed_windows.h"
#include "windows/recruit_window.h"

#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;
using windows::RecruitState;
using windows::RecruitWindow;

class RecruitRootTest : public game_test::GameFixture {
protected:
    RecruitRootTest() {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        test_support::AddWindowServiceDumps();
    }
    void StartUp() {
        StartServer();
        CreateGame();
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
        ASSERT_TRUE(driver.Settle());
    }
    RecruitWindow* Open() { return Game::Windows()->GetOpenWindow<RecruitWindow>(); }
    void PlayUntil(RecruitState state) {
        ASSERT_TRUE(RunUntil([&] { return Open() != nullptr && Open()->State() == state; }, 60 * 120));
    }
    int32_t ScrollId() const { return Game::Static()->Items().GetByCode("scroll")->Id; }

    test_support::UiDriver driver{engine};
};

TEST_F(RecruitRootTest, TheLobbysRecruitButtonOpensTheRecruitSceneAndTenRecruitsPlayOutTheStandInsAnswer) {
    StartUp();
    hud::RecruitButton* button = hud::CurrentMainScreen()->HomeScreen()->RecruitButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    RecruitWindow* window = Open();
    ASSERT_NE(window, nullptr) << driver.ScreenDump();
    EXPECT_EQ(CountLogs("RecruitWindow is not built yet"), 0);
    EXPECT_EQ(window->RecruitCountText(), "0/5");

    ASSERT_TRUE(server->SetTester(Game::User()->Uid(), true));
    ASSERT_TRUE(Send(std::make_shared<network::TestAddItemOperation>(ScrollId(), 100)));
    ASSERT_TRUE(driver.Settle());
    const int64_t scrolls = Game::User()->Items()->Get(ScrollId());
    ASSERT_GE(scrolls, 100);
    ASSERT_TRUE(driver.Click(window->RecruitTenButton()->GetGameObject()));
    ASSERT_TRUE(RunUntil([&] { return window->State() != RecruitState::BeforePaidRecruiting; }, 600));
    EXPECT_EQ(Game::User()->Items()->Get(ScrollId()), scrolls - 10) << "the stand-in takes a scroll a recruit";
    // Ten paid recruits earn one free recruit; each recruit grants one of the three cards it shows.
    EXPECT_EQ(window->ClaimedItems().size(), 11u);
    PlayUntil(RecruitState::BeforeFreeRecruiting);
    EXPECT_EQ(window->WonEntries().size(), 10u);
    ASSERT_TRUE(driver.Click(window->FreeButton()->GetGameObject()));
    PlayUntil(RecruitState::BeforePaidRecruiting);
    EXPECT_EQ(window->WonEntries().size(), 11u);
    EXPECT_EQ(window->FreeRecruitsInRowCount(), 1);
    EXPECT_EQ(window->RecruitCountText(), "1/8");

    EXPECT_EQ(CountLogs("ended its walk"), 0) << "every guard's kill comes while its figures walk";

    ASSERT_TRUE(driver.Click(window->CloseButton()->GetGameObject()));
    RunFrames(60);
    EXPECT_EQ(Open(), nullptr);
    // The drop shows the won cards (a mythic one first, on its own window).
    ui::WindowsController& service = *Game::Windows();
    EXPECT_TRUE(service.GetOpenWindow<windows::ClaimedMythicWindow>() != nullptr ||
                service.GetOpenWindow<windows::ClaimedManyWindow>() != nullptr)
        << driver.ScreenDump();
}

} // namespace
