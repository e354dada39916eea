#pragma once

#include "match/player_mission.h"

namespace match {

// Units sold on the side.
class PlayerMissionSellUnit : public PlayerMission {
public:
    PlayerMissionSellUnit(const static_data::Mission& data, battle::PlayerComponent& player,
                          const AbilitiesController* abilities);

    std::int32_t Max() const override;
};

} // namespace match
