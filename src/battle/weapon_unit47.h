#pragma once

#include "battle/weapon_ranged_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Model 47 (ranged, piercing): its plain damage is a line hit through everything between the unit and the target;
// the ultimate fires several line shots in a row; the main skill's shot strikes an area where it lands. The main
// skill is tried first; the ultimate only sets the number of line shots.
class WeaponUnit47 : public WeaponRangedView {
public:
    static constexpr const char* ULT_SKILL = "ult";
    static constexpr const char* SKILL_BULLET = "skill_bullet";
    static constexpr const char* SKILL_EXPLOSION = "skill_explosion";
    // Seconds between two line shots.
    static constexpr double SHOT_INTERVAL = 0.05;

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_ult_skill != nullptr; }
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;

    const player::UserUnitSkill* UltSkill() const { return m_ult_skill.get(); }

private:
    // One plain projectile and one plain line hit towards `aim`.
    void LineShot(engine::Vector3 aim);

    std::int32_t m_ult_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_ult_skill;
    std::string m_skill_bullet_prefab;
    std::string m_skill_explosion;
};

} // namespace battle
