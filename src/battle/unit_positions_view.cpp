/*
 * Chooses cells for new units and carries out moves between cells. Placing goes through the cell's
 * group, which is created if needed. Moves come in pairs of a check and an action: the Can methods
 * test the rules, and the Move methods expect that this was done. Drag joins them and prefers
 * stacking equal units to moving the whole group. Work that follows a walk runs in promise
 * callbacks, which hold handles because groups and cells may be gone by then.
 */
#include "battle/unit_positions_view.h"

#include "battle/lock_component.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_view.h"
#include "battle/unit_position_view.h"
#include "battle/unit_view.h"
#include "engine/game_object.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

namespace battle {

namespace {

bool HasUnits(const UnitPositionView* cell) {
    return cell != nullptr && cell->UnitGroup() != nullptr && !cell->UnitGroup()->Empty();
}

// A cell's number hides the object id, so cells are held through their component base.
using CellHandle = engine::Handle<engine::Component>;

// The downcast is valid only because these handles are made from cells. A cell that no longer
// exists gives null.
UnitPositionView* CellOf(const CellHandle& handle) {
    return static_cast<UnitPositionView*>(handle.Get());
}

// Without a playfield the result is 0, which SetPosition takes as placing at once.
float MoveTime(const UnitPositionView& cell) {
    const PlayerComponent* side = cell.Side();
    const PlayfieldView* playfield = side != nullptr ? side->Playfield() : nullptr;
    return playfield != nullptr ? playfield->MoveUnitsTime() : 0.0f;
}

} // namespace

UnitPositionView* UnitPositionsView::GetAvailablePosition() const {
    for (UnitPositionView* cell : m_cells) {
        // A cell with an emptied group counts as free; CreateUnitGroup then reuses that group. The
        // cells are used without a null check, so SetCells must not be given null entries.
        if (cell->UnitGroup() == nullptr || cell->UnitGroup()->Empty()) {
            return cell;
        }
    }
    return nullptr;
}

UnitPositionView* UnitPositionsView::GetById(std::int32_t id) const {
    for (UnitPositionView* cell : m_cells) {
        if (cell->Id() == id) {
            return cell;
        }
    }
    return nullptr;
}

UnitView* UnitPositionsView::PlaceUnit(const static_data::Unit& unit) {
    UnitPositionView* cell = GetAvailablePosition();
    return cell != nullptr ? PlaceUnitOn(*cell, unit) : nullptr;
}

UnitView* UnitPositionsView::PlaceUnitOn(UnitPositionView& cell, const static_data::Unit& unit) {
    UnitGroupView* group = cell.CreateUnitGroup();
    // A newly made group is empty and accepts any unit; the check matters for a group that already
    // stands there.
    if (group == nullptr || !group->CanAddUnit(unit)) {
        return nullptr;
    }
    return group->CreateUnit(unit);
}

bool UnitPositionsView::CanMoveSeveralUnits(const UnitPositionView* from, const UnitPositionView* to) const {
    if (from == nullptr || to == nullptr || from == to || !HasUnits(from) || !HasUnits(to)) {
        return false;
    }
    const static_data::Unit* unit = from->Unit();
    if (unit == nullptr || unit != to->Unit()) {
        // Static units are compared by address, so two rows of the same type still count as
        // different kinds.
        return false;
    }
    const static_data::UnitType* type = unit->GetUnitType();
    // Mythical units are not stacked by a move; for them Drag goes on to the whole-group move.
    return type == nullptr || type->ModelId != static_data::UnitType::MYTHICAL;
}

engine::Promise<void> UnitPositionsView::MoveSeveralUnits(UnitPositionView& from, UnitPositionView& to) {
    UnitGroupView* source = from.GroupView();
    UnitGroupView* target = to.GroupView();
    if (source == nullptr || target == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    // Side and move time are read before the loop, as the source group may not outlive the loss of
    // its last unit.
    PlayerComponent* side = source->Side();
    const float move_time = MoveTime(from);
    engine::Handle<UnitGroupView> source_handle(source);
    std::vector<engine::Promise<void>> walks;
    // Counts on SetGroup changing both lists at once, so that UnitAt(0) is the next unit on each
    // pass. With three units in the source and two in the target, one moves and two stay behind.
    // The handle is tested first because Empty() must not be called on a destroyed source.
    while (source_handle && !source->Empty() && target->Count() >= 1 &&
           target->Count() <= UnitGroupView::MAX_COUNT_IN_GROUP - 1) {
        UnitView* unit = source->UnitAt(0);
        walks.push_back(unit->SetGroup(*target, move_time));
    }
    engine::Handle<PlayerComponent> side_handle(side);
    CellHandle from_handle(static_cast<engine::Component*>(&from));
    CellHandle to_handle(static_cast<engine::Component*>(&to));
    engine::Handle<UnitPositionsView> self(this);
    // The event and the merge wait for all walks, so units do not merge before they have arrived.
    // The target's group is looked up again through its cell, since it may have changed meanwhile.
    return engine::Promise<void>::All(std::move(walks)).Then([side_handle, from_handle, to_handle, self] {
        if (PlayerComponent* owner = side_handle.Get()) {
            owner->OnUnitsMove(CellOf(from_handle), CellOf(to_handle));
        }
        UnitPositionsView* cells = self.Get();
        UnitPositionView* cell = CellOf(to_handle);
        if (cells != nullptr && cell != nullptr && cell->GroupView() != nullptr) {
            cells->CheckMerge(*cell->GroupView());
        }
    });
}

bool UnitPositionsView::CanMoveUnitGroup(const UnitPositionView* from, const UnitPositionView* to) const {
    if (from == nullptr || to == nullptr || from == to || !HasUnits(from)) {
        return false;
    }
    if (from->UnitGroup()->Lock().IsLocked()) {
        return false;
    }
    // A target without a group is free to enter. One with a group is tested for its lock even if
    // it holds no units.
    return to->UnitGroup() == nullptr || !to->UnitGroup()->Lock().IsLocked();
}

engine::Promise<void> UnitPositionsView::MoveUnitGroup(UnitPositionView& from, UnitPositionView& to) {
    // Both groups are read before the first SetPosition, which overwrites the target cell's group;
    // read later, the group to swap back would be lost.
    UnitGroupView* other = to.GroupView();
    UnitGroupView* moving = from.GroupView();
    if (moving == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    const float move_time = MoveTime(from);
    engine::Promise<void> moved = moving->SetPosition(to, move_time);
    if (other == nullptr) {
        // SetPosition does not touch the old cell, so it is cleared here. In a swap the other
        // group's SetPosition overwrites that link instead.
        from.SetUnitGroup(nullptr);
        return moved;
    }
    // An empty group has nothing to show walking, so it is put on the cell at once.
    engine::Promise<void> back = other->SetPosition(from, other->Empty() ? 0.0f : move_time);
    engine::Handle<PlayerComponent> side_handle(moving->Side());
    CellHandle from_handle(static_cast<engine::Component*>(&from));
    CellHandle to_handle(static_cast<engine::Component*>(&to));
    return back.Then([side_handle, from_handle, to_handle] {
        if (PlayerComponent* side = side_handle.Get()) {
            side->OnUnitsMove(CellOf(from_handle), CellOf(to_handle));
        }
    });
}

// True means that a move was started, not that it has ended: the promises are not kept, and the
// walks go on after the return.
bool UnitPositionsView::Drag(UnitPositionView& from, UnitPositionView& to) {
    if (CanMoveSeveralUnits(&from, &to)) {
        MoveSeveralUnits(from, to);
        return true;
    }
    if (CanMoveUnitGroup(&from, &to)) {
        MoveUnitGroup(from, to);
        return true;
    }
    return false;
}

void UnitPositionsView::CheckMerge(UnitGroupView& group) {
    group.TryMerge();
}

// Tries every ordered pair, so two matching cells appear in both directions. With equal units on
// cells 1, 2 and 3 the result is (3,1), (3,2), (2,1), (2,3), (1,2), (1,3).
std::vector<UnitPositionsView::Move> UnitPositionsView::GetAvailableMoves(bool check_locked) const {
    std::vector<Move> moves;
    auto any_locked = [](const UnitPositionView* cell) {
        for (UnitViewBase* unit : cell->UnitGroup()->Units()) {
            if (unit->Lock().IsLocked()) {
                return true;
            }
        }
        return false;
    };
    for (auto source = m_cells.rbegin(); source != m_cells.rend(); ++source) {
        for (UnitPositionView* target : m_cells) {
            // This test must come before any_locked, which reads the units of both groups without
            // checking for null.
            if (target == *source || (*source)->UnitGroup() == nullptr || target->UnitGroup() == nullptr) {
                continue;
            }
            if (check_locked && (any_locked(*source) || any_locked(target))) {
                continue;
            }
            if (CanMoveSeveralUnits(*source, target)) {
                moves.emplace_back(*source, target);
            }
        }
    }
    return moves;
}

} // namespace battle
