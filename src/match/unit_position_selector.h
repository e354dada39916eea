#pragma once

#include "battle/unit_selector_base.h"
#include "engine/math_types.h"
#include "engine/reactive_property.h"

namespace battle {
class PlayerComponent;
class UnitGroupBase;
class UnitPositionView;
} // namespace battle

namespace match {

// The touch input on the player's cells, a component on the player's side: a tap selects the tapped group, a drag
// from one of the player's cells to another moves the units there (merging three equal units) or moves or swaps the
// whole group. A cell is hit when the pointer's world point lies within CELL_RADIUS of its centre, measured in the
// playfield's own space; the cells of both sides are hit, but only the player's count as ends of a drag.
class UnitPositionSelector : public battle::UnitSelectorBase {
public:
    // Half the smallest distance between two cells of the field's layout, less a margin.
    static constexpr float CELL_RADIUS = 0.7f;
    static constexpr float MARKER_DEPTH = -1.0f;

    struct Marker {
        bool visible = false;
        engine::Vector3 position;
    };
    struct Line {
        bool visible = false;
        engine::Vector3 from;
        engine::Vector3 to;
    };

    // SelectedUnit: the selected group; none at first. The battle HUD shows its information, each group's range
    // indicator follows it.
    const Marker& SelectorFrom() const { return m_selector_from; }
    const Marker& SelectorTo() const { return m_selector_to; }
    const Line& DragLine() const { return m_line; }
    battle::UnitPositionView* FromPosition() const { return m_from_position; }
    battle::UnitPositionView* ToPosition() const { return m_to_position; }

    // The cell of either side under a world point, or none.
    battle::UnitPositionView* CellAt(engine::Vector3 world_point) const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 PointerWorldPoint() const;
    bool IsOwnCell(const battle::UnitPositionView* cell) const;
    void OnRelease(bool over_ui);
    void TryMove();
    void Redraw();
    void SetSelected(battle::UnitGroupBase* group);

    battle::PlayerComponent* m_player_component = nullptr;
    Marker m_selector_from;
    Marker m_selector_to;
    Line m_line;
    battle::UnitPositionView* m_from_position = nullptr;
    battle::UnitPositionView* m_to_position = nullptr;
    // The first cell hit since the press was decided (it may have been a partner's cell, which starts no drag).
    bool m_from_decided = false;
    bool m_mouse_down = false;
};

} // namespace match
