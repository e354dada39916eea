#pragma once

#include "battle/weapon_ranged_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace static_data {
class Unit;
}

namespace battle {

// Model 58 (ranged): a killing shot of the ultimate summons a unit of its own ("unit_68") onto a free cell of the
// side. The ultimate is tried first.
class WeaponUnit58 : public WeaponRangedView {
public:
    static constexpr const char* ULT_SKILL = "ult";
    static constexpr const char* ULT_BULLET = "ult_bullet";
    static constexpr const char* SKILL_BULLET = "skill_bullet";
    static constexpr const char* SKILL_BULLET_EXPLOSION = "skill_bullet_expl";
    static constexpr const char* GENERATE_UNIT = "unit_68";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_ult_skill != nullptr; }
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;

    const player::UserUnitSkill* UltSkill() const { return m_ult_skill.get(); }
    // The summoned unit; none when the static data lack it.
    const static_data::Unit* GenerateUnit() const { return m_generate_unit; }

private:
    void SummonOnKill();

    std::int32_t m_ult_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_ult_skill;
    std::string m_ult_bullet_prefab;
    std::string m_skill_bullet_prefab;
    std::string m_skill_bullet_expl;
    const static_data::Unit* m_generate_unit = nullptr;
};

} // namespace battle
