#pragma once

#include "battle/unit_group_base.h"
#include "engine/math_types.h"
#include "engine/promise.h"
#include "engine/subject.h"

namespace static_data {
class Unit;
class UnitType;
} // namespace static_data

namespace battle {

class AttackCollider;
class PlayerComponent;
class PlayfieldView;
class UnitPositionView;
class UnitView;

// The stack of up to three equal units on one cell: creates its units (summon, merge), removes and sells them,
// lays them out in the cell, moves as a whole from cell to cell and merges three equal units into one random unit
// of the next rarity.
class UnitGroupView : public UnitGroupBase {
public:
    // Creates a unit of static unit `unit` in this group; null (logged) when no template can be made.
    UnitView* CreateUnit(const static_data::Unit& unit);
    // True when empty; false when full; otherwise whether a unit of the group is the same static unit.
    bool CanAddUnit(const static_data::Unit& unit) const;
    // Exactly three units whose type merges into another.
    bool CanMerge() const;
    // The type of the first unit; none when empty.
    const static_data::UnitType* UnitType() const;
    // Merges when CanMerge; always resolved.
    engine::Promise<void> TryMerge();
    void Remove(UnitView& unit, bool destroy_unit);
    // The sold event, the removal, the type's sell reward and the chance of an extra special coin.
    void SellUnit(UnitView& unit);
    // Places (move_time 0) or walks the group onto a cell; the group is locked while it walks.
    engine::Promise<void> SetPosition(UnitPositionView& position, float move_time);
    void Sort();
    void UpdateCollider();
    // Frees the cell and destroys the group with any units still in it.
    void Dispose();

    PlayerComponent* Side() const { return m_side; }
    PlayfieldView* Playfield() const { return m_playfield; }
    AttackCollider* Collider() const { return m_collider; }
    UnitView* UnitAt(std::size_t index) const;
    // Raised for each unit added (created or moved in).
    const engine::Subject<UnitView*>& OnUnitAdded() const { return m_on_unit_added; }
    // The length of a displacement between two world points, in the playfield's own axes.
    float PlayfieldDistance(engine::Vector3 from, engine::Vector3 to) const;
    bool Moving() const { return m_moving; }

protected:
    void Awake() override;
    void Update() override;

private:
    friend class UnitView;
    void AppendUnit(UnitView& unit);
    void EraseUnit(UnitView& unit);
    void ShowTypeEffect(bool merge, UnitView& unit);

    PlayerComponent* m_side = nullptr;
    PlayfieldView* m_playfield = nullptr;
    AttackCollider* m_collider = nullptr;
    engine::Subject<UnitView*> m_on_unit_added;
    bool m_moving = false;
    engine::Vector3 m_move_from;
    engine::Vector3 m_move_to;
    double m_move_start = 0.0;
    double m_move_duration = 0.0;
};

} // namespace battle
