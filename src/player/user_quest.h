#pragma once

#include "engine/reactive_property.h"
#include "static_data/item_count.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace player {

class UserItems;

enum class QuestsStatus { CanBeCollected = 0, InProgress = 1, Completed = 2 };

// One quest of the player: a current and a required point count (-1 in either marks a collected quest) and one
// reward.
class UserQuest {
public:
    UserQuest(int32_t id, int32_t current_point, int32_t required_point, std::optional<static_data::ItemCount> reward);
    virtual ~UserQuest() = default;
    UserQuest(const UserQuest&) = delete;
    UserQuest& operator=(const UserQuest&) = delete;

    int32_t Id = 0;
    const engine::ReadOnlyReactiveProperty<int32_t>& CurrentPoint() const { return m_current_point; }
    const engine::ReadOnlyReactiveProperty<int32_t>& RequiredPoint() const { return m_required_point; }
    const std::optional<static_data::ItemCount>& Reward() const { return m_reward; }
    QuestsStatus Status() const { return m_status; }
    // 1 for a collected quest, else current / required as a float division (no clamp: x/0 is infinite, 0/0 NaN).
    float Progress() const;

    // The localised text of the quest.
    virtual std::string Description() const = 0;
    // Present point values replace the held ones; no reward keeps the held reward.
    virtual void Update(std::optional<int32_t> current_point, std::optional<int32_t> required_point,
                        std::optional<static_data::ItemCount> reward);
    virtual void UpdateStatus();

private:
    engine::ReactiveProperty<int32_t> m_current_point;
    engine::ReactiveProperty<int32_t> m_required_point;
    std::optional<static_data::ItemCount> m_reward;
    QuestsStatus m_status = QuestsStatus::InProgress;
};

// A daily quest ("daily_quest_{0}").
class UserDaily : public UserQuest {
public:
    using UserQuest::UserQuest;
    std::string Description() const override;
};

// An achievement with its level ("achivemnts_{0}").
class UserAchievement : public UserQuest {
public:
    UserAchievement(int32_t id, int32_t current_point, int32_t required_point,
                    std::optional<static_data::ItemCount> reward, int32_t level);

    const engine::ReadOnlyReactiveProperty<int32_t>& CurrentLevel() const { return m_level; }

    std::string Description() const override;
    using UserQuest::Update;
    void Update(std::optional<int32_t> current_point, std::optional<int32_t> required_point,
                std::optional<static_data::ItemCount> reward, std::optional<int32_t> level);

private:
    engine::ReactiveProperty<int32_t> m_level;
};

enum class DailyStatus { Closed = 0, CanBeCollected = 1, Collected = 2 };

// One step of the daily ladder. Its status is computed when it is built; the next server update rebuilds it.
class UserDailyStep {
public:
    UserDailyStep(int32_t id, std::optional<static_data::ItemCount> required_resource,
                  std::vector<static_data::ItemCount> rewards, bool is_collected, const UserItems* items);

    int32_t Id = 0;
    std::optional<static_data::ItemCount> RequiredResource;
    std::vector<static_data::ItemCount> Rewards;
    DailyStatus Status = DailyStatus::Closed;

    void Update(std::optional<static_data::ItemCount> required_resource, std::vector<static_data::ItemCount> rewards,
                bool is_collected);
    // Collected when collected; else Closed while the player owns less of the need item than its amount.
    void UpdateState(bool is_collected);

private:
    const UserItems* m_items = nullptr;
};

// The display order of dailies and achievements: status ascending (collectable, in progress, completed), then
// progress descending with NaN lowest.
bool QuestDisplayOrder(const UserQuest& a, const UserQuest& b);

// Sorts in display order; equal keys keep their order.
template <class Quest> void SortQuests(std::vector<std::unique_ptr<Quest>>& quests) {
    std::stable_sort(quests.begin(), quests.end(),
                     [](const std::unique_ptr<Quest>& a, const std::unique_ptr<Quest>& b) {
                         return QuestDisplayOrder(*a, *b);
                     });
}

} // namespace player
