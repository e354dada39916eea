// The home page under the running game against the stand-in: the wave road's claim, and Play short of its price
// sending the player to the shop.
#include "engine/clock.h"
#include "game/game.h"
#include "game_fixture.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "hud/lobby/map_hud_view.h"
#include "network/operations/level_end_operation.h"
#include "network/operations/level_start_operation.h"
#include "player/game_checks.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_road_rewards.h"
#include "static_data/item.h"
#include "static_data/static_data.h"
#include "static_data/wave.h"
#include "player/player_fakes.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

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
        engine.SetClock(std::make_unique<engine::ManualClock>(int64_t{1800000000} * 1000));
        StartServer();
        CreateGame();
        if (shop_shown) {
            tutorials.shop_done = true;
            game->PlayerContext().SetTutorials(&tutorials);
        }
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
        ASSERT_TRUE(driver.Settle());
    }
    ~LobbyHudRootTest() override {
        if (game) {
            game->PlayerContext().SetTutorials(nullptr);
        }
    }
    // A battle that costs more of the second currency than the player holds, in the data copy.
    void PriceBattlesInMoney2() {
        const game_test::fs::path path = data_dir / "grp_0" / "sett.json";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string json = text.str();
        const std::string from = R"("energy_level_start":{"id":3,"cnt":5})";
        const size_t at = json.find(from);
        ASSERT_NE(at, std::string::npos);
        json.replace(at, from.size(), R"("energy_level_start":{"id":2,"cnt":1000000})");
        std::ofstream(path) << json;
    }
    static hud::MainScreen* Lobby() { return hud::CurrentMainScreen(); }
    // A battle to wave 12 reported to the stand-in, as a played one would be.
    void PassWaves() {
        ASSERT_TRUE(Send(std::make_shared<network::LevelStartOperation>()));
        ASSERT_TRUE(Send(std::make_shared<network::LevelEndOperation>(
            engine::json::Json{{"wave", 12}, {"monster_killed", 10}, {"boss_killed", 0}, {"rs", 2}})));
        ASSERT_TRUE(driver.Settle());
    }

    test_support::UiDriver driver{engine};
    player_test::FakeTutorials tutorials;
};

TEST_F(LobbyHudRootTest, TheHomePagesRoadClaimIsPaidByTheServerAndMovesThePlayerOn) {
    StartUp();
    hud::MapHudView* map = Lobby()->HomeScreen()->MapHud();
    ASSERT_NE(map, nullptr);
    player::UserData& user = *Game::User();
    ASSERT_EQ(map->Items().size(), user.RoadRewards()->All().size());
    EXPECT_EQ(map->GetAvailableRewardItem(), nullptr) << "no wave passed yet";

    PassWaves();
    hud::MapHudItemView* station = map->GetAvailableRewardItem();
    ASSERT_NE(station, nullptr);
    const player::UserRoadReward& reward = *station->RoadReward();
    ASSERT_TRUE(reward.IsPlayerPosition()) << "the road is claimed in order";
    const static_data::ItemCount paid = *reward.Wave().RoadReward;
    const int64_t before = user.Items()->Get(paid.ItemId);
    int rewards = 0;
    auto on_reward = map->OnReward().Subscribe([&](const engine::Unit&) { ++rewards; });

    ASSERT_TRUE(driver.Click(station->ClaimButton()->GetGameObject())) << driver.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return rewards == 1; }, 600));
    EXPECT_TRUE(reward.Rewarded());
    EXPECT_EQ(user.WaveRoadRewardedLevel().Value(), reward.Wave().Id);
    RunFrames(120);
    EXPECT_EQ(user.Items()->Get(paid.ItemId), before + paid.Count) << "the drop has landed";
    EXPECT_FALSE(station->ClaimButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(station->Lock()->ActiveSelf());
    hud::MapHudItemView* next = map->GetAvailableRewardItem();
    ASSERT_NE(next, nullptr) << "the next station of a passed wave is claimable";
    EXPECT_TRUE(next->RoadReward()->IsPlayerPosition());
}

TEST_F(LobbyHudRootTest, PlayShortOfItsPriceSelectsTheShopThroughTheRootsPlayerWindows) {
    PriceBattlesInMoney2();
    StartUp(true);
    ASSERT_TRUE(Game::User()->IsShopAvailable().Value());
    ASSERT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->HomeScreen());
    ASSERT_TRUE(driver.Click(Lobby()->HomeScreen()->PlayButton()->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Lobby()->CurrentScreen().Value().Get(), Lobby()->Screen(hud::MainScreen::TAB_SHOP));
    EXPECT_EQ(game->Playfiled().Get(), nullptr) << "no battle starts";
}

} // namespace
