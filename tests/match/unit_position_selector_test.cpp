/*
 * Each test plays the part of the pointer and then reads what the selector made of it. A gesture
 * is built from Press, MoveTo and Release, and each of these queues one input event and runs one
 * engine tick, so the selector sees them as separate frames. Results are read from three places:
 * the units standing on the cells, the selected group, and the visibility of the selector's
 * markers and drag line. The fixture starts a real match, so both sides and their cells exist
 * before the first press.
 */
#include "battle/unit_group_base.h"
#include "battle/unit_view.h"
#include "engine/input.h"
#include "battle/attack_collider.h"
#include "battle/unit_group_view.h"
#include "foundation/game_hooks.h"
#include "match/unit_position_selector.h"
#include "match_fixture.h"

namespace {

using match::UnitPositionSelector;

class SelectorTest : public match_test::MatchFixture {
protected:
    // The component is looked up after the match has started and one frame has run. The pointer
    // may be null: the first test asserts it, while the others dereference it directly.
    SelectorTest() {
        StartMatch();
        Frames(1);
        selector = playfield->Player().GetGameObject().GetComponent<UnitPositionSelector>();
    }

    battle::UnitPositionView& Cell(battle::PlayerComponent& side, int id) const {
        return *side.Positions()->GetById(id);
    }
    battle::UnitPositionView& Own(int id) const { return Cell(playfield->Player(), id); }
    battle::UnitPositionView& Partner(int id) const { return Cell(playfield->Bot(), id); }
    // The side is taken from the cell, so this fills partner cells as well as own ones. A second
    // call for the same cell adds to its group. ASSERT_NE in a helper leaves the helper alone, so
    // the calling test carries on after a failed placement.
    void Place(battle::UnitPositionView& cell, int unit_id) const {
        ASSERT_NE(cell.Side()->Positions()->PlaceUnitOn(cell, UnitData(unit_id)), nullptr);
    }
    static engine::Vector2 At(const battle::UnitPositionView& cell) {
        const engine::Vector3 p = cell.GetTransform().Position();
        return {p.x, p.y};
    }
    void Press(engine::Vector2 point) {
        engine.GetInput().PressPointer(point);
        engine.Tick(1.0 / 60.0);
    }
    void MoveTo(engine::Vector2 point) {
        engine.GetInput().MovePointer(point);
        engine.Tick(1.0 / 60.0);
    }
    // The interface flag is set before the tick that handles the release and dropped after it, so
    // that it cannot affect the next gesture.
    void Release(bool over_ui = false) {
        engine.GetInput().SetPointerOverUi(over_ui);
        engine.GetInput().ReleasePointer();
        engine.Tick(1.0 / 60.0);
        engine.GetInput().SetPointerOverUi(false);
    }
    void Tap(engine::Vector2 point) {
        Press(point);
        Release();
    }
    // The 30 extra frames let a group that was sent to another cell arrive before the test reads
    // the cells.
    void Drag(engine::Vector2 from, engine::Vector2 to, bool release_over_ui = false) {
        Press(from);
        MoveTo(to);
        Release(release_over_ui);
        Frames(30);
    }
    battle::UnitGroupBase* Selected() const { return selector->SelectedUnit().Value(); }

