#pragma once

#include "match/player_mission.h"

namespace match {

// Legend units created on the side (summons, merges and every other creation).
class PlayerMissionCollectLegendary : public PlayerMission {
public:
    PlayerMissionCollectLegendary(const static_data::Mission& data, battle::PlayerComponent& player,
                                  const AbilitiesController* abilities);

    std::int32_t Max() const override;
};

} // namespace match
