/*
 * Computes monster speed and the defence factor from the settings' coefficients and the current
 * modifier values, read anew on each call.
 */
#include "battle/abilities_controller.h"

#include "core/settings.h"

#include <cmath>

namespace battle {

namespace {

// A NaN divisor also ends up at the minimum, because its comparison is false.
float GuardDivisor(float divisor) {
    return divisor > AbilitiesController::MIN_SPEED_DIVISOR ? divisor : AbilitiesController::MIN_SPEED_DIVISOR;
}

} // namespace

float AbilitiesController::GetMonsterSpeed(float monster_speed, float add_speed_decrease) const {
    const float divisor = GuardDivisor(m_settings.Speed_b + MonsterSpeedDecrease.Value() + add_speed_decrease);
    return m_settings.Speed_c * monster_speed / divisor / GuardDivisor(m_settings.Speed_d);
}

// A bracket total of 50 gives a factor of 1.5, and 0 gives 1.
float AbilitiesController::PhysicalAttackMultiplayerByDefence(float monster_defense) const {
    return (m_settings.Def_b * monster_defense +
            m_settings.Def_c * std::pow(DefenseDecrease.Value(), m_settings.Def_d)) /
               100.0f +
           1.0f;
}

} // namespace battle
