// The home page under the running game against the stand-in: the wave road's claim, Play short of its price sending
// the player to the shop, the first-payment offer's icon and window, and the settings and pause windows.
#include "engine/clock.h"
#include "game/game.h"
#include "game/hud_adapter.h"
#include "game_fixture.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "hud/lobby/map_hud_view.h"
#include "network/operations/level_end_operation.h"
#include "network/operations/level_start_operation.h"
#include "network/operations/payment_operation.h"
#include "network/server_user.h"
#include "player/game_checks.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_offer_first_pay.h"
#include "player/user_offers.h"
#include "player/user_road_rewards.h"
#include "static_data/item.h"
#include "static_data/static_data.h"
#include "static_data/wave.h"
#include "battle/playfield_view.h"
#include "hud/battle/in_game_content.h"
#include "hud/hud_content.h"
#include "hud/hud_controller.h"
#include "player/player_fakes.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/button_text.h"
#include "ui/windows_controller.h"
#include "windows/claimed_windows.h"
#include "game/game_reloader.h"
#include "player/user_register_data.h"
#include "static_data/game_localization.h"
#include "windows/info_window.h"
#include "windows/languages_panel.h"
#include "windows/offer_first_pay_window.h"
#include "windows/pause_window.h"
#include "windows/settings_window.h"

#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

// Each test clicks real widgets in a running game and then checks both the open windows and the
// player's record. StartUp must come first, since it builds the game and loads it to its first
// screen; only an edit of the settings goes before it, so that the load reads the edited copy.
// Battles and payments that merely prepare a case are sent as network operations, and Settle then
// lets the interface catch up with the answer. The lobby, the offer and the windows are looked up
// again at each use, because a claim, a close or a reload can remove them.
class LobbyHudRootTest : public GameFixture {
protected:
    LobbyHudRootTest() {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        test_support::AddWindowServiceDumps();
    }

    // With tutorials that have shown the shop: the root has no tutorial state yet, and without one the shop stays
    // locked.
    void StartUp(bool shop_shown = false) {
        // Time stands still unless a test moves it. The braces make the product 64-bit: 1800000000
        // s times 1000 is 1800000000000 ms, which a 32-bit int can't hold.
        engine.SetClock(std::make_unique<engine::ManualClock>(int64_t{1800000000} * 1000));
        StartServer();
        CreateGame();
        // This goes after CreateGame, which makes the player context, and before the load, so that
        // the load already runs with these tutorials. The context gets a bare pointer to a member
        // of this fixture.
        if (shop_shown) {
            tutorials.shop_done = true;
            game->PlayerContext().SetTutorials(&tutorials);
        }
        // A failed ASSERT returns from the function it stands in, which is why this helper and
        // PassWaves return void.
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
        ASSERT_TRUE(driver.Settle());
    }
    ~LobbyHudRootTest() override {
        // The tutorials member dies before the base fixture that holds the game, so the game has
        // to let go of it here. The game is null when a test ended before CreateGame.
        if (game) {
            game->PlayerContext().SetTutorials(nullptr);
        }
        // A language chosen in a test is not the next test's.
        static_data::GameLocalization::ResetStatics();
    }
    // A battle that costs more of the second currency than the player holds, in the data copy.
    void PriceBattlesInMoney2() {
        // The replacement works on exact text, so the first string must match the settings to the
        // letter. The cost changes from 5 of item 3 to 1000000 of item 2. Call it before StartUp.
        ReplaceInSettings(R"("energy_level_start":{"id":3,"cnt":5})", R"("energy_level_start":{"id":2,"cnt":1000000})");
    }
    static hud::MainScreen* Lobby() { return hud::CurrentMainScreen(); }
    // A battle to wave 12 reported to the stand-in, as a played one would be.
    void PassWaves() {
        // The start goes out before the end, so the server gets the battle in its natural order.
        // Settling afterwards gives the home page time to show the stations that wave 12 opened.
        ASSERT_TRUE(Send(std::make_shared<network::LevelStartOperation>()));
        ASSERT_TRUE(Send(std::make_shared<network::LevelEndOperation>(
            engine::json::Json{{"wave", 12}, {"monster_killed", 10}, {"boss_killed", 0}, {"rs", 2}})));
        ASSERT_TRUE(driver.Settle());
    }

