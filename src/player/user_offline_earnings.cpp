/*
 * Replaces the held statistics and rewards together whenever a record is present.
 */
#include "player/user_offline_earnings.h"

namespace player {

void UserOfflineEarnings::Update(const std::optional<OfflineEarnings>& record) {
    if (!record) {
        return;
    }
    m_stats = record->Stats;
    m_rewards = record->Reward;
}

} // namespace player
