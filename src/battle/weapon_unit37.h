#pragma once

#include "battle/weapon_ranged_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Ranged weapon of model 37: two skill shots of their own, each splashing the monsters around its target (not the
// target) with its skill and leaving an explosion: the second skill's held for its stun time, the main skill's
// played once. Plain shots neither splash nor explode.
class WeaponUnit37 : public WeaponRangedView {
public:
    static constexpr const char* SKILL2 = "skill2";
    static constexpr const char* SKILL_BULLET = "skill_bullet";
    static constexpr const char* SKILL2_BULLET = "skill2_bullet";
    static constexpr const char* SKILL_EXPLOSION = "skill_explosion";
    static constexpr const char* SKILL2_EXPLOSION = "skill2_explosion";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;

    const player::UserUnitSkill* Skill2() const { return m_skill2.get(); }

private:
    engine::Promise<void> SkillShot(const char* animation, const std::string& bullet_template,
                                    const player::UserUnitSkill* skill);

    std::int32_t m_skill2_id = 0;
    std::string m_skill_bullet_prefab;
    std::string m_skill2_bullet_prefab;
    std::string m_skill_explosion;
    std::string m_skill2_explosion;
    std::shared_ptr<player::UserUnitSkill> m_skill2;
};

} // namespace battle
