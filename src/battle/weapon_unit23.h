#pragma once

#include "battle/weapon_melee_view.h"

namespace battle {

// Model 23: melee; when its skill fires, the unit plays "attack_2" and, instead of the plain hit, hits every
// monster around itself with the skill, one damage number for the lot.
class WeaponUnit23 : public WeaponMeleeView {
public:
    engine::Promise<void> Attack() override;
};

} // namespace battle
