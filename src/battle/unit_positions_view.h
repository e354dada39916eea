#pragma once

#include "engine/component.h"
#include "engine/promise.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace static_data {
class Unit;
}

namespace battle {

class UnitGroupView;
class UnitPositionView;
class UnitView;

// The ordered cells of one side. The order is the order in which free cells are filled and in which the
// playfield steps the units. It carries out the two moves of the player's drag and the bot: units into a group of
// the same kind (which may end in a merge), and whole groups onto another cell (a swap when it holds one).
class UnitPositionsView : public engine::Component {
public:
    using Move = std::pair<UnitPositionView*, UnitPositionView*>;

    const std::vector<UnitPositionView*>& All() const { return m_cells; }
    void SetCells(std::vector<UnitPositionView*> cells) { m_cells = std::move(cells); }
    // The first cell without a group or whose group holds no unit; none when every cell is taken.
    UnitPositionView* GetAvailablePosition() const;
    // The first cell with that number, or none.
    UnitPositionView* GetById(std::int32_t id) const;
    // Places a new unit of `unit` on the first free cell; none (nothing changed) when no cell is free or the unit
    // cannot be made.
    UnitView* PlaceUnit(const static_data::Unit& unit);
    // Places a new unit of `unit` on `cell` when the cell's group may take it.
    UnitView* PlaceUnitOn(UnitPositionView& cell, const static_data::Unit& unit);

    // The pairs (from, to) whose units may move together, sources from the last cell down, targets from the first
    // up; with `check_locked`, no pair with a unit whose own lock is held.
    std::vector<Move> GetAvailableMoves(bool check_locked) const;
    // Both cells differ and hold units of the same static unit, which is not mythical.
    bool CanMoveSeveralUnits(const UnitPositionView* from, const UnitPositionView* to) const;
    // Moves units one by one until the target holds three, then raises the side's move event and tries the merge;
    // resolves when that is done.
    engine::Promise<void> MoveSeveralUnits(UnitPositionView& from, UnitPositionView& to);
    // Both cells differ, the moving group holds units and is not locked, the target's group is not locked.
    bool CanMoveUnitGroup(const UnitPositionView* from, const UnitPositionView* to) const;
    // Moves the group (and swaps the target's group back); the side's move event follows a swap.
    engine::Promise<void> MoveUnitGroup(UnitPositionView& from, UnitPositionView& to);
    // The drag's rule: units of the same kind move together, otherwise the whole group moves; false for neither.
    bool Drag(UnitPositionView& from, UnitPositionView& to);
    void CheckMerge(UnitGroupView& group);

private:
    std::vector<UnitPositionView*> m_cells;
};

} // namespace battle
