/*
 * Merges incoming achievement records into the owned list by id, then refreshes what depends on
 * it. Achievements the data doesn't mention stay as they were.
 */
#include "player/user_achievements.h"

#include "player/player_context.h"
#include "static_data/static_data.h"

#include <algorithm>

namespace player {

UserAchievement* UserAchievements::Get(int32_t id) const {
    for (const auto& achievement : m_achievements) {
        if (achievement->Id == id) {
            return achievement.get();
        }
    }
    return nullptr;
}

// Absent data changes and announces nothing, whereas present data without entries still sorts and
// notifies.
void UserAchievements::Update(const std::optional<network::OrderedMap<network::Achievement, int32_t>>& data) {
    if (!data) {
        return;
    }
    const static_data::StaticData* statics = m_context.Static();
    for (const auto& [id, record] : data->Entries) {
        std::optional<static_data::ItemCount> reward = record.Reward;
        if (reward && statics != nullptr) {
            reward->Bind(*statics);
        }
        // A known achievement is handed the optional fields as they came, absent ones included; a
        // new one starts with 0 for each missing number.
        if (UserAchievement* achievement = Get(id)) {
            achievement->Update(record.CurrentCount, record.RequiredCount, std::move(reward), record.Level);
        } else {
            m_achievements.push_back(std::make_unique<UserAchievement>(
                id, record.CurrentCount.value_or(0), record.RequiredCount.value_or(0), std::move(reward),
                record.Level.value_or(0)));
        }
    }
    // Sorting and the collectable flag come before OnNext, so its listeners find the list and the
    // flag already up to date.
    SortQuests(m_achievements);
    m_has_collectable.SetValue(std::any_of(m_achievements.begin(), m_achievements.end(), [](const auto& achievement) {
        return achievement->Status() == QuestsStatus::CanBeCollected;
    }));
    m_on_data_updated.OnNext();
}

} // namespace player
