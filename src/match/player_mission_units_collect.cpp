/*
 * Tracks how many different units of one rarity stand on the side's cells. The constructor
 * collects the wanted units from the static data, and their number becomes Max. Each change of the
 * side's unit count then triggers a full recount, so the progress can fall as well as rise until
 * the mission completes.
 */
#include "match/player_mission_units_collect.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_base.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_view_base.h"
#include "core/game_logger.h"
#include "static_data/mission.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"

#include <fmt/format.h>

namespace match {

PlayerMissionUnitsCollect::PlayerMissionUnitsCollect(const static_data::Mission& data, battle::PlayerComponent& player,
                                                     const AbilitiesController* abilities)
    : PlayerMission(data, player, abilities) {
    const static_data::UnitType* type = GetUnitType();
    if (type == nullptr) {
        core::GameLogger::error("No unit type in PlayerMissionUnitsCollect");
        MarkInvalid();
        return;
    }
    // GetUnitType finds a rarity only through the playfield, so the playfield is not null here.
    // The keys are the addresses of the static units, which Recount looks up again.
    for (const auto& [id, unit] : player.Playfield()->Static().Units().All()) {
        if (unit.GetUnitType() == type && unit.CanSummonByUser()) {
            m_need_units.emplace(&unit, false);
        }
    }
    if (m_need_units.empty()) {
        core::GameLogger::error(fmt::format(
            "[MissionsController] Mission {0}: no ownable unit of rarity {1} to collect", data.Id, type->ModelId));
        MarkInvalid();
        return;
    }
    m_subscriptions.Add(player.UnitsCount().Subscribe([this](std::int64_t) { Recount(); }));
}

std::int32_t PlayerMissionUnitsCollect::Max() const {
    return static_cast<std::int32_t>(m_need_units.size());
}

// Once the mission is completed the flags are no longer refreshed, so NeedUnits keeps the state of
// the last recount.
void PlayerMissionUnitsCollect::Recount() {
    battle::PlayerComponent* side = Player();
    if (Completed().Value() || side == nullptr || side->Positions() == nullptr) {
        return;
    }
    // Cleared first, or units that have left the cells would still count.
    for (auto& [unit, present] : m_need_units) {
        present = false;
    }
    for (const battle::UnitPositionView* cell : side->Positions()->All()) {
        const battle::UnitGroupBase* group = cell->UnitGroup();
        if (group == nullptr) {
            continue;
        }
        for (const battle::UnitViewBase* view : group->Units()) {
            // Copies of a unit set the same flag: with A, B and C wanted and A, A, B on the cells,
            // the progress is 2 of 3. A unit of another rarity is not in the map and is ignored.
            auto found = m_need_units.find(view->StaticUnit());
            if (found != m_need_units.end()) {
                found->second = true;
            }
        }
    }
    std::int32_t count = 0;
    for (const auto& [unit, present] : m_need_units) {
        count += present ? 1 : 0;
    }
    SetProgress(count);
}

} // namespace match