    UnitPositionSelector* selector = nullptr;
};

TEST_F(SelectorTest, OnlyTheLocalPlayersSideCarriesTheSelector) {
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(playfield->Bot().GetGameObject().GetComponent<UnitPositionSelector>(), nullptr);
}

// A point 0.6 to the right of cell 7 still hits it and one 1.0 away hits nothing, so the radius
// lies between the two. The lookup covers the partner's cells too, which means callers must check
// the side themselves.
TEST_F(SelectorTest, CellsAreHitWithinTheirRadiusOnBothSides) {
    const engine::Vector3 own = Own(7).GetTransform().Position();
    EXPECT_EQ(selector->CellAt(own), &Own(7));
    EXPECT_EQ(selector->CellAt(own + engine::Vector3(0.6f, 0.0f, 0.0f)), &Own(7));
    EXPECT_EQ(selector->CellAt(own + engine::Vector3(1.0f, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(selector->CellAt(Partner(3).GetTransform().Position()), &Partner(3));
}

TEST_F(SelectorTest, ATapSelectsTheTappedGroupAndAMissClearsIt) {
    Place(Own(1), 11);
    Tap(At(Own(1)));
    EXPECT_EQ(Selected(), Own(1).UnitGroup());
    // Tapping the selected group again keeps it selected; a tap is not a toggle.
    Tap(At(Own(1)));
    EXPECT_EQ(Selected(), Own(1).UnitGroup());
    EXPECT_FALSE(selector->SelectorFrom().visible);
    Tap({100.0f, 100.0f});
    EXPECT_EQ(Selected(), nullptr);
    // Cell 2 holds no group, so hitting a cell is not enough to select something.
    Tap(At(Own(2)));
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(SelectorTest, ADragBetweenOwnCellsMovesTheGroupAndShowsTheMarkersMeanwhile) {
    Place(Own(1), 11);
    // The gesture is spelled out here instead of using Drag, because the markers have to be read
    // between the move and the release.
    Press(At(Own(1)));
    MoveTo(At(Own(6)));
    EXPECT_TRUE(selector->SelectorFrom().visible);
    EXPECT_TRUE(selector->SelectorTo().visible);
    EXPECT_TRUE(selector->DragLine().visible);
    // The pointer supplies x and y alone, so the line's depth has to come from the constant.
    EXPECT_FLOAT_EQ(selector->DragLine().to.z, UnitPositionSelector::MARKER_DEPTH);
    Release();
    Frames(30);
    EXPECT_EQ(Own(6).Unit(), &UnitData(11));
    EXPECT_EQ(Own(1).Unit(), nullptr);
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_FALSE(selector->DragLine().visible);
}

// One unit on cell 1 joins two equal units on cell 2. The three become a single unit of the rare
// type, so the player's count drops from 3 to 1.
TEST_F(SelectorTest, DraggingEqualUnitsTogetherMergesThree) {
    Place(Own(1), 11);
    Place(Own(2), 11);
    Place(Own(2), 11);
    Drag(At(Own(1)), At(Own(2)));
    ASSERT_NE(Own(2).Unit(), nullptr);
    EXPECT_EQ(Own(2).Unit()->GetUnitType(), data->UnitTypes().Rare());
    EXPECT_EQ(playfield->Player().UnitsCount().Value(), 1);
}

TEST_F(SelectorTest, APressOnAPartnerCellNeitherDragsNorSelects) {
    Place(Partner(1), 11);
    Drag(At(Partner(1)), At(Own(2)));
    EXPECT_EQ(Own(2).Unit(), nullptr);
    EXPECT_EQ(Partner(1).Unit(), &UnitData(11));
    EXPECT_EQ(playfield->Player().UnitsCount().Value(), 0);
    EXPECT_EQ(Selected(), nullptr);
    Tap(At(Partner(1)));
    EXPECT_EQ(Selected(), nullptr);
}

// A partner cell is no valid target, so the drag falls back to a tap on the cell where it began:
// nothing moves and the group there becomes selected.
TEST_F(SelectorTest, ReleasingOverAPartnerCellIsATapOnTheFromCell) {
    Place(Own(1), 11);
    Drag(At(Own(1)), At(Partner(1)));
    EXPECT_EQ(Own(1).Unit(), &UnitData(11));
    EXPECT_EQ(Partner(1).UnitGroup(), nullptr);
    EXPECT_EQ(Selected(), Own(1).UnitGroup());
}

TEST_F(SelectorTest, ReleasingOverTheInterfaceKeepsTheSelectionYetMoves) {
    Place(Own(1), 11);
    Place(Own(2), 12);
    Tap(At(Own(1)));
    ASSERT_EQ(Selected(), Own(1).UnitGroup());
    // The drag starts on a different cell from the selected one. This separates the two effects of
    // a release over the interface: the unit still goes from cell 2 to cell 7, while the selection
    // stays on cell 1.
    Drag(At(Own(2)), At(Own(7)), true);
    EXPECT_EQ(Selected(), Own(1).UnitGroup());
    EXPECT_EQ(Own(7).Unit(), &UnitData(12));
}

// A tap on an own group shows its range and its sell button, which sells one unit per press; a partner's group shown
// (as a tutorial script may) has no sell panel.
TEST_F(SelectorTest, ATappedOwnGroupShowsItsRangeAndSellButtonAndSells) {
    // Any key other than the expected one comes back with an @ in front, so reading "Sell" later
    // proves that the button asked for "sell_unit".
    foundation::Hooks().localize = [](std::string_view key, const std::vector<std::string>&) {
        return key == "sell_unit" ? std::string("Sell") : "@" + std::string(key);
    };
    Place(Own(1), 11);
    Place(Own(1), 11);
    Place(Partner(1), 11);
    Frames(1);
    auto collider_of = [](battle::UnitPositionView& cell) {
        return cell.UnitGroup()->GetGameObject().GetComponentInChildren<battle::AttackCollider>(true);
    };
    battle::AttackCollider* own = collider_of(Own(1));
    battle::AttackCollider* partner = collider_of(Partner(1));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(partner, nullptr);
    EXPECT_FALSE(own->IsIndicatorVisible());
    Tap(At(Own(1)));
    EXPECT_TRUE(own->IsIndicatorVisible());
    EXPECT_TRUE(own->IsSellPanelVisible());
    EXPECT_TRUE(own->IsSellButtonVisible());
    EXPECT_EQ(own->SellText(), "Sell");
    EXPECT_FALSE(partner->IsIndicatorVisible());
    const std::int64_t coins = playfield->Player().WaveCoin();
    // Cell 1 holds two units. The first sale leaves one and the indicator stays; the second
    // empties the group and hides it.
    own->Sell();
    EXPECT_EQ(Own(1).UnitGroup()->Units().size(), 1u);
    EXPECT_GT(playfield->Player().WaveCoin(), coins) << "the sale pays";
    EXPECT_TRUE(own->IsIndicatorVisible()) << "one unit is left";
    own->Sell();
    EXPECT_FALSE(own->IsIndicatorVisible()) << "the last unit sold hides it";
    // The indicator is switched on directly because a tap on a partner cell selects nothing.
    partner->SetIndicatorVisible(true);
    EXPECT_FALSE(partner->IsSellPanelVisible()) << "no sell panel for the partner's group";
    foundation::Hooks().localize = nullptr;
}

} // namespace
