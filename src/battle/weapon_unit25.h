#pragma once

#include "battle/weapon_melee_view.h"

namespace battle {

// Model 25: melee; when its skill fires, the unit plays "attack" and, instead of the plain hit, hits every monster
// around the point where the target stood at the attack's start.
class WeaponUnit25 : public WeaponMeleeView {
public:
    engine::Promise<void> Attack() override;
};

} // namespace battle
