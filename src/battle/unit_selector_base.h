#pragma once

#include "engine/component.h"
#include "engine/reactive_property.h"

namespace battle {

class UnitGroupBase;

// The local player's unit selector, a component among the playfield's children; the match rules derive theirs
// from it. The battle's views (the groups' range indicators) follow its selection.
class UnitSelectorBase : public engine::Component {
public:
    // The selected group; none at first.
    const engine::ReadOnlyReactiveProperty<UnitGroupBase*>& SelectedUnit() const { return m_selected_unit; }

protected:
    engine::ReactiveProperty<UnitGroupBase*> m_selected_unit{nullptr};
};

} // namespace battle
