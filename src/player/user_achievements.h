#pragma once

#include "engine/reactive_property.h"
#include "engine/subject.h"
#include "network/achievement.h"
#include "network/ordered_map.h"
#include "player/user_quest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace player {

class PlayerContext;

// The current player's achievements from "achievements", sorted for display. Achievements the server leaves out stay
// as they were.
class UserAchievements {
public:
    explicit UserAchievements(PlayerContext& context) : m_context(context) {}
    UserAchievements(const UserAchievements&) = delete;
    UserAchievements& operator=(const UserAchievements&) = delete;

    // Absent values keep what is held (0 for a new achievement); none changes nothing.
    void Update(const std::optional<network::OrderedMap<network::Achievement, int32_t>>& data);
    UserAchievement* Get(int32_t id) const;

    const std::vector<std::unique_ptr<UserAchievement>>& Achievements() const { return m_achievements; }
    const engine::ReadOnlyReactiveProperty<bool>& HasCollectableAchievements() const { return m_has_collectable; }
    // Raised after every applied update.
    const engine::Subject<engine::Unit>& OnDataUpdated() const { return m_on_data_updated; }

private:
    PlayerContext& m_context;
    std::vector<std::unique_ptr<UserAchievement>> m_achievements;
    engine::ReactiveProperty<bool> m_has_collectable{false};
    engine::Subject<engine::Unit> m_on_data_updated;
};

} // namespace player
