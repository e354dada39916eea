/*
 * Places units in the player's cells and checks what happens to the groups they form: merging,
 * selling, dragging, mana and the list of possible moves. Placing and selling take effect at once,
 * whereas a drag changes the groups first and lets the units walk afterwards, so the tests run
 * time before they check merges, events and swapped cells. Locks guard the time in between: a
 * walking group is locked and refuses a further move.
 */
#include "battle/attack_collider.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "static_data/items.h"
#include "weapon_fixture.h"

namespace {

class UnitGroupTest : public battle_test::WeaponFixture {
protected:
    battle::UnitPositionsView& Cells() { return *playfield->Player().Positions(); }
    battle::UnitPositionView& Cell(int id) { return *Cells().GetById(id); }
    battle::UnitView* Place(int cell, const std::string& code) {
        return Cells().PlaceUnitOn(Cell(cell), *data->Units().GetByCode(code));
    }
    const static_data::Unit* UnitOn(int cell) { return Cell(cell).Unit(); }
};

TEST_F(UnitGroupTest, ThreeEqualUnitsMergeIntoOneOfTheNextRarityAndLegendsNeverMerge) {
    struct Case {
        const char* code;
        const char* result_type;
    };
    const Case cases[] = {
        {"unit_11", "Rare"}, {"unit_21", "Epic"}, {"unit_31", "Legend"}, {"unit_41", nullptr}, {"unit_51", nullptr}};
    // Each case gets a cell of its own, so a full group left behind by one case cannot affect the
    // next.
    int cell = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(Place(cell, c.code), nullptr);
        }
        EXPECT_EQ(Place(cell, c.code), nullptr) << "a full group takes no fourth unit";
        battle::UnitGroupView& group = *Cell(cell).GroupView();
        // Placing the third unit does not merge by itself, which is why the fourth was refused
        // above; the merge has to be asked for.
        group.TryMerge();
        if (c.result_type == nullptr) {
            EXPECT_EQ(group.Count(), 3u);
        } else {
            ASSERT_EQ(group.Count(), 1u);
            EXPECT_EQ(UnitOn(cell)->GetUnitType()->ModelId, c.result_type);
        }
        ++cell;
    }
}

TEST_F(UnitGroupTest, ASaleRaisesTheEventPaysTheTypesRewardAndFreesTheCell) {
    // Two units in cell 1 let the first sale leave one and the second empty the cell; the unit in
    // cell 2 is the one still counted at the end.
    Place(1, "unit_11");
    Place(1, "unit_11");
    Place(2, "unit_21");
    std::vector<battle::UnitViewBase*> sold;
    auto subscription =
        playfield->Player().OnUnitSoldEvent().Subscribe([&](battle::UnitViewBase* unit) { sold.push_back(unit); });
    const static_data::UnitType& common = *UnitOn(1)->GetUnitType();
    const std::int64_t before = Coins(*user);
    battle::AttackCollider& collider = *Cell(1).GroupView()->Collider();
    collider.SetIndicatorVisible(true);
    EXPECT_TRUE(collider.IsSellPanelVisible());
    collider.Sell();
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(Cell(1).GroupView()->Count(), 1u);
    EXPECT_TRUE(collider.IsIndicatorVisible()) << "one unit is left";
    ASSERT_TRUE(common.SellReward.has_value());
    if (common.SellReward->ItemId == data->Items().WaveCoin()->Id) {
        EXPECT_EQ(Coins(*user) - before, common.SellReward->Count);
    }
    collider.Sell();
    EXPECT_FALSE(collider.IsIndicatorVisible()) << "the last sale hides the indicator";
    EXPECT_EQ(Cells().GetAvailablePosition(), &Cell(1)) << "an emptied group's cell is free again";
    EXPECT_EQ(playfield->Player().UnitsCount().Value(), 1);
    // The handler writes to a local vector, so the subscription must end before the vector goes
    // out of scope.
    subscription.Dispose();
}

