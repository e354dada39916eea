/*
 * Counts summoned units of one rarity, which is looked up once at construction and then compared
 * by address with each unit's own. The second parameter is the target.
 */
#include "match/player_mission_summon_units.h"

#include "battle/player_component.h"
#include "battle/unit_view_base.h"
#include "core/game_logger.h"
#include "static_data/mission.h"
#include "static_data/unit.h"

#include <fmt/format.h>

namespace match {

PlayerMissionSummonUnits::PlayerMissionSummonUnits(const static_data::Mission& data, battle::PlayerComponent& player,
                                                   const AbilitiesController* abilities)
    : PlayerMission(data, player, abilities), m_unit_type(GetUnitType()) {
    // A missing rarity would match no unit, so the mission is logged, marked invalid and left
    // without a subscription. Max still returns the second parameter, so validity has to be read
    // from IsValid.
    if (m_unit_type == nullptr) {
        core::GameLogger::error(fmt::format("[MissionsController] Mission {0} names no rarity to summon", data.Id));
        MarkInvalid();
        return;
    }
    m_subscriptions.Add(player.OnUnitSummonedEvent().Subscribe([this](battle::UnitViewBase* unit) {
        const static_data::Unit* summoned = unit != nullptr ? unit->StaticUnit() : nullptr;
        if (summoned != nullptr && summoned->GetUnitType() == m_unit_type) {
            AddProgress(1);
        }
    }));
}

std::int32_t PlayerMissionSummonUnits::Max() const {
    return Param(1);
}

} // namespace match
