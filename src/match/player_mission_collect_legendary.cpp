/*
 * Counts creation events whose unit is of the legend rarity, adding one point for each until the
 * target is reached. The rarity is fixed in the callback, so the first parameter is not read; the
 * target is the second.
 */
#include "match/player_mission_collect_legendary.h"

#include "battle/player_component.h"
#include "battle/unit_view_base.h"
#include "static_data/mission.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

namespace match {

PlayerMissionCollectLegendary::PlayerMissionCollectLegendary(const static_data::Mission& data,
                                                             battle::PlayerComponent& player,
                                                             const AbilitiesController* abilities)
    : PlayerMission(data, player, abilities) {
    m_subscriptions.Add(player.OnUnitCreatedEvent().Subscribe([this](battle::UnitViewBase* unit) {
        // A null unit, or one without static data or a rarity, is passed over and adds nothing.
        const static_data::Unit* created = unit != nullptr ? unit->StaticUnit() : nullptr;
        const static_data::UnitType* type = created != nullptr ? created->GetUnitType() : nullptr;
        if (type != nullptr && type->ModelId == static_data::UnitType::LEGEND) {
            AddProgress(1);
        }
    }));
}

std::int32_t PlayerMissionCollectLegendary::Max() const {
    return Param(1);
}

} // namespace match
