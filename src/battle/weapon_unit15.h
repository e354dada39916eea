#pragma once

#include "battle/weapon_melee_view.h"

namespace battle {

// Model 15: melee; when its skill fires at an attack's start, the unit's side gains the skill's "Count" wave coins,
// shown as a drop at the unit, before the plain attack.
class WeaponUnit15 : public WeaponMeleeView {
public:
    engine::Promise<void> Attack() override;
};

} // namespace battle
