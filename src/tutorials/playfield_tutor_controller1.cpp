/*
 * Runs a four-step lesson in which battle events carry one step to the next. Step 1 subscribes to
 * summons, moves and unit creation; those callbacks compare m_tutor_step and call SetTutorStep
 * when the awaited thing happens: the merged unit appears, it is moved, a Legend unit is created.
 * The two cell handles tie the pointing hand to CanMoveFromTo, which refuses other moves while
 * they are set. The summon lock taken in step 1 is lifted on entering step 3.
 */
#include "tutorials/playfield_tutor_controller1.h"

#include "battle/attack_collider.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_view.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_view_base.h"
#include "core/game_logger.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "hud/battle/in_game_content.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "tutorials/tutor_hand_anim.h"
#include "tutorials/tutor_task_view.h"

#include <map>
#include <string>

namespace tutorials {

// The number is stored before the step is entered, because EnterStep2 may itself call
// SetTutorStep(3); storing it afterwards would put 2 back over 3. Other numbers are stored too but
// start nothing, and no event callback leads on from them.
void PlayfieldTutorController1::SetTutorStep(int val) {
    m_tutor_step = val;
    switch (val) {
    case STEP_1:
        EnterStep1();
        break;
    case STEP_2:
        EnterStep2();
        break;
    case STEP_3:
        EnterStep3();
        break;
    case STEP_4:
        EnterStep4();
        break;
    default:
        break;
    }
}

namespace {

// The cast is unchecked, so the handles must be filled through HandleOf alone. An empty handle
// gives null, which CanMoveFromTo reads as no restriction.
battle::UnitPositionView* CellOf(const engine::Handle<engine::Component>& handle) {
    return static_cast<battle::UnitPositionView*>(handle.Get());
}

engine::Handle<engine::Component> HandleOf(battle::UnitPositionView* cell) {
    return engine::Handle<engine::Component>(static_cast<engine::Component*>(cell));
}

} // namespace

battle::UnitPositionView* PlayfieldTutorController1::FromPosition() const { return CellOf(m_from_position); }

battle::UnitPositionView* PlayfieldTutorController1::ToPosition() const { return CellOf(m_to_position); }

// Cells are compared by address, and each end is held on its own. With A and B held, A to B passes
// while A to C and B to A fail; with only A held, A may go to any cell.
bool PlayfieldTutorController1::CanMoveFromTo(const battle::UnitPositionView& from,
                                              const battle::UnitPositionView& to) const {
    const battle::UnitPositionView* from_position = FromPosition();
    if (from_position != nullptr && from_position != &from) {
        return false;
    }
    const battle::UnitPositionView* to_position = ToPosition();
    return to_position == nullptr || to_position == &to;
}

void PlayfieldTutorController1::EnterStep1() {
    SetButtonsActive(false);
    battle::PlayerComponent* side = Side();
    if (side == nullptr) {
        return;
    }
    side->AddWaveCoins(static_cast<float>(START_WAVE_COINS));
    engine::Handle<PlayfieldTutorController1> self(this);
    Track(side->OnUnitSummonedEvent().Subscribe([self](battle::UnitViewBase* const& unit) {
        if (PlayfieldTutorController1* tutor = self.Get()) {
            tutor->CheckToMove(unit);
        }
    }));
    Track(side->OnUnitsMoveEvent().Subscribe([self](const battle::PlayerComponent::UnitsMove& move) {
        if (PlayfieldTutorController1* tutor = self.Get()) {
            tutor->OnUnitsMove(move.from, move.to);
        }
    }));
    Track(side->OnUnitCreatedEvent().Subscribe([self](battle::UnitViewBase* const& unit) {
        if (PlayfieldTutorController1* tutor = self.Get()) {
            tutor->OnUnitCreated(unit);
        }
    }));
    m_current_task_view = engine::Handle<TutorTaskView>(TutorTaskView::Of(foundation::Localize("tutor_text_1")));
    if (hud::InGameContent* content = Hud()) {
        if (ui::ButtonText* summon = content->SummonButton()) {
            if (TutorHandAnim* hand = TutorHandAnim::Of(&summon->GetGameObject(), true)) {
                hand->SetRotation(TutorHandAnim::Rotation::UP);
            }
        }
    }
    // If the side starts empty, the sixth draw brings the third unit_23, and CheckToMove then
    // finds three alike for the first time.
    SetSummonScript({"unit_11", "unit_12", "unit_13", "unit_23", "unit_23", "unit_23"});
    SetMergeScript({MERGED_UNIT});
}

void PlayfieldTutorController1::EnterStep2() {
    battle::PlayerComponent* side = Side();
    battle::PlayfieldView* playfield = Playfield();
    if (side == nullptr || playfield == nullptr || side->Positions() == nullptr) {
        return;
    }
    // A move onto a cell that never held a group raises no move event, which this step waits for: every cell gets
    // its (empty) group, so that any move is a swap.
    for (battle::UnitPositionView* cell : side->Positions()->All()) {
        cell->CreateUnitGroup();
    }
    const static_data::Unit* merged = UnitByCode(MERGED_UNIT);
    battle::UnitViewBase* unit = merged != nullptr ? side->GetUnit(*merged) : nullptr;
    if (unit == nullptr || unit->Group() == nullptr || unit->Group()->Position() == nullptr) {
        return;
    }
    if (auto* group = dynamic_cast<battle::UnitGroupView*>(unit->Group())) {
        if (battle::AttackCollider* collider = group->Collider()) {
            collider->SetIndicatorVisible(true);
        }
    }
    battle::UnitPositionView& from = *unit->Group()->Position();
    battle::UnitPositionView* to = side->Positions()->GetById(MOVE_TARGET_CELL);
    if (to == &from) {
        // The merge made the unit on the target cell itself: the held move could never be made and the summon
        // would stay locked, so the lesson goes on at once.
        core::GameLogger::warning(std::string(TAG) + "\"" + MERGED_UNIT + "\" stands on cell " +
                                  std::to_string(MOVE_TARGET_CELL) + " already: the move step is skipped");
        SetTutorStep(STEP_3);
        return;
    }
    // Without a cell of that number only the start is held: CanMoveFromTo then accepts any target,
    // and no hand is shown.
    m_from_position = HandleOf(&from);
    m_to_position = HandleOf(to);
    if (to != nullptr) {
        ShowMove(from, *to);
    }
}

void PlayfieldTutorController1::EnterStep3() {
    SetSummonLock(false);
    // Draws 2, 4 and 6 give three unit_21, whose merge is scripted to unit_36. With the unit_36
    // from step 1 and the one of draw 7, the side can gather three of those in turn.
    SetSummonScript({"unit_11", "unit_21", "unit_13", "unit_21", "unit_12", "unit_21", MERGED_UNIT, "unit_11"});
    SetMergeScript({MERGED_UNIT});
}

void PlayfieldTutorController1::EnterStep4() { CompleteTaskLine(m_current_task_view.Get()); }

void PlayfieldTutorController1::OnUnitCreated(battle::UnitViewBase* unit) {
    const static_data::Unit* data = unit != nullptr ? unit->StaticUnit() : nullptr;
    if (data == nullptr) {
        return;
    }
    // The else matters: entering step 2 can run straight on into step 3, and the same unit must
    // not then be tested as that step's Legend unit.
    if (m_tutor_step == STEP_1 && data->ModelId == MERGED_UNIT) {
        SetTutorStep(STEP_2);
    } else if (m_tutor_step == STEP_3 && data->GetUnitType() != nullptr &&
               data->GetUnitType()->ModelId == static_data::UnitType::LEGEND) {
        SetTutorStep(STEP_4);
    }
}

void PlayfieldTutorController1::CheckToMove(battle::UnitViewBase* unit) {
    (void)unit;
    // Cleared before any check, so that each summon or move drops the previous restriction even
    // when no new one follows.
    m_from_position.Reset();
    m_to_position.Reset();
    battle::PlayerComponent* side = Side();
    if (m_tutor_step != STEP_1 || side == nullptr || side->Positions() == nullptr) {
        return;
    }
    std::map<const static_data::Unit*, int> counts;
    bool triple = false;
    for (battle::UnitViewBase* each : side->GetAllUnits()) {
        // Units are alike when they share one static data object. Counts of 1, 2 and 3 for a kind
        // set triple at the third, and later units cannot unset it.
        triple = ++counts[each->StaticUnit()] > 2 || triple;
    }
    if (!triple) {
        return;
    }
    const std::vector<battle::UnitPositionsView::Move> moves = side->Positions()->GetAvailableMoves(false);
    // With no move to offer, the summon stays usable; locking it here would leave the player
    // waiting for a move that does not exist.
    if (moves.empty()) {
        return;
    }
    m_from_position = HandleOf(moves.front().first);
    m_to_position = HandleOf(moves.front().second);
    ShowMove(*moves.front().first, *moves.front().second);
    SetSummonLock(true);
}

void PlayfieldTutorController1::OnUnitsMove(battle::UnitPositionView* from, battle::UnitPositionView* to) {
    (void)from;
    if (to != nullptr) {
        if (auto* group = dynamic_cast<battle::UnitGroupView*>(to->UnitGroup())) {
            if (battle::AttackCollider* collider = group->Collider()) {
                collider->SetIndicatorVisible(false);
            }
        }
    }
    // The old hand goes before CheckToMove, which may put up a new one for the next move; in the
    // other order the new hand would be cleared too.
    TutorHandAnim::Clear();
    CheckToMove(nullptr);
    if (m_tutor_step == STEP_2) {
        SetTutorStep(STEP_3);
    }
}

// The hand is only a hint: callers set the held cells first, so the restriction stands even when
// there is no HUD layer to draw on.
void PlayfieldTutorController1::ShowMove(battle::UnitPositionView& from, battle::UnitPositionView& to) {
    engine::GameObject* layer = HudTopLayer();
    TutorHandAnim* hand = layer != nullptr ? TutorHandAnim::Of(layer, true) : nullptr;
    if (hand != nullptr) {
        hand->MoveFromTo(from.GetTransform().Position(), to.GetTransform().Position());
    }
}

void PlayfieldTutorController1::SetSummonLock(bool locked) {
    hud::InGameContent* content = Hud();
    if (ui::ButtonText* summon = content != nullptr ? content->SummonButton() : nullptr) {
        summon->SetLock(locked, false);
    }
}

} // namespace tutorials