    player::UserOfferFirstPay* Offer() const {
        // The result is null both when there is no such offer and when it has another type. Tests
        // read null as the sign that the offer has ended.
        return dynamic_cast<player::UserOfferFirstPay*>(Game::User()->Offers()->GetOffer("first_pay"));
    }
    // The home page's offer icon, clicked; the window it opened, or null.
    windows::OfferFirstPayWindow* OpenOfferFromItsIcon() {
        // EXPECT is used because ASSERT can't stand in a function that returns a value. The null
        // test below therefore has to stop the helper itself, and its short circuit keeps a
        // missing icon from being dereferenced.
        engine::GameObject* icon = Lobby()->HomeScreen()->GetGameObject().Find("OfferIcon_first_pay");
        EXPECT_NE(icon, nullptr);
        if (icon == nullptr || !driver.Click(*icon) || !driver.Settle()) {
            return nullptr;
        }
        return Game::Windows()->GetOpenWindow<windows::OfferFirstPayWindow>();
    }
    // A null button counts as not shown. Only the button's own active flag is read, so a hidden
    // parent makes no difference here.
    static bool Shown(ui::ButtonText* button) { return button != nullptr && button->GetGameObject().ActiveSelf(); }
    // The interface is settled only if the send succeeded, so true means that both steps went
    // through.
    bool Pay() {
        return Send(std::make_shared<network::PaymentOperation>("pos", 1, "sig", "receipt", "t-1", "info")) &&
               driver.Settle();
    }

    test_support::UiDriver driver{engine};
    player_test::FakeTutorials tutorials;
};

TEST_F(LobbyHudRootTest, TheHomePagesRoadClaimIsPaidByTheServerAndMovesThePlayerOn) {
    StartUp();
    hud::MapHudView* map = Lobby()->HomeScreen()->MapHud();
    ASSERT_NE(map, nullptr);
    player::UserData& user = *Game::User();
    // The map has one station for each reward of the road, passed or not.
    ASSERT_EQ(map->Items().size(), user.RoadRewards()->All().size());
    EXPECT_EQ(map->GetAvailableRewardItem(), nullptr) << "no wave passed yet";

    PassWaves();
    hud::MapHudItemView* station = map->GetAvailableRewardItem();
    ASSERT_NE(station, nullptr);
    const player::UserRoadReward& reward = *station->RoadReward();
    ASSERT_TRUE(reward.IsPlayerPosition()) << "the road is claimed in order";
    // The price is copied and the balance read before the click, because the claim changes the
    // player's record and the check below needs the old amount.
    const static_data::ItemCount paid = *reward.Wave().RoadReward;
    const int64_t before = user.Items()->Get(paid.ItemId);
    int rewards = 0;
    auto on_reward = map->OnReward().Subscribe([&](const engine::Unit&) { ++rewards; });

    ASSERT_TRUE(driver.Click(station->ClaimButton()->GetGameObject())) << driver.ScreenDump();
    // The claim is paid by the server's answer, so the test waits for the map's reward event and
    // not for a fixed number of frames. Waiting for exactly 1 also fails the test if a second
    // event comes at once.
    ASSERT_TRUE(RunUntil([&] { return rewards == 1; }, 600));
    EXPECT_TRUE(reward.Rewarded());
    EXPECT_EQ(user.WaveRoadRewardedLevel().Value(), reward.Wave().Id);
    // The event comes while the drop is still on its way, so the item count is compared only after
    // these frames.
    RunFrames(120);
    EXPECT_EQ(user.Items()->Get(paid.ItemId), before + paid.Count) << "the drop has landed";
    EXPECT_FALSE(station->ClaimButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(station->Lock()->ActiveSelf());
    // Wave 12 covers more than one station, so the claim moves the player's position to another
    // one that can be claimed right away.
    hud::MapHudItemView* next = map->GetAvailableRewardItem();
    ASSERT_NE(next, nullptr) << "the next station of a passed wave is claimable";
    EXPECT_TRUE(next->RoadReward()->IsPlayerPosition());
}

TEST_F(LobbyHudRootTest, PlayShortOfItsPriceSelectsTheShopThroughTheRootsPlayerWindows) {
    // A price in item 2 leads to the shop. A shortage of item 3 is another case, covered in
    // lobby_root_test.cpp, where an energy purchase opens instead.
    PriceBattlesInMoney2();
    StartUp(true);
    // Both checks are preconditions: the shop must be open to the player, and the home page must
    // be the current one, or the change of tab below would prove nothing.
    ASSERT_TRUE(Game::User()->IsShopAvailable().Value());
    ASSERT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->HomeScreen());
    ASSERT_TRUE(driver.Click(Lobby()->HomeScreen()->PlayButton()->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->Screen(hud::MainScreen::TAB_SHOP));
    EXPECT_EQ(game->Playfiled().Get(), nullptr) << "no battle starts";
}

TEST_F(LobbyHudRootTest, BeforeAPurchaseTheOfferWindowSendsThePlayerToTheShopWhateverHappensWhileItIsOpen) {
    StartUp();
    ASSERT_NE(Offer(), nullptr) << "a new player's first-payment offer";
    ASSERT_FALSE(Offer()->RewardAvailable().Value());
    windows::OfferFirstPayWindow* window = OpenOfferFromItsIcon();
    ASSERT_NE(window, nullptr) << driver.ScreenDump();
    EXPECT_TRUE(Shown(window->ToShopButton()));
    EXPECT_FALSE(Shown(window->GetRewardButton()));
    ASSERT_TRUE(Offer()->Reward().has_value());
    EXPECT_EQ(window->Reward()->Count(), Offer()->Reward()->Count);

    // The payment arrives while the window is open. It turns RewardAvailable to true in the
    // player's record, yet the window keeps the pair of buttons it chose at opening, so the shop
    // button can still be clicked below.
    ASSERT_TRUE(Pay());
    ASSERT_TRUE(Offer()->RewardAvailable().Value());
    EXPECT_TRUE(Shown(window->ToShopButton())) << "the buttons follow the value at opening";
    EXPECT_FALSE(Shown(window->GetRewardButton()));

    ASSERT_TRUE(driver.Click(window->ToShopButton()->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Game::Windows()->GetOpenWindow<windows::OfferFirstPayWindow>(), nullptr);
    EXPECT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->Screen(hud::MainScreen::TAB_SHOP));
}

TEST_F(LobbyHudRootTest, AfterAPurchaseTheOfferWindowClaimsTheRewardAndCloses) {
    StartUp();
    // Paying before the window opens is what makes it choose the reward button. The test above has
    // the same two steps in the opposite order.
    ASSERT_TRUE(Pay());
    windows::OfferFirstPayWindow* window = OpenOfferFromItsIcon();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Shown(window->ToShopButton()));
    ASSERT_TRUE(Shown(window->GetRewardButton()));
    ASSERT_TRUE(driver.Click(window->GetRewardButton()->GetGameObject()));
    // The window closes only once the claim is answered, so a plain Settle is not relied on here.
    ASSERT_TRUE(RunUntil([] { return Game::Windows()->GetOpenWindow<windows::OfferFirstPayWindow>() == nullptr; }, 600));
    EXPECT_NE(Game::Windows()->GetOpenWindow<windows::ClaimedItemWindow>(), nullptr) << "the granted reward is shown";
    EXPECT_EQ(Offer(), nullptr) << "the server ended the claimed offer";
}

