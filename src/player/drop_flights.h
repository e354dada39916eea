#pragma once

#include "engine/math_types.h"
#include "static_data/item_count.h"

#include <vector>

namespace player {

// The reward flights of the drop controller: icons that fly from a world point to their counters. A zero start
// point means the HUD centre. The view layer implements it; absent while there is none.
class IDropFlights {
public:
    virtual ~IDropFlights() = default;

    // Each entry to its item's counter.
    virtual void DropItems(const std::vector<static_data::ItemCount>& items, engine::Vector3 from, bool need_up,
                           bool money_piles) = 0;
    // One entry between two world points.
    virtual void DropItem(const static_data::ItemCount& item, engine::Vector3 from, engine::Vector3 to, bool need_up,
                          bool bonus, bool money_piles) = 0;
};

} // namespace player
