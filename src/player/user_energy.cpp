#include "player/user_energy.h"

#include "core/game_logger.h"
#include "network/server_user_info.h"
#include "player/player_context.h"

#include <algorithm>
#include <fmt/format.h>

namespace player {

namespace {

// A count or a duration below 0 would make the energy negative; it counts as 0.
template <class T> T NotBelowZero(T value, std::string_view key) {
    if (value >= 0) {
        return value;
    }
    core::GameLogger::warning(fmt::format("[UserEnergy] \"{}\" {} is below 0; 0 is used", key, value));
    return 0;
}

} // namespace

void UserEnergy::Update(const network::ServerUserInfo& info) {
    if (info.EnergyTimeWhenFull) {
        m_energy_time_when_full = *info.EnergyTimeWhenFull;
    }
    if (info.BonusEnergy) {
        m_bonus_energy = NotBelowZero(*info.BonusEnergy, "energy_extra");
    }
    if (info.MaxEnergy) {
        m_max_energy = NotBelowZero(*info.MaxEnergy, "energy_max");
    }
    if (info.EnergyTime) {
        m_energy_time = NotBelowZero(*info.EnergyTime, "energy_time");
    }
}

int64_t UserEnergy::UnderEnergy() const {
    if (m_energy_time == 0) {
        return 0;
    }
    const int64_t now = m_context.Now();
    const int64_t regenerated = (now + m_max_energy * m_energy_time - m_energy_time_when_full) / m_energy_time;
    return std::min<int64_t>(regenerated, m_max_energy);
}

int32_t UserEnergy::Energy() const {
    return static_cast<int32_t>(UnderEnergy() + m_bonus_energy);
}

int32_t UserEnergy::TimeLeftForEnergy() const {
    if (Energy() >= m_max_energy || m_energy_time == 0) {
        return 0;
    }
    const int64_t now = m_context.Now();
    return static_cast<int32_t>(m_energy_time - (m_energy_time_when_full - now) % m_energy_time);
}

int64_t UserEnergy::TimeLeftForFullEnergy() const {
    if (UnderEnergy() >= m_max_energy) {
        return 0;
    }
    return std::max<int64_t>(0, m_energy_time_when_full - m_context.Now());
}

} // namespace player
