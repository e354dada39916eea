// The HUD root under the running game: built by the start-up, following the root's battle and window service,
// holding the Locker and the Loader the game uses, rebuilt by a reload.
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/wave_controller.h"
#include "core/locker.h"
#include "engine/clock.h"
#include "engine/ui/sorting_layers.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "game/game.h"
#include "game/game_reloader.h"
#include "game/hud_adapter.h"
#include "game_fixture.h"
#include "hud/battle/in_game_content.h"
#include "hud/hud_content.h"
#include "hud/hud_controller.h"
#include "network/query_manager.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/abstract_window.h"
#include "ui/windows_controller.h"
#include "ui/windows_holder.h"
#include "windows/missions_window.h"
#include "windows/mythic_units_window.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;
using ::testing::HasSubstr;

using game_test::START_MS;

// A window whose template asks the HUD to fade while it is on top.
class HudHidingWindow : public ui::AbstractWindow {};

// Runs the complete game on a portrait screen and looks at the HUD through the root's accessors.
// The game is started by each test and not by the fixture, because some tests must look at the
// first frame or register templates before it.
class HudRootTest : public GameFixture {
protected:
    HudRootTest() {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        test_support::AddWindowServiceDumps();
    }

    // Start-up to the first screen on a manual clock against the stand-in.
    void StartUp() {
        // The clock goes in before the server and the root are made, so the whole start-up reads
        // the fixed time.
        auto clock = std::make_unique<engine::ManualClock>(START_MS);
        engine.SetClock(std::move(clock));
        StartServer();
        CreateGame();
        // A failed ASSERT leaves only this method, not the test that called it; the test then goes
        // on and fails at its own checks.
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    }

    // Gives null both when the root has no HUD and when the HUD is of another type.
    static game::HudAdapter* Adapter() { return dynamic_cast<game::HudAdapter*>(Game::HUD()); }
    // Asks the adapter anew on each call instead of keeping a pointer, so it turns null once the
    // controller's object has been destroyed.
    static hud::HUDController* Hud() {
        game::HudAdapter* adapter = Adapter();
        return adapter != nullptr ? adapter->Controller() : nullptr;
    }

    // A button in the lobby half, as the main screen's buttons will be.
    engine::GameObject& LobbyButton() {
        // Needs a finished StartUp, because the content it is attached to is built when the load
        // completes. As a child of the main screen the button is hidden and shown together with
        // the lobby half.
        engine::GameObject& button = engine.CreateObject("Play", Hud()->Content()->MainScreen());
        auto& rect = button.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({300.0f, 120.0f});
        rect.SetAnchoredPosition({0.0f, -700.0f});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
        return button;
    }

    // Returns once the playfield is ready or the wait gives up, so the tests check the playfield
    // themselves before they use it. A rejected start is reported at once with its error text.
    void StartBattle() {
        Game::Battle()->StartGame(0).Done(
            [] {},
            [](const engine::Error& error) { ADD_FAILURE() << "the battle did not start: " << error.ToString(); });
        RunUntil([this] {
            // The view is null until the battle has created it, and it exists for a while before
            // it is initialised, so both conditions are needed.
            battle::PlayfieldView* view = game->Playfiled().Get();
            return view != nullptr && view->Inited();
        });
    }

    test_support::UiDriver driver{engine};
};

TEST_F(HudRootTest, TheRootMakesTheHudFirstSoItsLockerAndLoaderServeTheStartUp) {
    StartServer();
    CreateGame();
    engine.Tick(1.0 / 60.0);
    ASSERT_NE(Hud(), nullptr);
    EXPECT_FALSE(Hud()->IsBuilt()) << "the content comes with the load's completion";
    // The game, the window service and the HUD have to share one Locker object. With separate
    // ones, a key held through one would not block input handled by another.
    EXPECT_EQ(Game::Locker(), Hud()->Locker());
    EXPECT_EQ(Game::Loader(), Adapter());
    EXPECT_EQ(Game::Windows()->Locker(), Hud()->Locker());
    EXPECT_EQ(Game::HUD()->TopLayer(), Hud()->HudTopLayer());
    const std::vector<std::string>& layers = engine::SortingLayers::Names();
    EXPECT_NE(std::find(layers.begin(), layers.end(), hud::HUDController::FRONT_SORTING_LAYER), layers.end());

    // From here the rest of the load runs. The same HUD that served the first frame now gets its
    // content, with the lobby half active and the battle half inactive.
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    ASSERT_TRUE(Hud()->IsBuilt());
    ASSERT_NE(Hud()->Content(), nullptr);
    EXPECT_TRUE(Hud()->Content()->MainScreen()->ActiveSelf());
    EXPECT_FALSE(Hud()->Content()->InGameContent()->ActiveSelf());
    EXPECT_EQ(Game::HUD()->DropController(), Hud()->DropController());
    EXPECT_NE(Game::HUD()->DropController(), nullptr);
    EXPECT_TRUE(Hud()->IsShowed());
}

