#pragma once

#include "battle/weapon_ranged_view.h"
#include "engine/disposable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace battle {

// Ranged weapon of model 35: shots start and land scattered. The main skill fires a volley of Count skill shots,
// the strike skill one heavy shot (a volley rolled at the same time wins), and the speed skill raises the unit's
// attack speed for Duration seconds of real time, never stacked.
class WeaponUnit35 : public WeaponRangedView {
public:
    static constexpr const char* BIRD_STRIKE_SKILL = "bird_strike";
    static constexpr const char* SPEED_INCREASE_SKILL = "speed_increase";
    static constexpr const char* BIRD_STRIKE_BULLET = "bird_strike_bullet";
    // Half the side of the square around the weapon and the target in which shots start and land.
    static constexpr float SCATTER = 0.3f;

    void Configure(const UnitTemplate& unit_template) override;
    void Init(UnitView& unit) override;
    engine::Promise<void> Attack() override;
    engine::Vector3 DeltaStartPosition() override { return RandomScatter(SCATTER); }
    engine::Vector3 DeltaToPosition() override { return RandomScatter(SCATTER); }

    const player::UserUnitSkill* BirdStrikeSkill() const { return m_bird_strike_skill.get(); }
    const player::UserUnitSkill* SpeedIncreaseSkill() const { return m_speed_increase_skill.get(); }
    bool IsSpeedBoosted() const { return m_speed_increase_speed_finished.has_value(); }

private:
    engine::Promise<void> Strike(bool volley, bool strike);
    void StartSpeedBoost();

    std::int32_t m_bird_strike_skill_id = 0;
    std::string m_bird_strike_bullet;
    std::shared_ptr<player::UserUnitSkill> m_bird_strike_skill;
    std::int32_t m_speed_increase_skill_id = 0;
    std::shared_ptr<player::UserUnitSkill> m_speed_increase_skill;
    // The pending end of the running boost; none while no boost runs.
    std::optional<engine::Disposable> m_speed_increase_speed_finished;
};

} // namespace battle
