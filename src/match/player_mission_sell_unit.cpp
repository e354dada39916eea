/*
 * Adds one point for each sale event, whichever unit was sold. The target is the first parameter;
 * when the data lacks it, Max is 0 and the mission never completes.
 */
#include "match/player_mission_sell_unit.h"

#include "battle/player_component.h"
#include "static_data/mission.h"

namespace match {

PlayerMissionSellUnit::PlayerMissionSellUnit(const static_data::Mission& data, battle::PlayerComponent& player,
                                             const AbilitiesController* abilities)
    : PlayerMission(data, player, abilities) {
    m_subscriptions.Add(player.OnUnitSoldEvent().Subscribe([this](battle::UnitViewBase*) { AddProgress(1); }));
}

std::int32_t PlayerMissionSellUnit::Max() const {
    return Param(0);
}

} // namespace match
