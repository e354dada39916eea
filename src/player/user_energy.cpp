#include "player/user_energy.h"

#include "core/game_logger.h"
#include "network/server_user_info.h"
#include "player/player_context.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace player {

namespace {

// The longest regeneration time per point the server may set; longer values are taken as this.
constexpr int64_t ONE_YEAR = 365LL * 24 * 3600;

// A count or a duration below 0 would make the energy negative; it counts as 0.
template <class T> T NotBelowZero(T value, std::string_view key) {
    if (value >= 0) {
        return value;
    }
    core::GameLogger::warning(fmt::format("[UserEnergy] \"{}\" {} is below 0; 0 is used", key, value));
    return 0;
}

// The server's times are not trusted to keep the arithmetic in range: differences saturate at the 64-bit limits.
int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t result = 0;
    if (__builtin_sub_overflow(a, b, &result)) {
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return result;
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
        if (m_energy_time > ONE_YEAR) {
            core::GameLogger::warning(
                fmt::format("[UserEnergy] \"energy_time\" {} is above one year; {} is used", m_energy_time, ONE_YEAR));
            m_energy_time = ONE_YEAR;
        }
    }
}

int64_t UserEnergy::TimeToFull() const {
    return SaturatingSub(m_energy_time_when_full, m_context.Now());
}

int64_t UserEnergy::UnderEnergy() const {
    if (m_energy_time == 0) {
        return 0;
    }
    // (now + max × time − full) / time; max × time stays below 2^56 with the time at most a year.
    const int64_t regenerated = SaturatingSub(m_max_energy * m_energy_time, TimeToFull()) / m_energy_time;
    return std::min<int64_t>(regenerated, m_max_energy);
}

int32_t UserEnergy::Energy() const {
    // The bonus is never negative, so the sum cannot pass the lower limit.
    const int64_t energy = UnderEnergy() + m_bonus_energy;
    return static_cast<int32_t>(
        std::clamp<int64_t>(energy, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t UserEnergy::TimeLeftForEnergy() const {
    if (m_energy_time == 0 || Energy() >= m_max_energy) {
        return 0;
    }
    // At most twice a year: within 32 bits.
    return static_cast<int32_t>(m_energy_time - TimeToFull() % m_energy_time);
}

int64_t UserEnergy::TimeLeftForFullEnergy() const {
    if (UnderEnergy() >= m_max_energy) {
        return 0;
    }
    return std::max<int64_t>(0, TimeToFull());
}

} // namespace player
