#include "battle/unit_positions_view.h"

#include "battle/unit_group_base.h"
#include "battle/unit_position_view.h"

namespace battle {

UnitPositionView* UnitPositionsView::GetAvailablePosition() const {
    for (UnitPositionView* cell : m_cells) {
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

} // namespace battle
