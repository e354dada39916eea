// The first scripted tutorial battle: the summon and merge scripts, the held move, the steps and the end.
#include "battle/attack_collider.h"
#include "battle/unit_group_view.h"
#include "core/settings.h"
#include "playfield_tutor_fixture.h"
#include "tutorials/playfield_tutor_controller1.h"
#include "tutorials/tutor_hand_anim.h"

#include <gmock/gmock.h>

namespace tutorials_test {
namespace {

using ::testing::ElementsAre;
using tutorials::PlayfieldTutorController1;

// Starts the battle at tutorial step 1, whose hook adds the first script. The tests then either
// play the script through real summons and drags, or jump ahead with SetTutorStep.
class TutorBattle1Test : public PlayfieldTutorTest {
protected:
    PlayfieldTutorController1& Start1() { return StartTutor<PlayfieldTutorController1>(1); }
    bool SummonLocked() const { return Battle().SummonButton()->Locked(); }
    // Summons the first script and makes the two moves it points at, which merge the three "unit_23" into
    // "unit_36".
    void MergeTheTriple(PlayfieldTutorController1& tutor) {
        // Six summons use up the script 11, 12, 13, 23, 23, 23, so three equal units stand on the
        // side afterwards.
        SummonIds(6);
        for (int move = 0; move < 2; ++move) {
            SCOPED_TRACE(move);
            // The pair of cells is read anew in each pass because the first drag changes what the
            // tutor points at. A fatal assertion here leaves this helper but not the test that
            // called it, so callers check the outcome themselves.
            ASSERT_NE(tutor.FromPosition(), nullptr);
            ASSERT_TRUE(Drag(*tutor.FromPosition(), *tutor.ToPosition()));
        }
    }
};

// The gift is measured as the difference between two battles: one without a script as the
// baseline, then the scripted one.
TEST_F(TutorBattle1Test, TheFirstStepHidesSixControlsGivesCoinsAndPointsAtTheSummonButton) {
    // What a tutorial battle without a script starts with.
    BuildHud();
    // The context passed to StartGame below carries no add_tutor hook from this test, unlike the
    // one StartTutor builds, so the coins read here come without the script's gift.
    SetTutor(1);
    battle::PlayfieldView::StartGame(MatchContext());
    playfield = holder.Get();
    ASSERT_NE(playfield, nullptr);
    const int64_t plain = WaveCoins();
    // The baseline battle has to go before the next one starts, because both use the same holder
    // and HUD.
    EndBattleObjects();

    // The first wave's interest on the held coins comes on top of the gift (2 % of it with the sample settings).
    PlayfieldTutorController1& tutor = StartTutor<PlayfieldTutorController1>(1, false);
    // Two bounds instead of one value leave room for the interest: a gift of 1000 with 2 % on top
    // makes 1020, which lies between 1000 and 1050.
    EXPECT_GE(WaveCoins() - plain, PlayfieldTutorController1::START_WAVE_COINS);
    EXPECT_LE(WaveCoins() - plain, PlayfieldTutorController1::START_WAVE_COINS * 105 / 100);
    // The start above skipped its usual frame so that the coins were read first; the frame is made
    // up for here, before the controls and the hand are checked.
    driver.Frames(1);
    EXPECT_EQ(tutor.TutorStep(), 1);
    EXPECT_THAT(SixControlsActive(), ElementsAre(false, false, false, false, false, false));
    EXPECT_TRUE(Battle().SummonButton()->GetGameObject().ActiveSelf()) << "the normal summon stays";
    EXPECT_EQ(TaskText(), "tutor_text_1");
    ASSERT_NE(tutorials::TutorHandAnim::Instance(), nullptr);
    EXPECT_EQ(tutorials::TutorHandAnim::Instance()->GetGameObject().Parent(), &Battle().SummonButton()->GetGameObject());
    EXPECT_TRUE(tutor.NeedSummonMonsters());
}

// Goes through the script in three stages: five summons without a triple, the sixth that completes
// it and holds both the move and the summon, and a seventh after the script has run out.
TEST_F(TutorBattle1Test, SummonsFollowTheScriptThenTurnRandomAndTheTripleHoldsTheMoveAndTheSummon) {
    PlayfieldTutorController1& tutor = Start1();
    EXPECT_THAT(SummonIds(5), ElementsAre(11, 12, 13, 23, 23));
    EXPECT_EQ(tutor.FromPosition(), nullptr) << "two equal units are no triple";
    EXPECT_FALSE(SummonLocked());
    EXPECT_THAT(SummonIds(1), ElementsAre(23));
    EXPECT_TRUE(tutor.SummonUnits().empty());

    // The expected cells come from the positions view itself, so the test does not depend on where
    // the summons landed.
    const std::vector<battle::UnitPositionsView::Move> moves = Side().Positions()->GetAvailableMoves(false);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(tutor.FromPosition(), moves.front().first);
    EXPECT_EQ(tutor.ToPosition(), moves.front().second);
    EXPECT_TRUE(SummonLocked());
    // The held move has a direction: the same two cells the other way round are refused.
    EXPECT_FALSE(tutor.CanMoveFromTo(*moves.front().second, *moves.front().first));
    EXPECT_TRUE(tutor.CanMoveFromTo(*moves.front().first, *moves.front().second));
    ASSERT_NE(tutorials::TutorHandAnim::Instance(), nullptr);
    // The hand that shows a drag sits on the HUD's top layer, while the one of the first step is a
    // child of the summon button.
    EXPECT_EQ(tutorials::TutorHandAnim::Instance()->GetGameObject().Parent(), hud->HudTopLayer());

    const std::vector<int> seventh = SummonIds(1);
    // SummonIds gives 0 when no unit came. The random unit's id cannot be foretold, so the check
    // asks for no more than that there is one.
    EXPECT_NE(seventh.front(), 0) << "the used-up script leaves the summon random";
}

// Walks through all four steps: the merge into "unit_36" leads to step 2, its move onto cell 4 to
// step 3, and a Legend unit to step 4.
TEST_F(TutorBattle1Test, TheMergeTheMoveToCellFourAndALegendUnitLeadThroughTheSteps) {
    PlayfieldTutorController1& tutor = Start1();
    // Cell 4 holds a unit of its own first, so that the merge happens elsewhere and the move is a swap.
    ASSERT_NE(Side().Positions()->PlaceUnitOn(Cell(PlayfieldTutorController1::MOVE_TARGET_CELL), UnitData(31)),
              nullptr);
    MergeTheTriple(tutor);
    // Also stops the test when MergeTheTriple broke off halfway, since its own assertions do not
    // end the caller.
    ASSERT_EQ(tutor.TutorStep(), 2) << "\"unit_36\" came from the merge";
    battle::UnitPositionView* merged = CellOf(36);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(tutor.FromPosition(), merged);
    EXPECT_EQ(tutor.ToPosition(), &Cell(PlayfieldTutorController1::MOVE_TARGET_CELL));
    auto* group = dynamic_cast<battle::UnitGroupView*>(merged->UnitGroup());
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->Collider()->IsIndicatorVisible());
    EXPECT_TRUE(SummonLocked()) << "the summon stays locked until the third step";

