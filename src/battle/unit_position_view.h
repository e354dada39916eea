#pragma once

#include "engine/component.h"

#include <cstdint>

namespace static_data {
class Unit;
}

namespace battle {

class PlayerComponent;
class UnitGroupBase;
class UnitGroupView;

// One unit cell of a side. Its number is the name of its object (the cells of a side are named "1" to "15").
class UnitPositionView : public engine::Component {
public:
    std::int32_t Id() const { return m_id; }
    // The group standing on the cell, or none. A group emptied by a sale may stay on its cell without units.
    UnitGroupBase* UnitGroup() const { return m_group; }
    void SetUnitGroup(UnitGroupBase* group) { m_group = group; }
    // The static unit of the group's first unit; none without a group or units.
    const static_data::Unit* Unit() const;
    PlayerComponent* Side() const { return m_side; }
    // The cell's group as a unit group view; none without a group.
    UnitGroupView* GroupView() const;
    // The cell's group, made from the group template under the side and placed on the cell when missing; none
    // (logged) when the template cannot be made.
    UnitGroupView* CreateUnitGroup();

protected:
    void Awake() override;

private:
    std::int32_t m_id = 0;
    UnitGroupBase* m_group = nullptr;
    PlayerComponent* m_side = nullptr;
};

} // namespace battle
