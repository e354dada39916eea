#pragma once

#include "engine/disposable.h"
#include "engine/reactive_property.h"

#include <cstdint>
#include <map>
#include <memory>

namespace static_data {
class PassLevel;
}

namespace player {

enum class RewardStatus { Locked = 0, CanBeCollected = 1, Collected = 2 };

class UserPassLevel;

// The pass's values every level follows.
struct PassLevelInputs {
    using CollectedLevels = std::shared_ptr<const std::map<int32_t, int32_t>>;

    const engine::ReadOnlyReactiveProperty<const UserPassLevel*>& current_level;
    const engine::ReadOnlyReactiveProperty<CollectedLevels>& collected_free;
    const engine::ReadOnlyReactiveProperty<CollectedLevels>& collected_paid;
    // Null when the static data have no pass-point item.
    const engine::ReadOnlyReactiveProperty<int64_t>* pass_point;
    const engine::ReadOnlyReactiveProperty<bool>& is_paid;
    const engine::ReadOnlyReactiveProperty<bool>& is_max_level;
};

// One level of the season pass with the status of its free and its paid reward. The statuses follow the pass's
// current level, collected maps, pass points and paid flag without a server update. Its subscriptions are its own.
class UserPassLevel {
public:
    UserPassLevel(int32_t level_id, const static_data::PassLevel& data, const PassLevelInputs& inputs);
    ~UserPassLevel();
    UserPassLevel(const UserPassLevel&) = delete;
    UserPassLevel& operator=(const UserPassLevel&) = delete;

    const int32_t Id;
    const static_data::PassLevel& Data;

    const engine::ReadOnlyReactiveProperty<RewardStatus>& FreeRewardStatus() const { return m_free_status; }
    const engine::ReadOnlyReactiveProperty<RewardStatus>& PaidRewardStatus() const { return m_paid_status; }
    const engine::ReadOnlyReactiveProperty<bool>& IsCurrent() const { return m_is_current; }
    const engine::ReadOnlyReactiveProperty<bool>& CanBeCollected() const { return m_can_be_collected; }
    // The free reward is collected, and the paid one too unless the pass is not paid.
    bool Collected() const;

    RewardStatus GetStatus(const UserPassLevel* current_pass_level, const PassLevelInputs::CollectedLevels& collected,
                           int64_t pass_point) const;
    void UpdateFreeStatus();
    void UpdatePaidStatus();
    void UpdateStatuses();
    void UpdateIsCurrent();
    void UpdateCanBeCollected();
    void Dispose();

private:
    int64_t PassPoint() const;

    PassLevelInputs m_inputs;
    engine::ReactiveProperty<RewardStatus> m_free_status{RewardStatus::Locked};
    engine::ReactiveProperty<RewardStatus> m_paid_status{RewardStatus::Locked};
    engine::ReactiveProperty<bool> m_is_current{false};
    engine::ReactiveProperty<bool> m_can_be_collected{false};
    engine::CompositeDisposable m_disposables;
};

} // namespace player
