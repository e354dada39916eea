#pragma once

#include "engine/object.h"
#include "tutorials/playfield_tutor_controller_base.h"

namespace battle {
class UnitPositionView;
class UnitViewBase;
} // namespace battle

namespace tutorials {

class TutorTaskView;

// The first tutorial battle: summon, merge three equal units, move a unit to a given cell, reach a Legend unit.
class PlayfieldTutorController1 : public PlayfieldTutorControllerBase {
public:
    static constexpr int STEP_1 = 1;
    static constexpr int STEP_2 = 2;
    static constexpr int STEP_3 = 3;
    static constexpr int STEP_4 = 4;
    static constexpr int START_WAVE_COINS = 3000;
    // The cell the merged unit is moved to.
    static constexpr int MOVE_TARGET_CELL = 4;
    static constexpr const char* MERGED_UNIT = "unit_36";

    bool NeedSummonMonsters() const override { return m_tutor_step != STEP_4; }
    void SetTutorStep(int val) override;
    bool CanMoveFromTo(const battle::UnitPositionView& from, const battle::UnitPositionView& to) const override;

    // The cells the next move is held to; none: free.
    battle::UnitPositionView* FromPosition() const;
    battle::UnitPositionView* ToPosition() const;

private:
    void EnterStep1();
    void EnterStep2();
    void EnterStep3();
    void EnterStep4();
    void OnUnitCreated(battle::UnitViewBase* unit);
    // After every summon (and with none after every move): frees the move, and in the first step points at the
    // first move that joins three equal units.
    void CheckToMove(battle::UnitViewBase* unit);
    void OnUnitsMove(battle::UnitPositionView* from, battle::UnitPositionView* to);
    void ShowMove(battle::UnitPositionView& from, battle::UnitPositionView& to);
    void SetSummonLock(bool locked);

    engine::Handle<TutorTaskView> m_current_task_view;
    // Cells are followed as components: a cell's own Id() is its number.
    engine::Handle<engine::Component> m_from_position;
    engine::Handle<engine::Component> m_to_position;
};

} // namespace tutorials
