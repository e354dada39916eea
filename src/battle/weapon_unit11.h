#pragma once

#include "battle/weapon_ranged_view.h"

namespace battle {

// Model 11: ranged; when its skill fires, a second projectile carrying the skill leaves at the attack's start,
// before the plain shot of the attack. Every shot starts and lands scattered around the unit and the target.
class WeaponUnit11 : public WeaponRangedView {
public:
    // Half the side of the square the shots scatter over.
    static constexpr float SCATTER = 0.3f;

    engine::Promise<void> Attack() override;
    engine::Vector3 DeltaStartPosition() override { return RandomScatter(SCATTER); }
    engine::Vector3 DeltaToPosition() override { return RandomScatter(SCATTER); }

private:
};

} // namespace battle
