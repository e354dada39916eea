#pragma once

#include "engine/component.h"
#include "static_data/wave.h"

#include <vector>

namespace battle {

// The partner side's player, a component on the partner side's object; the match rules derive from it. The
// playfield steps it once per battle step after the units, and only while the battle runs.
class BotControllerBase : public engine::Component {
public:
    virtual void Tick(float dt) { (void)dt; }
    // Takes one boss reward from the cleared wave's bonus list.
    virtual void GetBossReward(const std::vector<static_data::Wave::BonusType>& bonuses) { (void)bonuses; }
};

} // namespace battle
