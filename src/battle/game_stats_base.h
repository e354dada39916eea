#pragma once

#include "engine/disposable.h"
#include "engine/json_fields.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace battle {

class PlayerComponent;

enum class GameResult { NONE = 0, WIN = 1, LOSE = 2 };

// The statistics of one battle as the server receives them ("stats" of "level_end") and the level-end window
// shows them. The result doubles as the battle's stop signal.
class GameStatsBase {
public:
    // One side's tallies; the statistics record feeds them from the side's summon events.
    class PlayerStats {
    public:
        PlayerStats();
        explicit PlayerStats(PlayerComponent* player);

        float Damage = 0.0f;
        std::map<std::string, std::int32_t> SummonedUnits;
        std::map<std::string, std::int32_t> SummonedTries;
        std::map<std::string, std::int32_t> SummonedSuccess;
        std::vector<std::int32_t> CompletedMissions;
        // Upgrade group name -> the side's in-battle level; every group starts at level 1.
        std::map<std::string, std::int32_t> Upgrades;

        void OnSummonTry(const std::string& type_code, bool result);
        void OnUnitSummoned(const std::string& type_code);
        // The match rules rebuild these from the side's missions and upgrade levels.
        void SetCompletedMissions(std::vector<std::int32_t> ids) { CompletedMissions = std::move(ids); }
        void SetUpgradeLevel(const std::string& group, std::int32_t level) { Upgrades[group] = level; }
        PlayerComponent* Player() const { return m_player; }

        static const engine::json::Fields<PlayerStats>& JsonFields();

    private:
        PlayerComponent* m_player = nullptr;
    };

    GameStatsBase() = default;
    virtual ~GameStatsBase();
    GameStatsBase(const GameStatsBase&) = delete;
    GameStatsBase& operator=(const GameStatsBase&) = delete;

    GameResult Result = GameResult::NONE;
    PlayerStats Player;
    PlayerStats Bot;
    // The id of the current wave.
    std::int32_t Wave = 0;
    std::int32_t BossKilled = 0;
    std::int32_t MonsterKilled = 0;

    bool IsFinished() const { return Result != GameResult::NONE; }
    // A battle has no winning end, so the level end always shows a loss.
    bool IsWin() const { return false; }
    // The player's share of both sides' damage in whole percent (0 when neither dealt any).
    int PlayerPrc() const;

    engine::json::Json ToJson() const;
    static const engine::json::Fields<GameStatsBase>& JsonFields();

protected:
    // Tallies for both sides, watching their summon events until the record or the side goes.
    GameStatsBase(PlayerComponent* player, PlayerComponent* bot);

private:
    void Watch(PlayerStats& stats, PlayerComponent* side);

    engine::CompositeDisposable m_subscriptions;
};

} // namespace battle
