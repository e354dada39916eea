#pragma once

#include "battle/weapon_ranged_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Model 42 (ranged): the main skill's shot leaves pulses around the spot where it landed; the ultimate's shot
// splashes once. The ultimate is tried before the main skill.
class WeaponUnit42 : public WeaponRangedView {
public:
    static constexpr const char* ULT_SKILL = "ult";
    static constexpr const char* SKILL_BULLET = "skill_bullet";
    static constexpr const char* ULT_SKILL_BULLET = "ult_bullet";
    static constexpr const char* SKILL_EXPLOSION = "skill_explosion";
    static constexpr const char* ULT_SKILL_EXPLOSION = "ult_skill_explosion";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_ult_skill != nullptr; }
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;

    const player::UserUnitSkill* UltSkill() const { return m_ult_skill.get(); }

private:
    std::int32_t m_ult_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_ult_skill;
    std::string m_skill_bullet_prefab;
    std::string m_ult_skill_bullet_prefab;
    std::string m_skill_explosion_prefab;
    std::string m_ult_skill_explosion_prefab;
};

} // namespace battle
