#pragma once

#include "battle/weapon_melee_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Model 44 (melee): the main skill speeds up the units around it for a while; the ultimate strikes an area at the
// target and the target once more. The ultimate is tried first.
class WeaponUnit44 : public WeaponMeleeView {
public:
    static constexpr const char* ULT_SKILL = "ult";
    static constexpr const char* ULT_EXPLOSION = "ult_expl";

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_ult_skill != nullptr; }
    engine::Promise<void> Attack() override;

    const player::UserUnitSkill* UltSkill() const { return m_ult_skill.get(); }

private:
    void UltStrike(engine::Vector3 center);
    // Raises the attack speed of the units within the main skill's range and lowers it again after its duration.
    void SpeedAura();

    std::int32_t m_ult_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_ult_skill;
    // Template data; the attacks of this model show no effect of their own.
    std::string m_ult_expl_prefab;
};

} // namespace battle
