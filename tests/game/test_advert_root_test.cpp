// The test advertising partner's advert during a running battle: its window holds the battle paused and is left only
// by its claim, once the countdown of the settings has ended.
#include "battle/playfield_view.h"
#include "engine/clock.h"
#include "engine/widgets/rich_text.h"
#include "game/game.h"
#include "game_fixture.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "mobile/advertising/advertising_controller.h"
#include "mobile/advertising/test_reward_window.h"
#include "network/ad_options.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/windows_controller.h"
#include "ui_views/price_buttons.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

using game_test::START_MS;
constexpr int POINT = 1;

class TestAdvertRootTest : public GameFixture {
protected:
    TestAdvertRootTest() {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        test_support::AddWindowServiceDumps();
    }
    mobile::TestRewardWindow* RewardWindow() { return Game::Windows()->GetOpenWindow<mobile::TestRewardWindow>(); }
    engine::GameObject& Claim() { return *RewardWindow()->GetGameObject().Find("Content/Claim"); }
    std::string ClaimText() { return Claim().Find("Text")->GetComponent<engine::RichText>()->Text(); }
    mobile::AdvertisingController& Controller() {
        return *dynamic_cast<mobile::AdvertisingController*>(Game::AdvertisingController());
    }

    // Start-up, Play, and the battle under way with the test advert loaded.
    battle::PlayfieldView* StartBattle() {
        engine.SetClock(std::make_unique<engine::ManualClock>(START_MS));
        StartServer();
        CreateGame();
        if (RunToOutcome() != LoadState::FirstScreen || !driver.Settle() ||
            !driver.Click(hud::CurrentMainScreen()->HomeScreen()->PlayButton()->GetGameObject())) {
            ADD_FAILURE() << "no battle: " << game->FailureReason();
            return nullptr;
        }
        const bool started = RunUntil([this] {
            battle::PlayfieldView* view = game->Playfiled().Get();
            mobile::AbstractMobileAdvertising* partner = Controller().PartnerObject("test_ad");
            return view != nullptr && view->Inited() && partner != nullptr &&
                   partner->IsRewardLoadedReactive().Value();
        });
        EXPECT_TRUE(started);
        return started && driver.Settle() ? game->Playfiled().Get() : nullptr;
    }
    bool ShowAdvert() {
        Controller().ShowAdPoint(
            POINT, [this](const network::AdOptions& given) { options = given; }, [] {});
        return RunUntil([this] { return RewardWindow() != nullptr && !RewardWindow()->IsOpening(); }, 120);
    }

    std::optional<network::AdOptions> options;
    test_support::UiDriver driver{engine};
};

// The stand-in's clock is the wall clock, so the countdown itself is shown by the window's own tests; here the
// settings' wait is read at the opening, and a wait of 0 lets the claim end the advert.
TEST_F(TestAdvertRootTest, TheAdvertOpensWithTheSettingsCountdownOverAPausedBattle) {
    battle::PlayfieldView* battle = StartBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(ShowAdvert());
    EXPECT_TRUE(battle->IsPaused());
    EXPECT_EQ(ClaimText(), "00:05") << "the settings' five seconds";
    EXPECT_FALSE(driver.IsReachable(Claim()));
    game->EndGame();
    driver.Frames(1);
}

TEST_F(TestAdvertRootTest, WithoutAWaitTheClaimEndsTheAdvertAndTheBattleGoesOn) {
    SetSetting("test_advert_reward_time", "0");
    battle::PlayfieldView* battle = StartBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(ShowAdvert());
    EXPECT_TRUE(battle->IsPaused());
    driver.Back();
    ASSERT_TRUE(driver.Settle());
    ASSERT_NE(RewardWindow(), nullptr) << "the back key does not leave it";
    ASSERT_EQ(ClaimText(), "Claim") << driver.ScreenDump();
    ASSERT_TRUE(driver.Click(Claim()));
    ASSERT_TRUE(RunUntil([this] { return RewardWindow() == nullptr && options.has_value(); }, 120));
    EXPECT_FALSE(battle->IsPaused()) << "the battle goes on once the advert is claimed";
    EXPECT_EQ(options->Adp_id, POINT);
    game->EndGame();
    driver.Frames(1);
}

} // namespace
