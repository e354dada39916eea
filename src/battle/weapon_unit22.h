#pragma once

#include "battle/weapon_ranged_view.h"

#include <string>

namespace battle {

// Model 22: ranged; when its skill fires, the plain projectile carries the skill and its arrival hits an area
// around the landing point with it (stun, slow and defence travel in the hit records), holding the stun effect
// there for the skill's stun time.
class WeaponUnit22 : public WeaponRangedView {
public:
    static constexpr const char* STUN_EFFECT = "stun_effect";

    void Configure(const UnitTemplate& unit_template) override;
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;

private:
    std::string m_stun_effect_prefab;
};

} // namespace battle
