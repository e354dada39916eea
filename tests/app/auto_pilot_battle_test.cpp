// The auto-pilot's rows for the battle's choice windows, on a seeded battle of the match rules.
#include "app/auto_pilot.h"
#include "battle_choice_fixture.h"
#include "engine/json.h"
#include "match/abilities_controller.h"
#include "windows/artifact_wheel_window.h"
#include "windows/boss_reward_window.h"
#include "windows/game_battle_windows.h"
#include "windows/mythic_units_window.h"

#include <gtest/gtest.h>

namespace windows_test {
namespace {

// Runs the pilot against the real choice windows of a battle. The constructor starts the battle
// first and then hands its holder, settings, static data and random source to the window services,
// so both work on the same state.
class AutoPilotBattleTest : public BattleChoiceTest {
protected:
    AutoPilotBattleTest() {
        // Set before Start so that the choice is already in place when the battle begins.
        with_bot = false;
        Start();
        windows::GameBattleWindowsServices services;
        services.holder = &holder;
        services.settings = data->Settings();
        services.static_data = data.get();
        services.random = &random;
        battle_windows.SetServices(services);
    }
    // Frames with the pilot after each, until no window is open or the time is up.
    void Fly(double seconds) {
        // At 60 frames a second Fly(5.0) runs at most 300 frames. The loop ends sooner once the
        // pilot reports a reason to stop.
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !pilot.Stop(); ++i) {
            driver.Frames(1);
            pilot.AfterFrame();
        }
    }

    windows::GameBattleWindows battle_windows;
    app::AutoPilot pilot{engine, controller};
};

TEST_F(AutoPilotBattleTest, TheBossRewardTakesTheFirstCardFreeAndClosesTheSecondOfferWithoutAnAdvert) {
    battle_windows.BossReward({{1, false}, {2, false}}, false);
    Fly(5.0);
    EXPECT_FALSE(pilot.Stop());
    EXPECT_EQ(pilot.AnsweredLine(), "windows answered: BossRewardWindow: choose, BossRewardWindow: close");
    // Two cards were offered but one unit stands on the field, so closing the second offer granted
    // nothing.
    EXPECT_EQ(FieldUnits().size(), 1u);
    EXPECT_EQ(data->Units().Get(FieldUnits().front())->GetUnitType(), data->UnitTypes().Common())
        << "the first card's unit";
    EXPECT_EQ(Open<windows::BossRewardWindow>(), nullptr);
    EXPECT_FALSE(playfield->IsPaused());
}

TEST_F(AutoPilotBattleTest, TheWheelIsSpunAndItsExtraSpinClosedWithoutAnAdvert) {
    battle_windows.Open(Store());
    Fly(10.0);
    EXPECT_FALSE(pilot.Stop());
    // The answered line names only the close, so the artifact counted next is what shows that the
    // wheel was spun.
    EXPECT_EQ(pilot.AnsweredLine(), "windows answered: ArtifactWheelWindow: close");
    EXPECT_EQ(Store().PlayerArtifacts().size(), 1u);
    EXPECT_EQ(Open<windows::ArtifactWheelWindow>(), nullptr);
    EXPECT_FALSE(playfield->IsPaused());
}

TEST_F(AutoPilotBattleTest, TheMythicWindowSummonsACompleteRecipe) {
    // Unit 51's recipe is 11, 25 and 36, all on the field.
    const network::ServerUser record = engine::json::ReadText<network::ServerUser>(R"({"units": {"51": 1}})");
    // The record is applied before the window opens, so that unit 51 is already among the player's
    // units.
    user->Update(&record);
    std::size_t cell = 0;
    for (int id : {11, 25, 36}) {
        // The post-increment puts the three ingredients on cells 0, 1 and 2, one unit to a cell.
        Place(Side(), Side().Positions()->All()[cell++]->Id(), id);
    }
    ASSERT_TRUE(windows::MythicUnitsWindow::Of(playfield, nullptr));
    Fly(5.0);
    EXPECT_FALSE(pilot.Stop());
    EXPECT_EQ(pilot.AnsweredLine(), "windows answered: MythicUnitsWindow: summon");
    // Stops the test here if the field is empty, because back() on an empty vector is undefined.
    ASSERT_FALSE(FieldUnits().empty());
    EXPECT_EQ(FieldUnits().back(), 51) << "the mythic unit is placed";
    EXPECT_EQ(Open<windows::MythicUnitsWindow>(), nullptr);
}

} // namespace
} // namespace windows_test
