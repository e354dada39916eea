/*
 * Turns the polled pointer button into a tap or a drag between cells. While the button is held,
 * Update keeps the first cell hit as the start, if it is the player's own, and the latest one as
 * the target; Redraw places the markers from those two pointers. At release OnRelease settles the
 * selection, lets TryMove hand the pair to the side's Positions, and clears the press state. Awake
 * has to find a PlayerComponent among the parents, otherwise Update returns at once.
 */
#include "match/unit_position_selector.h"

#include "battle/player_component.h"
#include "battle/playfield_tutor_controller_base.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_base.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/widgets/camera.h"
#include "match/tutor_rules.h"

namespace match {

void UnitPositionSelector::Awake() {
    m_selector_from = {};
    m_selector_to = {};
    m_line = {};
    m_player_component = GetComponentInParent<battle::PlayerComponent>(true);
}

engine::Vector3 UnitPositionSelector::PointerWorldPoint() const {
    const engine::Vector2 screen = GetEngine().GetInput().PointerPosition();
    if (const engine::Camera* camera = engine::Camera::Main()) {
        return camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0.0f));
    }
    // Without a camera the screen is the field's world plane.
    return engine::Vector3(screen.x, screen.y, 0.0f);
}

// Compares squared distances in the playfield's space with z dropped, so depth does not count. The
// limit starts at 0.7 * 0.7 = 0.49 and shrinks to the best cell so far: an offset of (0.3, 0.4)
// gives 0.25 and hits, (0.5, 0.6) gives 0.61 and misses. At equal distances the later cell wins.
battle::UnitPositionView* UnitPositionSelector::CellAt(engine::Vector3 world_point) const {
    battle::PlayfieldView* playfield = m_player_component != nullptr ? m_player_component->Playfield() : nullptr;
    if (playfield == nullptr) {
        return nullptr;
    }
    const engine::Transform& field = playfield->GetTransform();
    engine::Vector3 point = field.InverseTransformPoint(world_point);
    point.z = 0.0f;
    battle::UnitPositionView* nearest = nullptr;
    float nearest_distance = CELL_RADIUS * CELL_RADIUS;
    for (const battle::PlayerComponent* side : {&playfield->Player(), &playfield->Bot()}) {
        if (side->Positions() == nullptr) {
            continue;
        }
        for (battle::UnitPositionView* cell : side->Positions()->All()) {
            engine::Vector3 centre = field.InverseTransformPoint(cell->GetTransform().Position());
            centre.z = 0.0f;
            const engine::Vector3 offset = centre - point;
            const float distance = offset.x * offset.x + offset.y * offset.y;
            if (distance <= nearest_distance) {
                nearest_distance = distance;
                nearest = cell;
            }
        }
    }
    return nearest;
}

bool UnitPositionSelector::IsOwnCell(const battle::UnitPositionView* cell) const {
    return cell != nullptr && m_player_component != nullptr && cell->Side() == m_player_component;
}

void UnitPositionSelector::SetSelected(battle::UnitGroupBase* group) {
    if (m_selected_unit.Value() != group) {
        m_selected_unit.SetValue(group);
    }
}

void UnitPositionSelector::Update() {
    if (m_player_component == nullptr) {
        return;
    }
    const engine::Input& input = GetEngine().GetInput();
    const bool was_down = m_mouse_down;
    if (input.GetMouseButton(0) && !input.IsPointerOverUi()) {
        m_mouse_down = true;
        battle::UnitPositionView* hit = CellAt(PointerWorldPoint());
        if (hit != nullptr) {
            if (!m_from_decided) {
                m_from_decided = true;
                // A press that starts on the partner's cells starts no drag and selects nothing.
                m_from_position = IsOwnCell(hit) ? hit : nullptr;
            }
            // The target follows the pointer: a partner's cell clears it, so a release there moves
            // nothing, while a point between cells changes neither end and keeps the last target.
            m_to_position = IsOwnCell(hit) ? hit : nullptr;
        } else if (m_selected_unit.Value() != nullptr) {
            SetSelected(nullptr);
        }
    } else if (input.GetMouseButtonUp(0) || (was_down && !input.GetMouseButton(0))) {
        // A button that is no longer held after a press also counts as a release, so a missed
        // button-up event cannot leave the press open.
        OnRelease(input.IsPointerOverUi());
        if (was_down) {
            // OnRelease has cleared both ends, so this hides the markers and the line.
            Redraw();
        }
        return;
    }
    if (m_mouse_down || was_down) {
        Redraw();
    }
}

// A release over the UI leaves the selection as it is, yet a drag that already has a target is
// still carried out. The selection is settled before TryMove, while the cells still hold the
// groups they had during the press.
void UnitPositionSelector::OnRelease(bool over_ui) {
    if (!over_ui) {
        const bool drag = m_to_position != nullptr && m_to_position != m_from_position;
        if (drag || m_from_position == nullptr || m_from_position->UnitGroup() == nullptr) {
            SetSelected(nullptr);
        } else if (m_selected_unit.Value() != m_from_position->UnitGroup()) {
            battle::UnitGroupBase* group = m_from_position->UnitGroup();
            SetSelected(group->Empty() ? nullptr : group);
        }
    }
    TryMove();
    m_from_position = nullptr;
    m_to_position = nullptr;
    m_from_decided = false;
    m_mouse_down = false;
}

void UnitPositionSelector::TryMove() {
    if (m_from_position == nullptr || m_to_position == nullptr || m_from_position == m_to_position) {
        return;
    }
    battle::PlayfieldView* playfield = m_player_component->Playfield();
    if (playfield == nullptr || m_player_component->Positions() == nullptr) {
        return;
    }
    if (playfield->TutorController() != nullptr) {
        const auto* rules = dynamic_cast<const TutorRules*>(playfield->TutorController());
        if (rules != nullptr && !rules->CanMoveFromTo(*m_from_position, *m_to_position)) {
            return;
        }
    }
    m_player_component->Positions()->Drag(*m_from_position, *m_to_position);
}

void UnitPositionSelector::Redraw() {
    // Until the pointer reaches another cell both ends are the same cell, so both markers show
    // there and the line has no length.
    const bool both = m_from_position != nullptr && m_to_position != nullptr;
    m_line.visible = both;
    m_selector_from.visible = m_from_position != nullptr;
    m_selector_to.visible = both;
    if (m_from_position != nullptr) {
        engine::Vector3 from = m_from_position->GetTransform().Position();
        from.z = MARKER_DEPTH;
        m_selector_from.position = from;
        m_line.from = from;
    }
    if (both) {
        engine::Vector3 to = m_to_position->GetTransform().Position();
        to.z = MARKER_DEPTH;
        m_selector_to.position = to;
        m_line.to = to;
    }
}

} // namespace match
