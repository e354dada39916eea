#pragma once

#include "battle/weapon_ranged_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Model 41 (ranged): the main skill's shot splashes around the target; the ultimate's shot leaves pulses around
// the spot where it landed. The main skill is tried before the ultimate.
class WeaponUnit41 : public WeaponRangedView {
public:
    static constexpr const char* ULT_SKILL = "ult";
    static constexpr const char* SKILL_BULLET = "skill_bullet";
    static constexpr const char* SKILL2_BULLET = "skill2_bullet";
    static constexpr const char* SKILL2_EXPLOSION = "skill2_explosion";
    static constexpr const char* SKILL_ULT_EXPLOSION = "skill_ult_explosion";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_skill_ult != nullptr; }
    engine::Promise<void> Attack() override;
    void OnBulletEnd(BulletView& bullet, MonsterView* monster) override;

    const player::UserUnitSkill* UltSkill() const { return m_skill_ult.get(); }

private:
    // One pulse of the ultimate around `center`, sparing the monster the projectile hit (while in that life).
    void UltPulse(engine::Vector3 center, const player::UserUnitSkill& skill, engine::Handle<MonsterView> except,
                  std::uint32_t except_life);

    std::int32_t m_skill2_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_skill_ult;
    std::string m_skill_bullet_prefab;
    std::string m_skill2_bullet_prefab;
    std::string m_skill2_explosion;
    std::string m_skill_ult_explosion;
};

} // namespace battle
