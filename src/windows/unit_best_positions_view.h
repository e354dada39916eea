#pragma once

#include "engine/component.h"

namespace static_data {
class Unit;
}

namespace windows {

// The recommended-positions diagram of a unit: its children are markers named by cell numbers ("0", "1", ...),
// and a marker shows only while the unit recommends its cell.
class UnitBestPositionsView : public engine::Component {
public:
    void Init(const static_data::Unit& unit);
};

} // namespace windows
