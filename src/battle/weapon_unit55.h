#pragma once

#include "battle/weapon_ranged_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Model 55 (ranged): the ultimate's shot explodes over an area, the main skill's shot hits its target twice, and
// every kill makes the unit stronger once the attack-growth skill is unlocked. The ultimate is tried first.
class WeaponUnit55 : public WeaponRangedView {
public:
    static constexpr const char* ULT_SKILL = "ult";
    static constexpr const char* ATTACK_INC_SKILL = "attack_inc";
    static constexpr const char* SKILL_EXPLOSION = "skill_explosion";
    static constexpr const char* ULT_SKILL_EXPLOSION = "ult_skill_explosion";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_ult_skill != nullptr; }
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;
    void OnEnemyKilled() override;

    const player::UserUnitSkill* UltSkill() const { return m_ult_skill.get(); }
    const player::UserUnitSkill* AttackIncSkill() const { return m_attack_inc_skill.get(); }

private:
    std::string m_skill_explosion_prefab;
    std::int32_t m_ult_skill_id = 0;
    std::string m_ult_skill_explosion_prefab;
    std::shared_ptr<player::UserUnitSkill> m_ult_skill;
    std::int32_t m_attack_inc_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_attack_inc_skill;
};

} // namespace battle
