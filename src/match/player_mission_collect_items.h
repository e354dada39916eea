#pragma once

#include "match/player_mission.h"

namespace match {

// Wave coins (first parameter 0) or special wave coins gained since the mission began; spending never lowers the
// progress.
class PlayerMissionCollectItems : public PlayerMission {
public:
    PlayerMissionCollectItems(const static_data::Mission& data, battle::PlayerComponent& player,
                              const AbilitiesController* abilities);

    std::int32_t Max() const override;

private:
    void OnBalance(std::int64_t balance);

    std::int64_t m_last_item_count = 0;
};

} // namespace match