TEST_F(UnitGroupTest, SummonsFillTheFirstFreeCell) {
    Place(1, "unit_11");
    Place(2, "unit_12");
    Place(4, "unit_13");
    // Cells 1, 2 and 4 are taken: the lowest gap wins, not the cell after the last used one, which
    // would be 5.
    EXPECT_EQ(Cells().GetAvailablePosition(), &Cell(3));
    battle::UnitView* placed = Cells().PlaceUnit(*data->Units().GetByCode("unit_15"));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(UnitOn(3)->ModelId, "unit_15");
}

TEST_F(UnitGroupTest, DraggingUnitsOfAKindFillsTheTargetThenMergesAndRaisesTheMoveEvent) {
    Place(1, "unit_11");
    Place(1, "unit_11");
    Place(2, "unit_11");
    std::vector<battle::PlayerComponent::UnitsMove> moves;
    auto subscription = playfield->Player().OnUnitsMoveEvent().Subscribe(
        [&](const battle::PlayerComponent::UnitsMove& move) { moves.push_back(move); });
    ASSERT_TRUE(Cells().CanMoveSeveralUnits(&Cell(1), &Cell(2)));
    ASSERT_TRUE(Cells().Drag(Cell(1), Cell(2)));
    EXPECT_EQ(Cell(1).UnitGroup(), nullptr) << "the emptied source group is gone";
    EXPECT_EQ(Cell(2).GroupView()->Count(), 3u) << "both units count in the target at once";
    EXPECT_TRUE(moves.empty()) << "the event waits for the walks";
    Run(3.0);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].from, &Cell(1));
    EXPECT_EQ(moves[0].to, &Cell(2));
    ASSERT_EQ(Cell(2).GroupView()->Count(), 1u);
    EXPECT_EQ(UnitOn(2)->GetUnitType()->ModelId, "Rare");
    subscription.Dispose();
}

TEST_F(UnitGroupTest, DraggingOntoAnotherKindSwapsWithAnEventAndOntoAnEmptyCellMovesWithout) {
    Place(1, "unit_11");
    Place(2, "unit_12");
    int events = 0;
    auto subscription =
        playfield->Player().OnUnitsMoveEvent().Subscribe([&](const battle::PlayerComponent::UnitsMove&) { ++events; });
    // The pointer is taken before the swap and follows the group, not the cell: afterwards cell 1
    // holds the other group.
    battle::UnitGroupView* first = Cell(1).GroupView();
    ASSERT_TRUE(Cells().Drag(Cell(1), Cell(2)));
    EXPECT_TRUE(first->Lock().IsLocked()) << "a walking group is locked";
    EXPECT_FALSE(Cells().CanMoveUnitGroup(&Cell(2), &Cell(3))) << "and cannot be moved again";
    Run(3.0);
    EXPECT_EQ(UnitOn(1)->ModelId, "unit_12");
    EXPECT_EQ(UnitOn(2)->ModelId, "unit_11");
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(first->Lock().IsLocked());
    ASSERT_TRUE(Cells().Drag(Cell(2), Cell(5)));
    Run(3.0);
    EXPECT_EQ(Cell(2).UnitGroup(), nullptr);
    EXPECT_EQ(UnitOn(5)->ModelId, "unit_11");
    EXPECT_EQ(events, 1) << "a move onto an empty cell raises no event";
    EXPECT_FALSE(Cells().Drag(Cell(5), Cell(5)));
    EXPECT_FALSE(Cells().Drag(Cell(3), Cell(5))) << "nothing to drag from an empty cell";
    subscription.Dispose();
}

TEST_F(UnitGroupTest, MythicUnitsNeverJoinAnotherGroupButStillMoveWhole) {
    Place(1, "unit_51");
    Place(2, "unit_51");
    EXPECT_FALSE(Cells().CanMoveSeveralUnits(&Cell(1), &Cell(2)));
    EXPECT_TRUE(Cells().CanMoveUnitGroup(&Cell(1), &Cell(2)));
    // The list covers joining moves, so two cells of the same mythic unit yield none although a
    // group can still move as a whole.
    EXPECT_TRUE(Cells().GetAvailableMoves(false).empty());
}