TEST_F(HudRootTest, ABattleShowsTheBattleHalfAndItsEndTheLobby) {
    StartUp();
    StartBattle();
    ASSERT_NE(game->Playfiled().Get(), nullptr);
    EXPECT_FALSE(Hud()->Content()->MainScreen()->ActiveSelf());
    EXPECT_TRUE(Hud()->Content()->InGameContent()->ActiveSelf());
    // No frame runs between EndGame and the checks, so the playfield is cleared and the two halves
    // are swapped within the call itself.
    game->EndGame();
    EXPECT_EQ(game->Playfiled().Get(), nullptr);
    EXPECT_TRUE(Hud()->Content()->MainScreen()->ActiveSelf());
    EXPECT_FALSE(Hud()->Content()->InGameContent()->ActiveSelf());
}

TEST_F(HudRootTest, AHeldKeyMakesHudButtonsUnreachableNamingTheLocker) {
    StartUp();
    engine::GameObject& play = LobbyButton();
    // A frame passes after each change to the scene or to the Locker, so that the button and the
    // overlay are up to date when reachability is asked.
    driver.Frames(1);
    ASSERT_TRUE(driver.IsReachable(play));
    Game::Locker()->Lock(std::string(core::Locker::REQUEST_LOCK_KEY));
    driver.Frames(1);
    // Kept in a variable because both the verdict and its message are checked; the message has to
    // name the key that holds the overlay.
    const ::testing::AssertionResult reachable = driver.IsReachable(play);
    EXPECT_FALSE(reachable);
    EXPECT_THAT(reachable.message(), HasSubstr("the input locker's overlay, held by \"REQUEST_LOCK_KEY\""));
    Game::Locker()->Unlock(std::string(core::Locker::REQUEST_LOCK_KEY));
    driver.Frames(1);
    EXPECT_TRUE(driver.IsReachable(play));
}

TEST_F(HudRootTest, AWindowOfTheGamesWindowServiceThatAsksForItFadesTheHud) {
    // The type is registered under the same path as the template below. The window service needs
    // the two to match to build the window, and both are in place before the game starts.
    ui::WindowsHolder::Register<HudHidingWindow>("Windows/HudHidingWindow");
    engine.RegisterTemplate("Windows/HudHidingWindow", [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        // Anchors from 0 to 1 on both axes stretch the window over its whole parent.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        root.AddComponent<engine::CanvasGroup>();
        root.AddComponent<HudHidingWindow>().SetHideHudAll(true);
    });
    StartUp();
    engine::GameObject& play = LobbyButton();
    auto* window = Game::Windows()->ScreenChange<HudHidingWindow>(false);
    ASSERT_NE(window, nullptr);
    // The state flips as soon as the window opens, while the holder becomes inactive only after
    // the fade. That is why the next check waits for the driver to settle.
    EXPECT_FALSE(Hud()->IsShowed());
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(Hud()->HudHolder()->ActiveSelf());
    EXPECT_FALSE(driver.IsShown(play));
    window->Close();
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(Hud()->IsShowed());
    EXPECT_TRUE(driver.IsReachable(play));
}

TEST_F(HudRootTest, AReloadRebuildsTheHudWithEmptyTopLayers) {
    StartUp();
    // Handles are used because they turn false when their object is destroyed; a plain pointer
    // could not be examined after the reload.
    engine::Handle<hud::HUDContent> first(Hud()->Content());
    engine::Handle<engine::GameObject> left(&engine.CreateObject("TutorDialog", Hud()->HudTopLayer()));
    engine::Promise<void> restarted = Game::GetGameReloader()->Reload(false, false);
    // Waits for the reload's promise to settle either way. The start-up then has to run again to
    // its first screen, and a reload that went wrong shows up there with its reason.
    ASSERT_TRUE(RunUntil([&] { return !restarted.IsPending(); }, 600));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_FALSE(first) << "the old content is gone";
    EXPECT_FALSE(left) << "so is what was left in the top layer";
    ASSERT_TRUE(Hud()->IsBuilt());
    ASSERT_NE(Hud()->Content(), nullptr);
    // Exactly one content must exist, so the rebuild has replaced the old one and not added a
    // second beside it.
    EXPECT_EQ(engine.FindObjectsOfType<hud::HUDContent>(true).size(), 1u);
    EXPECT_EQ(Game::Locker(), Hud()->Locker()) << "the Locker lives across reloads";
}

