#pragma once

#include "match/player_mission.h"

namespace match {

// Units of the rarity of the first parameter placed on the side by any summon.
class PlayerMissionSummonUnits : public PlayerMission {
public:
    PlayerMissionSummonUnits(const static_data::Mission& data, battle::PlayerComponent& player,
                             const AbilitiesController* abilities);

    std::int32_t Max() const override;

private:
    const static_data::UnitType* m_unit_type = nullptr;
};

} // namespace match