TEST_F(UnitGroupTest, AvailableMovesListSourcesFromTheLastCellAndSkipLockedUnits) {
    Place(1, "unit_11");
    Place(3, "unit_11");
    Place(5, "unit_11");
    const auto moves = Cells().GetAvailableMoves(false);
    // Three cells of one kind give every ordered pair: 3 sources x 2 targets = 6. The first pair
    // joins the highest source with the lowest target.
    ASSERT_EQ(moves.size(), 6u);
    EXPECT_EQ(moves[0].first, &Cell(5));
    EXPECT_EQ(moves[0].second, &Cell(1));
    EXPECT_TRUE(Cells().GetAvailableMoves(true).empty()) << "new units hold their start-up lock";
    Run(1.0);
    EXPECT_EQ(Cells().GetAvailableMoves(true).size(), 6u);
    // A locked unit drops out both as source and as target, which leaves 1 to 5 and 5 to 1.
    Cell(3).GroupView()->UnitAt(0)->Lock().Lock("test");
    EXPECT_EQ(Cells().GetAvailableMoves(true).size(), 2u);
}

// The gain is per frame, without a time factor: the game speed and the frame length do not change it.
TEST_F(UnitGroupTest, ManaFillsPerFrameToTheStaticMaximumAndTheUltimateEmptiesIt) {
    struct Case {
        const char* name;
        float time_scale;
        double frame_seconds;
        int frames;
    };
    // A gain tied to time would fail both rounds: 60 frames at double speed span 2 game seconds
    // and must give 60 gains, while 30 frames of 1/30 s span 1 second and must give 30.
    const Case cases[] = {{"double speed", 2.0f, 1.0 / 60.0, 60}, {"frames of 1/30 s", 1.0f, 1.0 / 30.0, 30}};
    const float per_frame = data->Settings()->ManaRestoreSpeed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle::UnitView& legend = *Place(1, "unit_41");
        battle::UnitView& common = *Place(2, "unit_11");
        legend.Mana().SetValue(0.0f);
        engine.SetTimeScale(c.time_scale);
        for (int i = 0; i < c.frames; ++i) {
            engine.Tick(c.frame_seconds);
        }
        engine.SetTimeScale(1.0f);
        EXPECT_NEAR(legend.Mana().Value(), static_cast<float>(c.frames) * per_frame, 1e-3f);
        EXPECT_FLOAT_EQ(common.Mana().Value(), 0.0f) << "a unit of static mana 0 never gains mana";
        playfield->Pause("test");
        const float held = legend.Mana().Value();
        engine.RunFrames(30);
        EXPECT_FLOAT_EQ(legend.Mana().Value(), held) << "no gain while paused";
        playfield->Unpause("test");
        // Cells 1 and 2 are used again in the next round and must start empty, or the new unit
        // would meet the old group there.
        legend.GroupView()->Dispose();
        common.GroupView()->Dispose();
        engine.RunFrames(1);
    }
    battle::UnitView& legend = *Place(1, "unit_41");
    legend.RestoreMana(1000.0f);
    EXPECT_FLOAT_EQ(legend.Mana().Value(), 120.0f);
    // The recovery is a percentage of the maximum: 25 percent of 120 is the 30 left after the
    // ultimate.
    abilities->ManaRecoveryWhenUseUltimate.SetValue(25.0f);
    legend.UseUltimate();
    EXPECT_FLOAT_EQ(legend.Mana().Value(), 30.0f);
}

TEST_F(UnitGroupTest, MovingAUnitIntoItsOwnGroupIsRefused) {
    battle::UnitView& unit = *Place(1, "unit_11");
    // The refusal comes back as a rejected result rather than an exception, and the group is left
    // as it was.
    auto result = unit.SetGroup(*Cell(1).GroupView(), 0.0f);
    EXPECT_TRUE(result.IsRejected());
    result.Catch([](const engine::Error&) {});
    EXPECT_EQ(Cell(1).GroupView()->Count(), 1u);
}

TEST_F(UnitGroupTest, EveryUnitOfTheSampleDataHasATemplate) {
    // Missing reports the units without a template, so a new unit record needs a template entry to
    // keep this passing.
    EXPECT_TRUE(battle::UnitTemplates::Default().Missing(*data).empty());
}

} // namespace
