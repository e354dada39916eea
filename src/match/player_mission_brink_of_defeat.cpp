/*
 * Turns the battle's monster count into a single recovery. The constructor passes the current
 * count to the same handler as later changes, so a battle already at the limit arms the flag at
 * once.
 */
#include "match/player_mission_brink_of_defeat.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/wave_controller.h"
#include "static_data/mission.h"

#include <algorithm>

namespace match {

PlayerMissionBrinkOfDefeat::PlayerMissionBrinkOfDefeat(const static_data::Mission& data,
                                                       battle::PlayerComponent& player,
                                                       const AbilitiesController* abilities)
    : PlayerMission(data, player, abilities) {
    if (player.Playfield() == nullptr) {
        return;
    }
    const battle::WaveController& wave = player.Playfield()->Wave();
    m_subscriptions.Add(wave.MonstersCountChanged().Subscribe([this](std::size_t count) { OnMonstersCount(count); }));
    OnMonstersCount(wave.MonstersCount());
}

std::int32_t PlayerMissionBrinkOfDefeat::Max() const {
    return 1;
}

void PlayerMissionBrinkOfDefeat::OnMonstersCount(std::size_t count) {
    // With a parameter of 80, the counts 79, 80, 79 do nothing, arm the flag, then add the one
    // point needed. A negative parameter is raised to 0 before the unsigned cast; every count
    // reaches 0, so no recovery can follow.
    if (count >= static_cast<std::size_t>(std::max(Param(0), 0))) {
        m_is_near_defeat = true;
    } else if (m_is_near_defeat) {
        AddProgress(1);
    }
}

} // namespace match
