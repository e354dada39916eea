/*
 * Derives status and progress of quests and daily steps from plain counts and supplies the order
 * for showing them. A quest update stores the values present and then recomputes the status, so
 * both agree once it returns. A daily step instead reads the player's item count at the moment of
 * its update and does not follow later changes.
 */
#include "player/user_quest.h"

#include "foundation/game_hooks.h"
#include "player/user_items.h"

#include <cmath>
#include <fmt/format.h>

namespace player {

UserQuest::UserQuest(int32_t id, int32_t current_point, int32_t required_point,
                     std::optional<static_data::ItemCount> reward)
    : Id(id), m_current_point(current_point), m_required_point(required_point), m_reward(std::move(reward)) {
    // A virtual call in a constructor runs UserQuest's own version, even when a derived class
    // overrides it.
    UpdateStatus();
}

float UserQuest::Progress() const {
    const int32_t current = m_current_point.Value();
    const int32_t required = m_required_point.Value();
    if (current == -1 || required == -1) {
        return 1.0f;
    }
    return static_cast<float>(current) / static_cast<float>(required);
}

void UserQuest::Update(std::optional<int32_t> current_point, std::optional<int32_t> required_point,
                       std::optional<static_data::ItemCount> reward) {
    if (current_point) {
        m_current_point.SetValue(*current_point);
    }
    if (required_point) {
        m_required_point.SetValue(*required_point);
    }
    if (reward) {
        m_reward = std::move(reward);
    }
    UpdateStatus();
}

void UserQuest::UpdateStatus() {
    const int32_t current = m_current_point.Value();
    const int32_t required = m_required_point.Value();
    // The -1 mark is tested before the comparison, since -1 of 5 would otherwise count as in
    // progress. Of the rest, 4 of 5 is in progress, while 5 of 5 and 6 of 5 can be collected.
    if (current == -1 || required == -1) {
        m_status = QuestsStatus::Completed;
    } else {
        m_status = current < required ? QuestsStatus::InProgress : QuestsStatus::CanBeCollected;
    }
}

std::string UserDaily::Description() const {
    return foundation::Localize(fmt::format("daily_quest_{0}", Id));
}

UserAchievement::UserAchievement(int32_t id, int32_t current_point, int32_t required_point,
                                 std::optional<static_data::ItemCount> reward, int32_t level)
    : UserQuest(id, current_point, required_point, std::move(reward)), m_level(level) {}

std::string UserAchievement::Description() const {
    return foundation::Localize(fmt::format("achivemnts_{0}", Id));
}

void UserAchievement::Update(std::optional<int32_t> current_point, std::optional<int32_t> required_point,
                             std::optional<static_data::ItemCount> reward, std::optional<int32_t> level) {
    // The level plays no part in the status, so it can be set after the base has recomputed it.
    UserQuest::Update(current_point, required_point, std::move(reward));
    if (level) {
        m_level.SetValue(*level);
    }
}

UserDailyStep::UserDailyStep(int32_t id, std::optional<static_data::ItemCount> required_resource,
                             std::vector<static_data::ItemCount> rewards, bool is_collected, const UserItems* items)
    : Id(id), m_items(items) {
    Update(std::move(required_resource), std::move(rewards), is_collected);
}

void UserDailyStep::Update(std::optional<static_data::ItemCount> required_resource,
                           std::vector<static_data::ItemCount> rewards, bool is_collected) {
    RequiredResource = std::move(required_resource);
    Rewards = std::move(rewards);
    // Comes last because it reads the RequiredResource stored just above.
    UpdateState(is_collected);
}

void UserDailyStep::UpdateState(bool is_collected) {
    if (is_collected) {
        Status = DailyStatus::Collected;
        return;
    }
    // Without a required resource both numbers are 0 and the step can be collected at once. With a
    // need of 10 and no items object, 0 < 10 keeps it closed.
    const int64_t need = RequiredResource ? RequiredResource->Count : 0;
    const int64_t have = RequiredResource && m_items != nullptr ? m_items->Get(RequiredResource->ItemId) : 0;
    Status = have < need ? DailyStatus::Closed : DailyStatus::CanBeCollected;
}

bool QuestDisplayOrder(const UserQuest& a, const UserQuest& b) {
    if (a.Status() != b.Status()) {
        return static_cast<int>(a.Status()) < static_cast<int>(b.Status());
    }
    const float pa = a.Progress();
    const float pb = b.Progress();
    // NaN (0/0) sorts lowest, so the comparison stays a strict weak order.
    const bool nan_a = std::isnan(pa);
    const bool nan_b = std::isnan(pb);
    if (nan_a || nan_b) {
        // 0.5 against NaN gives true, NaN against 0.5 false, and two NaNs give false both ways,
        // which makes them equal.
        return !nan_a && nan_b;
    }
    return pa > pb;
}

} // namespace player
