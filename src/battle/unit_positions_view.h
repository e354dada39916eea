#pragma once

#include "engine/component.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace battle {

class UnitPositionView;

// The ordered cells of one side. The order is the order in which free cells are filled and in which the
// playfield steps the units.
class UnitPositionsView : public engine::Component {
public:
    const std::vector<UnitPositionView*>& All() const { return m_cells; }
    void SetCells(std::vector<UnitPositionView*> cells) { m_cells = std::move(cells); }
    // The first cell without a group or whose group holds no unit; none when every cell is taken.
    UnitPositionView* GetAvailablePosition() const;
    // The first cell with that number, or none.
    UnitPositionView* GetById(std::int32_t id) const;

private:
    std::vector<UnitPositionView*> m_cells;
};

} // namespace battle
