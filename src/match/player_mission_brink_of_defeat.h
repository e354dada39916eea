#pragma once

#include "match/player_mission.h"

namespace match {

// Recoveries after the living monsters of the battle reached the first parameter.
class PlayerMissionBrinkOfDefeat : public PlayerMission {
public:
    PlayerMissionBrinkOfDefeat(const static_data::Mission& data, battle::PlayerComponent& player,
                               const AbilitiesController* abilities);

    std::int32_t Max() const override;

private:
    void OnMonstersCount(std::size_t count);

    bool m_is_near_defeat = false;
};

} // namespace match
