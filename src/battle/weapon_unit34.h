#pragma once

#include "battle/weapon_ranged_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Ranged weapon of model 34: every arriving projectile splashes the monsters around its target (not the target) with
// the skill it carries, plain shots with the main skill. The second skill fires a heavier shot whose splash also
// leaves an explosion for the skill's stun time.
class WeaponUnit34 : public WeaponRangedView {
public:
    static constexpr const char* SKILL2 = "skill2";
    static constexpr const char* SKILL2_BULLET = "skill2_bullet";
    static constexpr const char* SKILL2_EXPLOSION = "skill2_explosion";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;

    const player::UserUnitSkill* Skill2() const { return m_skill2.get(); }

private:
    std::int32_t m_skill2_id = 0;
    std::string m_skill2_bullet_prefab;
    std::string m_skill2_explosion;
    std::shared_ptr<player::UserUnitSkill> m_skill2;
};

} // namespace battle