TEST_F(HudRootTest, TheRootAnswersNoLockerLoaderOrDropsOnceTheHudIsGone) {
    StartUp();
    ASSERT_NE(Hud(), nullptr);
    // Only the controller's object is destroyed; the root and its adapter live on. Each answer
    // must then become null instead of pointing at what is gone.
    engine.Destroy(Hud()->GetGameObject());
    EXPECT_EQ(Hud(), nullptr);
    EXPECT_EQ(Game::Locker(), nullptr);
    EXPECT_EQ(Game::Loader(), nullptr);
    EXPECT_EQ(Game::HUD()->TopLayer(), nullptr);
    EXPECT_EQ(Game::HUD()->DropController(), nullptr);
    // Both calls are made with no controller behind the adapter and must return without a failure.
    Game::HUD()->InitHud();
    Game::HUD()->Free();
    EXPECT_EQ(Game::Windows()->Locker(), nullptr) << "the window service reads its Locker through a handle";
}

} // namespace

namespace {

TEST_F(HudRootTest, TheRunningBattleIsShownByTheBattleHudWhoseButtonsWork) {
    StartUp();
    StartBattle();
    battle::PlayfieldView* view = game->Playfiled().Get();
    ASSERT_NE(view, nullptr);
    // The method of the content gives the battle half's object, while the component of the same
    // name on that object holds the labels and buttons.
    auto* content = Hud()->Content()->InGameContent()->GetComponent<hud::InGameContent>();
    ASSERT_NE(content, nullptr);
    // Lets the battle run for a while before its labels are read. The expected text is the current
    // count, a slash and the limit, so 5 monsters of 100 would read 5/100.
    RunFrames(120);
    EXPECT_EQ(content->MonstersCount()->Text(),
              std::to_string(view->Wave().MonstersCount()) + "/" + std::to_string(view->MonstersMaxCount().Value()));
    EXPECT_FALSE(content->CurrentWave()->Text().empty());
    EXPECT_EQ(content->GetSpeedUpButton()->CurrentState(), hud::SpeedUpButton::State::AD);
    const int64_t units = view->Player().UnitsCount().Value();
    // The battle stands still while the driver runs the frames a click needs, so the tap alone
    // accounts for the one extra unit. The same key has to be given to Unpause later.
    view->Pause("test");
    ASSERT_TRUE(driver.Click(content->SummonButton()->GetGameObject()));
    EXPECT_EQ(view->Player().UnitsCount().Value(), units + 1) << "a tap summons on the running battle";
    ASSERT_TRUE(driver.Click(content->BtnMissions()->GetGameObject()));
    auto* missions = Game::Windows()->GetOpenWindow<windows::MissionsWindow>();
    ASSERT_NE(missions, nullptr) << "the missions button opens the window on the running battle";
    EXPECT_FALSE(missions->Items().empty()) << "with the player's missions of the battle";
    // The window is closed and given frames to go away, so it does not cover the mythic button
    // that is clicked next.
    missions->Close();
    RunFrames(30);
    ASSERT_TRUE(driver.Click(content->MythicButton()->GetGameObject()));
    auto* mythic = Game::Windows()->GetOpenWindow<windows::MythicUnitsWindow>();
    ASSERT_NE(mythic, nullptr) << "the mythic button opens the window on the running battle";
    mythic->Close();
    RunFrames(30);
    view->Unpause("test");
    game->EndGame();
    // The content pointer is still usable after the battle: the half is only deactivated, and its
    // speed-up button returns to the empty state.
    EXPECT_EQ(content->GetSpeedUpButton()->CurrentState(), hud::SpeedUpButton::State::EMPTY);
    EXPECT_FALSE(Hud()->Content()->InGameContent()->ActiveSelf());
}

} // namespace
