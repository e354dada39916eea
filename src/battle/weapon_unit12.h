#pragma once

#include "battle/weapon_ranged_view.h"

namespace battle {

// Model 12: ranged; every arriving projectile splashes the monsters around its target with the skill, without a
// roll, while the unit has the skill.
class WeaponUnit12 : public WeaponRangedView {
public:
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;
};

} // namespace battle