    battle::UnitPositionView* other = nullptr;
    // Takes the first cell that is neither the unit's own nor the target, whether or not a unit
    // stands on it; the refusal must not depend on that.
    for (battle::UnitPositionView* cell : Side().Positions()->All()) {
        if (cell != merged && cell->Id() != PlayfieldTutorController1::MOVE_TARGET_CELL) {
            other = cell;
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    // The fixture's Drag asks CanMoveFromTo first and returns false before the positions view is
    // touched, so the unit is still on its cell for the valid drag below.
    EXPECT_FALSE(Drag(*merged, *other)) << "only cell 4 takes the unit";
    EXPECT_EQ(tutor.TutorStep(), 2);

    ASSERT_TRUE(Drag(*merged, Cell(PlayfieldTutorController1::MOVE_TARGET_CELL)));
    EXPECT_EQ(tutor.TutorStep(), 3);
    EXPECT_FALSE(group->Collider()->IsIndicatorVisible());
    EXPECT_FALSE(SummonLocked());
    EXPECT_EQ(tutor.FromPosition(), nullptr);
    EXPECT_EQ(tutorials::TutorHandAnim::Instance(), nullptr);
    // By the third step the used-up summon script has been replaced by one of eight entries, and
    // the merge script holds one, "unit_36".
    EXPECT_EQ(tutor.SummonUnits().size(), 8u);
    ASSERT_EQ(tutor.MergeUnits().size(), 1u);
    EXPECT_EQ(tutor.MergeUnits().front()->ModelId, "unit_36");

    // A merge of another result rarity leaves the merge script alone.
    EXPECT_EQ(tutor.GetCurrentMergeUnit(*data->UnitTypes().Legend()), nullptr);
    EXPECT_EQ(tutor.MergeUnits().size(), 1u);

    const static_data::Unit& legend = *data->Units().GetByCode("unit_45");
    // Names the unit outright, so the test need not play the summon script up to a Legend unit.
    ASSERT_NE(hud_test::BattleHudTest::Summons().Summon(legend), nullptr);
    EXPECT_EQ(tutor.TutorStep(), 4);
    EXPECT_FALSE(tutor.NeedSummonMonsters());
}

// The counterpart of the test above: with cell 4 left free, the merged unit already stands on the
// target and there is nothing to move.
TEST_F(TutorBattle1Test, AMergeOntoCellFourItselfSkipsTheMoveStep) {
    PlayfieldTutorController1& tutor = Start1();
    MergeTheTriple(tutor);
    // Guards the test's own premise. Should the summons or merges land elsewhere, the failure
    // shows here and not as a puzzling step number below.
    ASSERT_EQ(CellOf(36), &Cell(PlayfieldTutorController1::MOVE_TARGET_CELL)) << "this layout merges on cell 4";
    EXPECT_EQ(tutor.TutorStep(), 3);
    EXPECT_FALSE(SummonLocked());
    EXPECT_EQ(CountLogs("the move step is skipped"), 1);
}

// Enters the second step by hand after two summons, 11 and 12, so there is no unit 36 to point at
// and no pair of cells is held.
TEST_F(TutorBattle1Test, AMoveWithoutTheMergedUnitOnTheSideStillLeadsToTheThirdStep) {
    PlayfieldTutorController1& tutor = Start1();
    SummonIds(2);
    tutor.SetTutorStep(2);
    EXPECT_EQ(tutor.FromPosition(), nullptr);
    // A hand as such is allowed, for example one on the summon button; just a hand on the top
    // layer would mean that a drag is shown.
    EXPECT_EQ(tutorials::TutorHandAnim::Instance() != nullptr &&
                  tutorials::TutorHandAnim::Instance()->GetGameObject().Parent() == hud->HudTopLayer(),
              false)
        << "no drag is shown";
    // Unit 11 is the script's first summon, so CellOf finds it. With no pair held, the tutor lets
    // this unrelated move through, and it ends the step.
    ASSERT_TRUE(Drag(*CellOf(11), *Side().Positions()->GetAvailablePosition()))
        << "onto a cell that never held a unit";
    EXPECT_EQ(tutor.TutorStep(), 3);
}

TEST_F(TutorBattle1Test, TheLastStepCompletesTheTaskLineWithTheDefenceText) {
    PlayfieldTutorController1& tutor = Start1();
    tutor.SetTutorStep(4);
    // Gives the completion animation time to finish before the text is read.
    driver.Advance(1.0);
    EXPECT_EQ(TaskText(), "tutor_text_2");
}

// No time passes between entering the last step and the end of the battle, so the completion is
// still under way when its owner goes.
TEST_F(TutorBattle1Test, DestroyingTheBattleDuringTheCompletionShowsTheControlsAndClearsTheTaskLine) {
    PlayfieldTutorController1& tutor = Start1();
    tutor.SetTutorStep(4);
    EndBattleObjects();
    EXPECT_THAT(SixControlsActive(), ElementsAre(true, true, true, true, true, true));
    EXPECT_EQ(tutorials::TutorTaskView::Instance(), nullptr);
    // Runs past the moment at which the animation would have ended, to catch a late callback that
    // makes a new task line.
    driver.Advance(1.0);
    EXPECT_EQ(tutorials::TutorTaskView::Instance(), nullptr) << "the ended animation makes no new line";
}

} // namespace
} // namespace tutorials_test