TEST_F(LobbyHudRootTest, ARefusedOfferClaimLeavesTheWindowOpen) {
    StartUp();
    // The client believes the reward is there; the server knows no purchase.
    const auto stale = engine::json::ReadText<network::ServerUser>(
        R"({"action": {"1": {"id": 1, "type": "first_pay", "rewardAvailable": true}}})");
    Game::User()->Update(&stale);
    ASSERT_TRUE(Offer()->RewardAvailable().Value());
    windows::OfferFirstPayWindow* window = OpenOfferFromItsIcon();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(driver.Click(window->GetRewardButton()->GetGameObject()));
    // A refusal changes nothing on the screen, so the log line is the only sign that the answer
    // has come. The 60 frames after it give a late close the time to show up before the window is
    // checked.
    ASSERT_TRUE(RunUntil([this] { return CountLogs("Offer reward not available") >= 1; }, 600));
    RunFrames(60);
    EXPECT_NE(Game::Windows()->GetOpenWindow<windows::OfferFirstPayWindow>(), nullptr);
    EXPECT_NE(Offer(), nullptr);
}

TEST_F(LobbyHudRootTest, TheSettingsButtonOpensTheSettingsAndThePauseLeavesTheBattleWithoutALevelEnd) {
    StartUp();
    ASSERT_TRUE(driver.Click(Lobby()->HomeScreen()->SettingsButton()->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    auto* settings = Game::Windows()->GetOpenWindow<windows::SettingsWindow>();
    ASSERT_NE(settings, nullptr) << "the root's lobby windows open the real settings";
    // The settings window has to be gone before Play is clicked, or it could cover the button.
    settings->Close();
    ASSERT_TRUE(driver.Settle());

    ASSERT_TRUE(driver.Click(Lobby()->HomeScreen()->PlayButton()->GetGameObject()));
    // The playfield is null until the battle is created and exists for a while before it is ready,
    // so both conditions are needed.
    ASSERT_TRUE(RunUntil([this] {
        battle::PlayfieldView* view = game->Playfiled().Get();
        return view != nullptr && view->Inited();
    }));
    ASSERT_TRUE(driver.Settle());
    battle::PlayfieldView* playfield = game->Playfiled().Get();
    // Game::HUD() gives a general interface. The cast reaches the adapter whose controller holds
    // the battle half, and the button is found through that.
    auto* adapter = dynamic_cast<game::HudAdapter*>(Game::HUD());
    ASSERT_NE(adapter, nullptr);
    auto* battle_hud = adapter->Controller()->Content()->InGameContent()->GetComponent<hud::InGameContent>();
    ASSERT_NE(battle_hud, nullptr);
    ASSERT_TRUE(driver.Click(battle_hud->BtnSettings()->GetGameObject())) << driver.ScreenDump();
    ASSERT_TRUE(driver.Settle());
    auto* pause = Game::Windows()->GetOpenWindow<windows::PauseWindow>();
    ASSERT_NE(pause, nullptr);
    // The pause is checked while the battle still exists; the playfield pointer must not be used
    // after the battle has been left below.
    EXPECT_TRUE(playfield->IsPaused());
    ASSERT_TRUE(driver.Click(*pause->GetGameObject().Find("Content/BtnHome")));
    ASSERT_TRUE(driver.Settle());
    auto* question = Game::Windows()->GetOpenWindow<windows::InfoWindow>();
    ASSERT_NE(question, nullptr);
    // The home button asks first. The count guards the index below: of the two buttons, the second
    // (index 1) confirms leaving.
    ASSERT_EQ(question->ButtonPlace()->ChildCount(), 2u);
    ASSERT_TRUE(driver.Click(*question->ButtonPlace()->Child(1)));
    ASSERT_TRUE(RunUntil([this] { return game->Playfiled().Get() == nullptr; }));
    ASSERT_TRUE(driver.Settle());
    // Leaving by the pause must not report a result, so the log has to hold no level end at all,
    // not just none that was accepted.
    EXPECT_EQ(CountLogs("[level_end]"), 0) << "no level end";
    EXPECT_EQ(Game::Windows()->GetOpenWindow<windows::PauseWindow>(), nullptr);
    EXPECT_TRUE(driver.IsReachable(Lobby()->HomeScreen()->PlayButton()->GetGameObject())) << "back in the lobby";
}

TEST_F(LobbyHudRootTest, ALanguageChosenInTheSettingsIsStoredAndReloadsTheGameInIt) {
    StartUp();
    const std::vector<std::string> offered = {"en", "ru"};
    // The languages are offered before the settings open, so that the panel finds them when it
    // builds its toggles: two languages, two toggles.
    static_data::GameLocalization::AddLangsFromServer(&offered);
    ASSERT_TRUE(driver.Click(Lobby()->HomeScreen()->SettingsButton()->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    auto* settings = Game::Windows()->GetOpenWindow<windows::SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    windows::LanguagesPanel* panel = settings->Languages();
    ASSERT_NE(panel, nullptr);
    // The test activates the panel directly, without a click, and one frame lets it build its
    // toggles.
    panel->GetGameObject().SetActive(true);
    driver.Frames(1);
    ASSERT_EQ(panel->Toggles().size(), 2u);
    // A handle turns false when its object is destroyed, so it can tell the old lobby from the new
    // one. A plain pointer could not be tested after the reload.
    engine::Handle<hud::MainScreen> before(Lobby());
    ASSERT_TRUE(driver.Click(panel->Toggles()[1]->GetGameObject()));
    // All three conditions are needed: the old lobby is gone, a new one exists and the load has
    // finished. Without the first, the wait would end at once on the lobby that is about to go.
    ASSERT_TRUE(RunUntil([&] { return !before && Lobby() != nullptr && game->IsLoaded(); }, 1200))
        << "the game reloads";
    EXPECT_EQ(static_data::GameLocalization::Locale(), "ru");
    EXPECT_EQ(player::UserRegisterData::GetLocale(), std::optional<std::string>("ru")) << "the choice is kept";
}

} // namespace
