// The lobby under the running game: the first screen after the load is its home page, Play starts the battle or
// sends the player to the energy purchase, and the player state's windows reach the lobby.
#include "battle/playfield_view.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/game_reloader.h"
#include "game_fixture.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "player/player_context.h"
#include "player/player_windows.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/static_data.h"
#include "support/lobby_stub_windows.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/windows_controller.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

using game_test::START_MS;

// The tests run the whole game but put recording stub windows behind the lobby, so a request for a
// window can be checked by its text as well as by what opens. StartUp hands the stubs to the game
// as a service and loads to the first screen; a change of the battle's cost has to come before it.
// After that, clicks go through the driver and results are read from the current lobby, the
// playfield and the stubs' request list.
class LobbyRootTest : public GameFixture {
protected:
    LobbyRootTest() {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        test_support::AddWindowServiceDumps();
    }

    // The energy a battle costs, in the data copy.
    void SetBattleEnergy(int count) {
        // The match is on exact text. SetBattleEnergy(1000) leaves {"id":3,"cnt":1000}, which the
        // load then reads, so call it before StartUp.
        ReplaceInSettings(R"("energy_level_start":{"id":3,"cnt":5})",
                          R"("energy_level_start":{"id":3,"cnt":)" + std::to_string(count) + "}");
    }

    // Start-up to the first screen against the stand-in, with the stub windows behind the lobby.
    void StartUp() {
        engine.SetClock(std::make_unique<engine::ManualClock>(START_MS));
        StartServer();
        test_support::RegisterLobbyStubWindows(engine);
        // The opener gets a function and not a pointer, since no game, and so no windows
        // controller, exists yet.
        auto opener = std::make_unique<test_support::StubLobbyWindows>([] { return Game::Windows(); });
        // The bare pointer is taken before the move below gives the opener away. From then on the
        // game's services own it, and the tests only look at it.
        stubs = opener.get();
        game::GameServices services;
        services.lobby_windows = std::move(opener);
        CreateGame(std::move(services));
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
        ASSERT_TRUE(driver.Settle());
    }

    static hud::MainScreen* Lobby() { return hud::CurrentMainScreen(); }
    // This needs a lobby, so call it only after StartUp. It looks the button up each time, so it
    // follows a rebuilt lobby.
    engine::GameObject& PlayButton() { return Lobby()->HomeScreen()->PlayButton()->GetGameObject(); }

    test_support::UiDriver driver{engine};
    test_support::StubLobbyWindows* stubs = nullptr;
};

TEST_F(LobbyRootTest, TheFirstScreenAfterTheLoadIsTheHomePageWithItsPriceAndTabs) {
    StartUp();
    ASSERT_NE(Lobby(), nullptr);
    EXPECT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->HomeScreen());
    EXPECT_TRUE(driver.IsReachable(PlayButton()));
    // Comparing addresses shows that the "5" found on the screen is Play's own label, the cnt 5 of
    // energy_level_start, and not some other number.
    EXPECT_EQ(driver.FindText("5"), &Lobby()->HomeScreen()->PlayButton()->TextField()->GetGameObject())
        << "the energy a battle costs\n" << driver.ScreenDump();
    EXPECT_NE(driver.FindText("Battle"), nullptr) << "the home tab's title\n" << driver.ScreenDump();
    for (int page : {hud::MainScreen::TAB_SHOP, hud::MainScreen::TAB_UNITS, hud::MainScreen::TAB_ARTIFACTS}) {
        EXPECT_FALSE(Lobby()->Screen(page)->GetGameObject().ActiveSelf()) << "page " << page;
    }
    // The locked tab must not react to a click, so the check is that it can't be reached, not that
    // it is hidden.
    EXPECT_FALSE(driver.IsReachable(Lobby()->Tab(hud::MainScreen::TAB_LOCK)->GetGameObject()));
}

