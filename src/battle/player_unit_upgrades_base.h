#pragma once

#include "engine/component.h"
#include "engine/reactive_property.h"

namespace static_data {
class UnitType;
}

namespace battle {

// A side's in-battle upgrade levels by rarity group, a component on the side's object; the match rules derive
// from it. Without one a side's units stay at level 1.
class PlayerUnitUpgradesBase : public engine::Component {
public:
    // The level of the type's group (starts at 1); null for a type the side does not track.
    virtual const engine::ReadOnlyReactiveProperty<int>*
    GetLevelByUnitType(const static_data::UnitType& type) const = 0;
};

} // namespace battle
