#pragma once

#include "battle/weapon_ranged_view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

class MonstersPath;

// Model 45 (ranged): the main skill (the gale) strikes an area where the target stood; the ultimate (the storm)
// strikes three spots along the target's path. Shots start and land scattered. The storm is tried first.
class WeaponUnit45 : public WeaponRangedView {
public:
    static constexpr const char* STORM_SKILL = "storm";
    static constexpr const char* GALE_EXPLOSION = "gale_explosion";
    static constexpr const char* STORM_EXPLOSION = "storm_explosion";
    // The scatter of the shots' start and aim on each axis.
    static constexpr float SCATTER = 0.3f;
    // Seconds the gale's and the storm's effects stay.
    static constexpr float EFFECT_TIME = 1.0f;

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    bool IsManaSkillAvailable() const override { return m_storm_skill != nullptr; }
    engine::Promise<void> Attack() override;
    engine::Vector3 DeltaStartPosition() override { return RandomScatter(SCATTER); }
    engine::Vector3 DeltaToPosition() override { return RandomScatter(SCATTER); }

    const player::UserUnitSkill* StormSkill() const { return m_storm_skill.get(); }

private:
    // The storm on the path at lengths L, L - 1 and L + 1; false when the unit, the playfield or the path is gone.
    bool Storm(engine::Handle<MonstersPath> path, float length);

    std::int32_t m_storm_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_storm_skill;
    std::string m_gale_explosion_prefab;
    std::string m_storm_explosion_prefab;
    // Template data, not read by the attacks.
    float m_speed_increase_speed_finished = 0.0f;
};

} // namespace battle
