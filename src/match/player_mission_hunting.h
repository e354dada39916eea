#pragma once

#include "match/player_mission.h"

namespace match {

// Hunt monsters killed on either path whose wave id is at most the first parameter.
class PlayerMissionHunting : public PlayerMission {
public:
    PlayerMissionHunting(const static_data::Mission& data, battle::PlayerComponent& player,
                         const AbilitiesController* abilities);

    std::int32_t Max() const override;
};

} // namespace match
