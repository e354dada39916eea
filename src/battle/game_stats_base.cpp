/*
 * Counts each side's summons and describes the record's JSON form. The protected constructor ties
 * the summon events of each side to that side's tallies through callbacks that refer to the
 * members themselves, so the record must stay in place while they are subscribed. The two field
 * tables pair the short JSON keys with members, the outer one nesting the tallies of both sides.
 */
#include "battle/game_stats_base.h"

#include "battle/player_component.h"
#include "battle/unit_view_base.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

#include <cmath>

namespace battle {

namespace {

// Gives an empty code when the unit, its static data or its type is missing; Watch leaves such a
// unit uncounted.
std::string TypeCodeOf(const UnitViewBase* unit) {
    if (unit == nullptr || unit->StaticUnit() == nullptr) {
        return {};
    }
    const static_data::UnitType* type = unit->StaticUnit()->GetUnitType();
    return type != nullptr ? type->ModelId : std::string();
}

// Every group gets an entry up front, so the JSON lists all four even for a side that never
// upgrades.
void FillDefaultUpgrades(std::map<std::string, std::int32_t>& upgrades) {
    for (const char* group : {"COMMON_RARE", "EPIC", "LEGENDARY_MYTHIC", "SUMMON"}) {
        upgrades.emplace(group, 1);
    }
}

} // namespace

GameStatsBase::PlayerStats::PlayerStats() {
    FillDefaultUpgrades(Upgrades);
}

GameStatsBase::PlayerStats::PlayerStats(PlayerComponent* player) : m_player(player) {
    FillDefaultUpgrades(Upgrades);
}

GameStatsBase::~GameStatsBase() {
    // Runs while Player and Bot still exist, so no summon event can reach a destroyed tally.
    m_subscriptions.Dispose();
}

// The callbacks keep a reference to stats, which must therefore outlive the subscriptions. A null
// side is not watched, and its tallies keep their starting values.
void GameStatsBase::Watch(PlayerStats& stats, PlayerComponent* side) {
    if (side == nullptr) {
        return;
    }
    m_subscriptions.Add(side->OnUnitSummonedEvent().Subscribe([&stats](UnitViewBase* unit) {
        const std::string code = TypeCodeOf(unit);
        if (!code.empty()) {
            stats.OnUnitSummoned(code);
        }
    }));
    m_subscriptions.Add(side->OnSummonTryEvent().Subscribe([&stats](const PlayerComponent::SummonTry& attempt) {
        if (attempt.type != nullptr) {
            stats.OnSummonTry(attempt.type->ModelId, attempt.success);
        }
    }));
}

void GameStatsBase::PlayerStats::OnSummonTry(const std::string& type_code, bool result) {
    // Indexing creates a missing entry at 0 before it is raised. Three tries with one success give
    // 3 here and 1 in SummonedSuccess; a type that never succeeded has no entry there.
    ++SummonedTries[type_code];
    if (result) {
        ++SummonedSuccess[type_code];
    }
}

void GameStatsBase::PlayerStats::OnUnitSummoned(const std::string& type_code) {
    ++SummonedUnits[type_code];
}

const engine::json::Fields<GameStatsBase::PlayerStats>& GameStatsBase::PlayerStats::JsonFields() {
    static const engine::json::Fields<PlayerStats> fields = [] {
        engine::json::Fields<PlayerStats> f;
        f.Field("dmg", &PlayerStats::Damage);
        f.Field("summoned", &PlayerStats::SummonedUnits);
        f.Field("summon_tries", &PlayerStats::SummonedTries);
        f.Field("summon_success", &PlayerStats::SummonedSuccess);
        f.Field("mission_completed", &PlayerStats::CompletedMissions);
        f.Field("upgrades", &PlayerStats::Upgrades);
        return f;
    }();
    return fields;
}

GameStatsBase::GameStatsBase(PlayerComponent* player, PlayerComponent* bot) : Player(player), Bot(bot) {
    Watch(Player, player);
    Watch(Bot, bot);
}

int GameStatsBase::PlayerPrc() const {
    const float sum = Player.Damage + Bot.Damage;
    // The negated test also catches a sum that is not a number, besides ruling out a division by
    // zero.
    if (!(sum > 0.0f)) {
        return 0;
    }
    // The share is cut, not rounded: damage of 2 against 1 gives 66, and the other way round 33.
    return static_cast<int>(std::trunc(Player.Damage / sum * 100.0f));
}

engine::json::Json GameStatsBase::ToJson() const {
    return engine::json::Write(*this);
}

const engine::json::Fields<GameStatsBase>& GameStatsBase::JsonFields() {
    static const engine::json::Fields<GameStatsBase> fields = [] {
        engine::json::Fields<GameStatsBase> f;
        f.Field("rs", &GameStatsBase::Result);
        f.Field("p1", &GameStatsBase::Player);
        f.Field("p2", &GameStatsBase::Bot);
        f.Field("wave", &GameStatsBase::Wave);
        f.Field("boss_killed", &GameStatsBase::BossKilled);
        f.Field("monster_killed", &GameStatsBase::MonsterKilled);
        return f;
    }();
    return fields;
}

} // namespace battle