TEST_F(LobbyRootTest, PlayWithEnoughEnergyStartsTheBattleAndShowsItsHalf) {
    StartUp();
    const int64_t energy_before = Game::User()->Items()->Get(Game::Static()->Items().Energy());
    // A precondition: with less than the 5 a battle costs, Play would take the purchase path of
    // the next test.
    ASSERT_GE(energy_before, 5);
    ASSERT_TRUE(driver.Click(PlayButton()));
    ASSERT_TRUE(RunUntil([this] {
        battle::PlayfieldView* view = game->Playfiled().Get();
        return view != nullptr && view->Inited();
    }));
    // An empty list shows that Play asked for no window on its way into the battle.
    EXPECT_TRUE(stubs->Requests().empty());
    EXPECT_FALSE(Lobby()->GetGameObject().ActiveInHierarchy()) << "the battle half is shown";
    // The battle is ended directly on the game, without the pause window, and one frame is enough
    // for the lobby to come back.
    game->EndGame();
    driver.Frames(1);
    EXPECT_TRUE(driver.IsReachable(PlayButton())) << "back in the lobby after the battle";
}

TEST_F(LobbyRootTest, PlayWithoutEnoughEnergyOpensTheEnergyPurchaseAndStartsNothing) {
    SetBattleEnergy(1000);
    StartUp();
    ASSERT_TRUE(driver.Click(PlayButton()));
    ASSERT_TRUE(driver.Settle());
    // Comparing the whole list shows that one window was asked for, with no arguments, and nothing
    // besides.
    EXPECT_EQ(stubs->Requests(), std::vector<std::string>{"BuyEnergyWindow()"});
    auto* window = Game::Windows()->GetOpenWindow<test_support::stubs::BuyEnergyWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(driver.IsShown(window->TitleText()->GetGameObject()));
    EXPECT_EQ(game->Playfiled().Get(), nullptr);
    // A battle could also start with a delay, so the playfield is checked again after 60 frames
    // with the window still open.
    RunFrames(60);
    EXPECT_EQ(game->Playfiled().Get(), nullptr) << "no battle starts later either";

    ASSERT_TRUE(driver.Click(*window->GetGameObject().Find("Close")));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Game::Windows()->GetOpenWindow<test_support::stubs::BuyEnergyWindow>(), nullptr);
    EXPECT_TRUE(driver.IsReachable(PlayButton()));
}

TEST_F(LobbyRootTest, ThePlayerStatesWindowsSelectTheLobbysShopAndOpenTheEnergyPurchase) {
    StartUp();
    player::IPlayerWindows* windows = game->PlayerContext().Windows();
    ASSERT_NE(windows, nullptr) << "the root installs the player state's windows";
    windows->SelectShopTab();
    // The tab is checked without settling, so the selection has to take effect within the call.
    // Closing the screens below does need a Settle first.
    EXPECT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->Screen(hud::MainScreen::TAB_SHOP));
    windows->OpenBuyEnergy();
    EXPECT_NE(Game::Windows()->GetOpenWindow<test_support::stubs::BuyEnergyWindow>(), nullptr);
    windows->CloseAllScreens();
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Game::Windows()->GetOpenWindow<test_support::stubs::BuyEnergyWindow>(), nullptr);
}

TEST_F(LobbyRootTest, AReloadBuildsANewLobbyOnItsHomePage) {
    StartUp();
    engine::Handle<hud::MainScreen> first(Lobby());
    // Another tab is selected first. Otherwise the home page found after the reload could simply
    // be the page that was open before.
    Lobby()->SelectTab(hud::MainScreen::TAB_ARTIFACTS, false);
    engine::Promise<void> restarted = Game::GetGameReloader()->Reload(false, false);
    // The wait ends when the promise is settled, whether it succeeded or failed. The RunToOutcome
    // below is what proves that the new load reached the first screen.
    ASSERT_TRUE(RunUntil([&] { return !restarted.IsPending(); }, 600));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_FALSE(first);
    ASSERT_NE(Lobby(), nullptr);
    EXPECT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->HomeScreen());
}

} // namespace
