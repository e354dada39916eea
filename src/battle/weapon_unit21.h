#pragma once

#include "battle/weapon_ranged_view.h"

#include <string>

namespace battle {

// Model 21: ranged; when its skill fires, the unit plays "attack_2" and fires the skill's own projectile, whose
// arrival hits an area around the landing point with the skill (a single hit on the target when the skill has no
// range) and plays a particle effect at the unit.
class WeaponUnit21 : public WeaponRangedView {
public:
    static constexpr const char* SKILL_BULLET = "skill_bullet";
    static constexpr const char* SKILL_EFFECT = "skill_effect";

    void Configure(const UnitTemplate& unit_template) override;
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;

    const std::string& BulletSkillPrefab() const { return m_bullet_skill_prefab; }

private:
    std::string m_bullet_skill_prefab;
    std::string m_skill_effect_prefab;
};

} // namespace battle
