#pragma once

#include "engine/component.h"

namespace static_data {
class Unit;
class UnitType;
} // namespace static_data

namespace battle {

class MonsterView;

// The script of a scripted tutorial battle, a component on the playfield object. This base plays no script: the
// tutorial battles derive from it.
class PlayfieldTutorControllerBase : public engine::Component {
public:
    // Whether the wave loop goes on spawning the current wave's monster beyond its count.
    virtual bool NeedSummonMonsters() const { return false; }
    virtual void Tick(float dt) { (void)dt; }
    // After the wave loop's own handling of a death.
    virtual void OnMonsterDied(MonsterView& monster) { (void)monster; }
    // The unit three merged units of `type`'s lower rarity become in the script (taken off it); none: a random one.
    virtual const static_data::Unit* GetMergeUnit(const static_data::UnitType& type) {
        (void)type;
        return nullptr;
    }
    // The playfield's tutorial initialisation has run: the sides, the wave loop and the modifiers are ready. The
    // script starts here, since the component wakes before the sides exist.
    virtual void OnTutorInited() {}
};

} // namespace battle
