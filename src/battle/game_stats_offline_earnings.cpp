/*
 * Rebuilds finished battles from JSON, each with a partner user of its own. The shared statistics
 * are read through the base class's field table, while the partner is handled separately because
 * it has to become a live user object. The list reader catches errors record by record, so one bad
 * entry does not cost the others.
 */
#include "battle/game_stats_offline_earnings.h"

#include "core/game_logger.h"
#include "engine/json_fields.h"
#include "network/server_user.h"
#include "player/user_data.h"

#include <fmt/format.h>

namespace battle {

// Defined here, where UserData is a complete type, because the unique_ptr member needs that to
// delete it.
GameStatsOfflineEarnings::GameStatsOfflineEarnings() = default;
GameStatsOfflineEarnings::~GameStatsOfflineEarnings() = default;

std::unique_ptr<GameStatsOfflineEarnings> GameStatsOfflineEarnings::Read(const engine::json::Json& json,
                                                                         player::PlayerContext& players) {
    auto record = std::make_unique<GameStatsOfflineEarnings>();
    engine::json::ReadInto<GameStatsBase>(json, *record);
    const auto coop = json.find("coop");
    // A missing key and an explicit null are treated alike: no partner is built.
    if (coop != json.end() && !coop->is_null()) {
        const auto user = engine::json::Read<network::ServerUser>(*coop);
        record->CoopRecord = *coop;
        record->m_coop = std::make_unique<player::UserData>(players, COOP_UID);
        record->m_coop->Init();
        record->m_coop->Update(&user);
    }
    return record;
}

OfflineGames GameStatsOfflineEarnings::ReadAll(const std::vector<engine::json::Json>& records,
                                               player::PlayerContext& players) {
    OfflineGames games;
    games.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        try {
            // When Read throws, nothing is appended, so positions can shift: if record 1 of 0 to 2
            // fails, games holds records 0 and 2 at indices 0 and 1.
            games.push_back(Read(records[i], players));
        } catch (const engine::json::JsonError& error) {
            core::GameLogger::error(fmt::format("[GameStatsOfflineEarnings] offline battle {} does not read: {}", i,
                                                error.what()));
        }
    }
    return games;
}

} // namespace battle
