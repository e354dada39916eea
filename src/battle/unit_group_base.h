#pragma once

#include "engine/component.h"
#include "engine/object.h"

#include <cstddef>
#include <vector>

namespace battle {

class LockComponent;
class UnitPositionView;
class UnitViewBase;

// The stack of up to three equal units on one cell, as the side and the playfield read it. The unit groups derive
// from it and keep the unit list in insertion order.
class UnitGroupBase : public engine::Component {
public:
    static constexpr std::size_t MAX_COUNT_IN_GROUP = 3;

    const std::vector<UnitViewBase*>& Units() const { return m_units; }
    std::size_t Count() const { return m_units.size(); }
    bool Empty() const { return m_units.empty(); }
    UnitPositionView* Position() const { return m_position; }
    void SetPositionLink(UnitPositionView* position) { m_position = position; }
    // The group's own lock; added to the object when missing.
    LockComponent& Lock();

protected:
    std::vector<UnitViewBase*> m_units;
    UnitPositionView* m_position = nullptr;

private:
    engine::Handle<LockComponent> m_lock;
};

} // namespace battle
