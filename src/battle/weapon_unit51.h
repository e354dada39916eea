#pragma once

#include "battle/weapon_melee_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Model 51 (melee): the ultimate and the two hammer skills strike areas where the target stood; every plain hit
// splashes around the target once the range skill is unlocked. The ultimate is tried first, then the main skill,
// then the hammer.
class WeaponUnit51 : public WeaponMeleeView {
public:
    static constexpr const char* ULT_SKILL = "ult";
    static constexpr const char* HAMMER_SKILL = "hammer";
    static constexpr const char* RANGE_SKILL = "range";
    static constexpr const char* ULT_SKILL_EXPLOSION = "ult_skill_explosion";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_ult_skill != nullptr; }
    engine::Promise<void> Attack() override;

    const player::UserUnitSkill* UltSkill() const { return m_ult_skill.get(); }
    const player::UserUnitSkill* HammerSkill() const { return m_hammer_skill.get(); }
    const player::UserUnitSkill* RangeSkill() const { return m_range_skill.get(); }

private:
    // The plain hit on the target and the range skill's splash around it.
    void PlainHitWithSplash();

    std::int32_t m_range_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_range_skill;
    std::int32_t m_hammer_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_hammer_skill;
    std::int32_t m_ult_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_ult_skill;
    std::string m_ult_skill_explosion_prefab;
};

} // namespace battle
