#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"

namespace static_data {
class Unit;
}

namespace battle {

class LockComponent;
class PlayerComponent;
class UnitGroupBase;

// What the battle needs of a unit on the field; the unit views derive from it. The playfield calls Tick once per
// battle step, side by side, cell by cell and in the group's order, never the engine's Update.
class UnitViewBase : public engine::Component {
public:
    // The static unit shown; none before the unit is set up.
    virtual const static_data::Unit* StaticUnit() const = 0;
    // The unit's battle step (mana, weapon); dt in seconds of battle time.
    virtual void Tick(float dt) { (void)dt; }
    // A monster was killed by a hit of this unit: its weapon's kill notice.
    virtual void OnEnemyKilled() {}
    // Whether the unit's weapon has a skill fired with mana; the mana bar shows only then.
    virtual bool IsManaSkillAvailable() const { return false; }
    // The full value of the mana bar (the player unit's mana requirement).
    virtual float ManaCapacity() const { return 0.0f; }

    engine::ReactiveProperty<float>& Mana() { return m_mana; }
    const engine::ReactiveProperty<float>& Mana() const { return m_mana; }
    // Resolved once the unit has been set up.
    const engine::Promise<void>& OnInit() const { return m_on_init; }
    // The unit's own lock; added to the object when missing.
    LockComponent& Lock();
    UnitGroupBase* Group() const { return m_group; }
    void SetGroup(UnitGroupBase* group) { m_group = group; }

protected:
    engine::ReactiveProperty<float> m_mana{0.0f};
    engine::Promise<void> m_on_init;
    UnitGroupBase* m_group = nullptr;

private:
    engine::Handle<LockComponent> m_lock;
};

} // namespace battle
