#pragma once

#include "battle/game_stats_base.h"
#include "engine/json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace player {
class PlayerContext;
class UserData;
} // namespace player

namespace battle {

// One battle the server played for the player while away, as the offline earnings hand it back: the statistics of
// that battle and its partner ("coop", a user record in the server's form, kept as received).
class GameStatsOfflineEarnings : public GameStatsBase {
public:
    // The partner of an offline battle has no user id of its own.
    static constexpr const char* COOP_UID = "-1";

    GameStatsOfflineEarnings();
    ~GameStatsOfflineEarnings() override;

    // "coop" as received; null when the record has none.
    engine::json::Json CoopRecord;
    // The partner built from CoopRecord (a user of id COOP_UID, initialised, then updated from it); none without one.
    player::UserData* Coop() const { return m_coop.get(); }

    // Reads one record and builds its partner in `players`. Throws engine::json::JsonError for a record that does
    // not read.
    static std::unique_ptr<GameStatsOfflineEarnings> Read(const engine::json::Json& json,
                                                          player::PlayerContext& players);
    // Every record of the list that reads, in order; each one that does not is logged as an error and left out.
    static std::vector<std::unique_ptr<GameStatsOfflineEarnings>>
    ReadAll(const std::vector<engine::json::Json>& records, player::PlayerContext& players);

private:
    std::unique_ptr<player::UserData> m_coop;
};

// The offline battles the offline-earnings window shows.
using OfflineGames = std::vector<std::unique_ptr<GameStatsOfflineEarnings>>;

} // namespace battle
