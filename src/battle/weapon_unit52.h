#pragma once

#include "battle/weapon_ranged_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

// Model 52 (ranged): the ultimate strikes a volley of spots at random monsters of the wave; the main skill (the
// snow storm) and the ice flower strike an area where the target stood, the storm taking precedence. The ultimate
// is tried first; both other skills are rolled on every other attack.
class WeaponUnit52 : public WeaponRangedView {
public:
    static constexpr const char* ULT_SKILL = "ult";
    static constexpr const char* ICE_FLOWER_SKILL = "ice_flower";
    static constexpr const char* ULT_SKILL_EXPLOSION = "ult_skill_explosion";
    static constexpr const char* ICE_FLOWER = "ice_flower";
    static constexpr const char* SNOW_STORM = "snow_storm";
    // Seconds between two strikes of the volley.
    static constexpr double VOLLEY_INTERVAL = 0.1;

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_ult_skill != nullptr; }
    engine::Promise<void> Attack() override;

    const player::UserUnitSkill* UltSkill() const { return m_ult_skill.get(); }
    const player::UserUnitSkill* IceFlowerSkill() const { return m_ice_flower_skill.get(); }

private:
    engine::Promise<void> Volley();
    engine::Promise<void> FollowUp(bool storm, bool flower, engine::Vector3 center);

    std::int32_t m_ult_skill_id = 0;
    std::string m_ult_skill_explosion_prefab;
    std::shared_ptr<player::UserUnitSkill> m_ult_skill;
    std::int32_t m_ice_flower_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_ice_flower_skill;
    std::string m_ice_flower_prefab;
    std::string m_snow_storm_prefab;
};

} // namespace battle
