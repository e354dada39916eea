/*
 * Creates a side's missions from the static table and reports the completed ones to the battle
 * stats. Init only subscribes to the current wave; the first wave that is not null triggers Build,
 * which matches each table entry to a Kind, creates the mission and listens for its completion.
 * Each completion runs UpdateStats, which writes the side's whole list anew.
 */
#include "match/missions_controller.h"

#include "battle/game_stats.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/wave_controller.h"
#include "core/game_logger.h"
#include "match/player_mission_brink_of_defeat.h"
#include "match/player_mission_collect_items.h"
#include "match/player_mission_collect_legendary.h"
#include "match/player_mission_hunting.h"
#include "match/player_mission_sell_unit.h"
#include "match/player_mission_summon_try.h"
#include "match/player_mission_summon_units.h"
#include "match/player_mission_units_collect.h"
#include "static_data/mission.h"
#include "static_data/static_data.h"
#include "static_data/wave.h"

#include <array>
#include <fmt/format.h>
#include <functional>
#include <string_view>

namespace match {

namespace {

using static_data::Mission;
using Factory =
    std::function<std::unique_ptr<PlayerMission>(const Mission&, battle::PlayerComponent&, const AbilitiesController*)>;

// Hides the concrete class behind one signature so that a table can hold them all; T needs a
// constructor taking these three arguments.
template <class T> Factory Make() {
    return [](const Mission& data, battle::PlayerComponent& player, const AbilitiesController* abilities) {
        return std::make_unique<T>(data, player, abilities);
    };
}

// Ties a mission code to the class that handles it. The parameter count is a minimum that Build
// checks; extra parameters are accepted.
struct Kind {
    std::string_view code;
    // The parameters the kind reads.
    std::size_t params;
    Factory make;
};

// Built on the first call and kept until the program ends, so the pointers FindKind returns stay
// valid. The array size must grow with the rows: too many rows do not compile, while too few leave
// entries without a factory.
const std::array<Kind, 15>& Kinds() {
    static const std::array<Kind, 15> kinds = {{
        {Mission::COLLECT_UNITS_COMMON, 1, Make<PlayerMissionUnitsCollect>()},
        {Mission::COLLECT_UNITS_RARE, 1, Make<PlayerMissionUnitsCollect>()},
        {Mission::COLLECT_UNITS_EPIC, 1, Make<PlayerMissionUnitsCollect>()},
        {Mission::COLLECT_UNITS_LEGENDARY, 2, Make<PlayerMissionCollectLegendary>()},
        {Mission::COLLECT_COINS, 2, Make<PlayerMissionCollectItems>()},
        {Mission::COLLECT_WAVE_SPECIAL, 2, Make<PlayerMissionCollectItems>()},
        {Mission::HUNT_BEFORE_WAVE, 2, Make<PlayerMissionHunting>()},
        {Mission::BRINK_OF_DEFEAT, 1, Make<PlayerMissionBrinkOfDefeat>()},
        {Mission::SUMMON_EPIC, 2, Make<PlayerMissionSummonUnits>()},
        {Mission::SUMMON_LEGENDARY, 2, Make<PlayerMissionSummonUnits>()},
        {Mission::GAMBLE, 2, Make<PlayerMissionSummonTry>()},
        {Mission::GAMBLE_FAIL, 2, Make<PlayerMissionSummonTry>()},
        {Mission::GAMBLE_LEGENDARY_SUCCEEDED, 2, Make<PlayerMissionSummonTry>()},
        {Mission::GAMBLE_LEGENDARY_FAILED, 2, Make<PlayerMissionSummonTry>()},
        {Mission::SELL_UNIT, 1, Make<PlayerMissionSellUnit>()},
    }};
    return kinds;
}

const Kind* FindKind(std::string_view code) {
    for (const Kind& kind : Kinds()) {
        if (kind.code == code) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace

// The constructor and destructor are defined here, where PlayerMission is a complete type, as
// deleting the owned missions requires.
MissionsController::MissionsController() = default;
MissionsController::~MissionsController() = default;

void MissionsController::OnDestroy() {
    // The subscriptions go first, since they listen to the missions that the next line destroys.
    m_subscriptions.Dispose();
    m_all.clear();
}

void MissionsController::Init(battle::PlayerComponent& player, const AbilitiesController* abilities) {
    m_player = &player;
    m_abilities = abilities;
    battle::PlayfieldView* playfield = player.Playfield();
    if (playfield == nullptr) {
        core::GameLogger::error("[MissionsController] The side has no playfield");
        return;
    }
    // The wave callback holds a handle, so a wave that starts after this component is gone does
    // nothing.
    engine::Handle<MissionsController> self(this);
    m_subscriptions.Add(playfield->Wave().CurrentWave().Subscribe([self](const static_data::Wave* wave) {
        if (MissionsController* controller = self.Get(); controller != nullptr && wave != nullptr) {
            controller->Build();
        }
    }));
}

void MissionsController::Build() {
    // Every later wave calls this again; the flag makes those calls return.
    if (m_built || m_player == nullptr || m_player->Playfield() == nullptr) {
        return;
    }
    m_built = true;
    for (const auto& [id, data] : m_player->Playfield()->Static().Missions().All()) {
        const Kind* kind = FindKind(data.ModelId);
        if (kind == nullptr) {
            core::GameLogger::error("Unknown Mission type " + data.ModelId);
            continue;
        }
        // Checked before the mission is made, so its class can count on its parameters being
        // present. A COLLECT_COINS entry with one parameter is logged and skipped, because the
        // kind needs two.
        if (data.Params.size() < kind->params) {
            core::GameLogger::error(fmt::format("[MissionsController] Mission {0} of type {1} needs {2} parameters",
                                                data.Id, data.ModelId, kind->params));
            continue;
        }
        m_all.push_back(kind->make(data, *m_player, m_abilities));
        // Refers to the mission itself, not to the vector's slot, so it stays valid when m_all
        // grows.
        PlayerMission& mission = *m_all.back();
        // Such a mission is only reported; it stays in the list.
        if (mission.IsValid() && mission.Max() <= 0) {
            core::GameLogger::error(fmt::format(
                "[MissionsController] Mission {0} has the target {1}: it never completes", data.Id, mission.Max()));
        }
        // Capturing this is fine only as long as OnDestroy disposes the subscription, so it must
        // go into m_subscriptions.
        m_subscriptions.Add(mission.Completed().Subscribe([this](bool completed) {
            if (completed) {
                UpdateStats();
            }
        }));
        // A mission whose target is reached by its start state completes here, after the controller listens.
        mission.Check();
    }
}

void MissionsController::UpdateStats() {
    // A battle may run without stats; completions are then not recorded.
    if (m_player == nullptr || m_player->Playfield() == nullptr || !m_player->Playfield()->HasStats()) {
        return;
    }
    battle::GameStats& stats = m_player->Playfield()->Stats();
    // The side is recognised by its address: whatever is not the stats' player is written to the
    // bot's entry.
    battle::GameStatsBase::PlayerStats& side = stats.Player.Player() == m_player ? stats.Player : stats.Bot;
    // The list is rebuilt from all missions instead of appended to, so no mission is entered twice
    // and the order follows m_all. With missions 3, 5 and 7, completing 7 and then 3 reports {7}
    // and then {3, 7}.
    std::vector<std::int32_t> ids;
    for (const auto& mission : m_all) {
        if (mission->Completed().Value()) {
            ids.push_back(mission->Data().Id);
        }
    }
    side.SetCompletedMissions(std::move(ids));
}

} // namespace match
