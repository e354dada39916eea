#pragma once

#include "match/player_mission.h"

#include <map>

namespace static_data {
class Unit;
}

namespace match {

// How many of the ownable units of a rarity stand on the side's cells at once; units that leave the cells count no
// more. Without a rarity, or with no ownable unit of it, the mission has nothing to collect and never completes.
class PlayerMissionUnitsCollect : public PlayerMission {
public:
    PlayerMissionUnitsCollect(const static_data::Mission& data, battle::PlayerComponent& player,
                              const AbilitiesController* abilities);

    std::int32_t Max() const override;

    // Static unit -> whether it stands on the side's cells now.
    const std::map<const static_data::Unit*, bool>& NeedUnits() const { return m_need_units; }

private:
    void Recount();

    std::map<const static_data::Unit*, bool> m_need_units;
};

} // namespace match
