#pragma once

#include "match/player_mission.h"

#include <optional>

namespace match {

// Gambles of the side for the rarity of the first parameter (any rarity when it names none) with the required
// outcome: any outcome when NeedSuccess is none.
class PlayerMissionSummonTry : public PlayerMission {
public:
    PlayerMissionSummonTry(const static_data::Mission& data, battle::PlayerComponent& player,
                           const AbilitiesController* abilities);

    std::int32_t Max() const override;

    const std::optional<bool>& NeedSuccess() const { return m_need_success; }

private:
    const static_data::UnitType* m_unit_type = nullptr;
    std::optional<bool> m_need_success;
};

} // namespace match
