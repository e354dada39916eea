#pragma once

#include "battle/weapon_ranged_view.h"

#include <string>

namespace battle {

// Ranged weapon of model 32: the main skill's shot leaves a pulsing area where it lands. Each of the skill's Count
// pulses (one every Interval, the first at the landing) strikes every monster within its Range of the landing
// point; the arriving projectile hits its target as a plain shot does, with the skill it carries.
class WeaponUnit32 : public WeaponRangedView {
public:
    static constexpr const char* STUN_EFFECT = "stun_effect";

    void Configure(const UnitTemplate& unit_template) override;
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;

private:
    void Pulse(engine::Vector3 at);

    std::string m_stun_effect_prefab;
};

} // namespace battle
