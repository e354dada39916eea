#pragma once

#include "battle/weapon_melee_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Model 43 (melee): the ultimate pulses where the target stood; the main skill swings around the unit before the
// plain hit. The ultimate is tried first.
class WeaponUnit43 : public WeaponMeleeView {
public:
    static constexpr const char* ULT_SKILL = "ult";
    static constexpr const char* ULT_EXPLOSION = "ult_expl";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_ult_skill != nullptr; }
    engine::Promise<void> Attack() override;

    const player::UserUnitSkill* UltSkill() const { return m_ult_skill.get(); }

private:
    std::int32_t m_ult_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_ult_skill;
    std::string m_ult_expl_prefab;
};

} // namespace battle
