// The second scripted tutorial battle: the gamble lesson, its scripted draws on either road and its Legend count.
#include "core/settings.h"
#include "hud/battle/summon_panel_view.h"
#include "playfield_tutor_fixture.h"
#include "tutorials/playfield_tutor_controller2.h"
#include "tutorials/tutor_hand_anim.h"

#include <gmock/gmock.h>

namespace tutorials_test {
namespace {

using ::testing::ElementsAre;
using tutorials::PlayfieldTutorController2;

// Starts the battle at tutorial step 2. Units come to the side in two ways here: summons, which
// the tutor counts, and PlaceLegends, which puts units down without a summon.
class TutorBattle2Test : public PlayfieldTutorTest {
protected:
    PlayfieldTutorController2& Start2() { return StartTutor<PlayfieldTutorController2>(2); }
    hud::SummonPanelView& Panel() const { return *Battle().SummonPanel(); }
    bool BuyShown(hud::SummonItemView* item) const { return item->BuyButton()->GetGameObject().ActiveSelf(); }
    // One draw on the Legend gamble; the static unit id that came (0: none).
    int Gamble() {
        // The call needs a status to write to, but the draw is judged by the unit alone; 0 stands
        // for no unit, as in SummonIds, so both roads give comparable lists.
        match::SummonStatus status{};
        battle::UnitView* unit = Summons().Summon(*data->UnitTypes().Legend(), status);
        return unit != nullptr && unit->StaticUnit() != nullptr ? unit->StaticUnit()->Id : 0;
    }
    // Places Legend units of the test kind on the side's first free cells.
    void PlaceLegends(int count) {
        for (int i = 0; i < count; ++i) {
            // The free cell is looked up again for each unit because the one before has just taken
            // its cell. The side must have at least count free cells.
            Place(Side(), Side().Positions()->GetAvailablePosition()->Id(), 45);
        }
    }
};

TEST_F(TutorBattle2Test, TheFirstStepHidesTheRareAndEpicGamblesAndCountsFromZero) {
    PlayfieldTutorController2& tutor = Start2();
    EXPECT_THAT(SixControlsActive(), ElementsAre(false, false, false, false, false, false));
    EXPECT_FALSE(BuyShown(Panel().RareItem()));
    EXPECT_FALSE(BuyShown(Panel().EpicItem()));
    EXPECT_TRUE(BuyShown(Panel().LegendItem()));
    // Taking off the start count from the settings leaves the script's gift of special coins.
    EXPECT_EQ(SpecialCoins() - data->Settings()->WaveSpecialCoinStartCount,
              PlayfieldTutorController2::START_SPECIAL_COINS);
    // The two numbers in the line are the count so far and the goal.
    EXPECT_EQ(TaskText(), "tutor_text_3 0 3");
    EXPECT_TRUE(tutor.NeedSummonMonsters());
}

TEST_F(TutorBattle2Test, DrawsTwoFiveAndEightAreScriptedOnEitherRoad) {
    // Each road gets a battle of its own, so that both scripts are followed from the first draw.
    for (bool gamble : {false, true}) {
        SCOPED_TRACE(gamble ? "Legend gamble" : "normal summon");
        Start2();
        // Large amounts of both coins keep eight draws in a row from failing for lack of money.
        SetAmount(WaveCoin(), 1000000);
        SetAmount(SpecialCoin(), 1000000);
        std::vector<int> draws;
        for (int draw = 1; draw <= 8; ++draw) {
            if (gamble) {
                draws.push_back(Gamble());
            } else {
                draws.push_back(SummonIds(1).front());
            }
        }
        // The list counts from zero, so the indices 1, 4 and 7 are draws two, five and eight. The
        // other five draws are left unchecked.
        EXPECT_EQ(draws[1], 45);
        EXPECT_EQ(draws[4], 44);
        EXPECT_EQ(draws[7], 47);
        EndBattleObjects();
    }
}

// The summon in each case adds one to the units placed: 1 + 1 = 2 stays in the first step, 2 + 1 =
// 3 reaches the goal, and 3 + 1 = 4 passes it and must end the lesson as well. A test for exactly
// three would miss the last case.
TEST_F(TutorBattle2Test, TheLessonEndsOnceTheCountAtASummonReachesThree) {
    struct Case {
        int placed;
        int step;
    };
    // Four stands for a merge that made two Legend units into four between two summons.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 2}}) {
        SCOPED_TRACE(c.placed);
        PlayfieldTutorController2& tutor = Start2();
        PlaceLegends(c.placed);
        EXPECT_EQ(tutor.TutorStep(), 1) << "a merge is only counted at the next summon";
        ASSERT_NE(Summons().Summon(*data->Units().GetByCode("unit_45")), nullptr);
        EXPECT_EQ(tutor.LegendarySummoned(), c.placed + 1);
        EXPECT_EQ(tutor.TutorStep(), c.step);
        EndBattleObjects();
    }
}

TEST_F(TutorBattle2Test, TheNewElementWindowThenHandsOnTheGambleButtonAndTheLegendGambleUntilTheEnd) {
    PlayfieldTutorController2& tutor = Start2();
    // Enough time for the new-element window to come and go; the gamble button is expected to show
    // after it.
    driver.Advance(10.0);
    EXPECT_TRUE(Battle().SummonByTypeButton()->GetGameObject().ActiveSelf());
    ASSERT_NE(tutorials::TutorHandAnim::Instance(), nullptr);
    EXPECT_EQ(tutorials::TutorHandAnim::Instance()->GetGameObject().Parent(),
              &Battle().SummonByTypeButton()->GetGameObject());
    ASSERT_NE(tutor.LegendButtonHand(), nullptr);
    // Two hands are up at once: the shared instance on the gamble button, and a second one, kept
    // by the tutor, on the Legend item's buy button.
    EXPECT_EQ(tutor.LegendButtonHand()->GetGameObject().Parent(), &Panel().LegendItem()->BuyButton()->GetGameObject());

    // Two placed units and the summon after them make the three that end the lesson.
    PlaceLegends(2);
    ASSERT_NE(Summons().Summon(*data->Units().GetByCode("unit_45")), nullptr);
    ASSERT_EQ(tutor.TutorStep(), 2);
    driver.Frames(1);
    EXPECT_EQ(tutorials::TutorHandAnim::Instance(), nullptr);
    EXPECT_EQ(tutor.LegendButtonHand(), nullptr);
    EXPECT_TRUE(BuyShown(Panel().RareItem()));
    EXPECT_TRUE(BuyShown(Panel().EpicItem()));
    EXPECT_FALSE(tutor.NeedSummonMonsters());
    driver.Advance(1.0);
    EXPECT_EQ(TaskText(), "tutor_text_2");
}

// The HUD outlives the battle in this fixture, so buttons the script hid would stay hidden unless
// its clean-up showed them again.
TEST_F(TutorBattle2Test, TheCleanUpShowsTheHiddenButtonsAgain) {
    Start2();
    EndBattleObjects();
    EXPECT_THAT(SixControlsActive(), ElementsAre(true, true, true, true, true, true));
    EXPECT_TRUE(BuyShown(Panel().RareItem()));
    EXPECT_TRUE(BuyShown(Panel().EpicItem()));
    EXPECT_EQ(tutorials::TutorTaskView::Instance(), nullptr);
}

} // namespace
} // namespace tutorials_test
