#pragma once

#include <cstdint>

namespace network {
struct ServerUserInfo;
}

namespace player {

class PlayerContext;

// The current player's energy, computed from the server's numbers and the game clock; no count is stored.
// Divisions truncate toward zero.
class UserEnergy {
public:
    explicit UserEnergy(const PlayerContext& context) : m_context(context) {}

    // Each of "energy", "energy_extra", "energy_max", "energy_time" that is present sets its field; the last three
    // below 0 count as 0, and "energy_time" above one year as one year, each with a warning. Whatever the server
    // sends, the energy and the countdowns are computed without overflow.
    void Update(const network::ServerUserInfo& info);

    int64_t EnergyTimeWhenFull() const { return m_energy_time_when_full; }
    int32_t MaxEnergy() const { return m_max_energy; }
    int64_t EnergyTime() const { return m_energy_time; }
    int32_t BonusEnergy() const { return m_bonus_energy; }

    // Regenerated energy (not clamped below; 0 while "energy_time" is 0) plus the bonus energy, held within 32 bits.
    int32_t Energy() const;
    // Seconds to the next point: 0 when full (or while "energy_time" is 0), a whole EnergyTime when the time to
    // full is an exact multiple of it.
    int32_t TimeLeftForEnergy() const;
    // Seconds until the regenerating energy is full; 0 when it is.
    int64_t TimeLeftForFullEnergy() const;

private:
    int64_t UnderEnergy() const;
    // EnergyTimeWhenFull − now, saturated at the 64-bit limits.
    int64_t TimeToFull() const;

    const PlayerContext& m_context;
    int64_t m_energy_time_when_full = 0;
    int32_t m_max_energy = 0;
    int64_t m_energy_time = 0;
    int32_t m_bonus_energy = 0;
};

} // namespace player
