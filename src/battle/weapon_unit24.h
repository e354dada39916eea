#pragma once

#include "battle/weapon_ranged_view.h"

#include <string>

namespace battle {

// Models 24 and 32: ranged; when its skill fires, the plain projectile carries the skill and where it lands the area
// pulses "Count" times, "Interval" seconds apart (the first at once), each pulse hitting the monsters then inside
// with the skill; the target also takes the projectile's own skill hit. Pulses already scheduled outlive the unit
// but do nothing once it or the battle is gone.
class WeaponUnit24 : public WeaponRangedView {
public:
    static constexpr const char* STUN_EFFECT = "stun_effect";

    void Configure(const UnitTemplate& unit_template) override;
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;

private:
    std::string m_stun_effect_prefab;
};

} // namespace battle
