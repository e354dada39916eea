/*
 * Listens to the wave controller's monster deaths and adds a point for each hunt monster from an
 * early enough wave. Without a playfield nothing is subscribed and the progress stays at 0.
 */
#include "match/player_mission_hunting.h"

#include "battle/monster_view.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/wave_controller.h"
#include "static_data/mission.h"
#include "static_data/wave.h"

namespace match {

PlayerMissionHunting::PlayerMissionHunting(const static_data::Mission& data, battle::PlayerComponent& player,
                                           const AbilitiesController* abilities)
    : PlayerMission(data, player, abilities) {
    if (player.Playfield() == nullptr) {
        return;
    }
    m_subscriptions.Add(player.Playfield()->Wave().OnMonsterDied().Subscribe([this](battle::MonsterView* monster) {
        if (monster == nullptr || !(monster->HuntToTime() > 0.0f) || monster->Wave() == nullptr) {
            return;
        }
        // The limit is inclusive: with a parameter of 10, a monster of wave 10 counts and one of
        // wave 11 does not.
        if (Param(0) >= monster->Wave()->Id) {
            AddProgress(1);
        }
    }));
}

std::int32_t PlayerMissionHunting::Max() const {
    return Param(1);
}

} // namespace match
