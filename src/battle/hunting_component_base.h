#pragma once

#include "engine/component.h"

namespace battle {

// A side's hunt offers, a component on the side's object; the match rules derive from it (offers, hunt monsters
// spawned through WaveController::SpawnMonster, rewards). The playfield steps it after the bot.
class HuntingComponentBase : public engine::Component {
public:
    virtual void Tick(float dt) { (void)dt; }
};

} // namespace battle
