#pragma once

#include "battle/weapon_ranged_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Model 46 (ranged, mana support): the ultimate restores the mana of the units around it; the main skill's shot
// gives the unit mana of its own. The ultimate is tried first.
class WeaponUnit46 : public WeaponRangedView {
public:
    static constexpr const char* ULT_SKILL = "ult";
    static constexpr const char* SKILL_BULLET = "skill_bullet";
    static constexpr const char* SKILL_BULLET_EXPLOSION = "skill_bullet_expl";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_ult_skill != nullptr; }
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;

    const player::UserUnitSkill* UltSkill() const { return m_ult_skill.get(); }

private:
    void RestoreManaAround();
    // The main skill's mana, in points of the unit's mana bar.
    void RestoreOwnMana();

    std::int32_t m_ult_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_ult_skill;
    std::string m_skill_bullet_prefab;
    std::string m_skill_bullet_expl;
};

} // namespace battle
