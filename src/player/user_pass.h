#pragma once

#include "engine/disposable.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"
#include "network/pass_data.h"
#include "player/retry_delay.h"
#include "player/user_pass_level.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace player {

class PlayerContext;
class UserData;

// The current player's season pass: one level per static pass level with its reward statuses, the current and next
// level, whether anything can be collected, whether the pass is finished, and the season's remaining time. When the
// season is over, one "hunt_pass_info" asks for the next; an answer that leaves the time at 0 makes the next ask wait
// (RetryDelay). Without static pass levels nothing is asked. Its subscriptions and timer are its own (Dispose).
class UserPass {
public:
    UserPass(UserData& user, PlayerContext& context);
    ~UserPass();
    UserPass(const UserPass&) = delete;
    UserPass& operator=(const UserPass&) = delete;

    // Builds the levels from the static data and the subscriptions; once, after the parts of the record exist.
    void Initialize();
    // Applies "hunt_pass"; none changes nothing.
    void Update(const std::optional<network::PassData>& data);
    void Dispose();

    void UpdateTimer();
    void RequestNewPassLevels();
    void UpdateUncollectedRewards();
    void UpdateIsCompleted();

    const std::vector<std::unique_ptr<UserPassLevel>>& Levels() const { return m_levels; }
    // The largest static level id + 1; 0 without levels.
    int32_t MaxLevelId() const { return m_max_level_id; }
    const engine::ReadOnlyReactiveProperty<const UserPassLevel*>& CurrentPassLevel() const { return m_current_level; }
    const engine::ReadOnlyReactiveProperty<const UserPassLevel*>& NextPassLevel() const { return m_next_level; }
    const engine::ReadOnlyReactiveProperty<PassLevelInputs::CollectedLevels>& CollectedFreeLevels() const {
        return m_collected_free;
    }
    const engine::ReadOnlyReactiveProperty<PassLevelInputs::CollectedLevels>& CollectedPaidLevels() const {
        return m_collected_paid;
    }
    const engine::ReadOnlyReactiveProperty<bool>& IsPaid() const { return m_is_paid; }
    const engine::ReadOnlyReactiveProperty<bool>& IsMaxLevel() const { return m_is_max_level; }
    const engine::ReadOnlyReactiveProperty<bool>& HasUncollectedReward() const { return m_has_uncollected_reward; }
    const engine::ReadOnlyReactiveProperty<bool>& IsCompleted() const { return m_is_completed; }
    const engine::ReadOnlyReactiveProperty<int64_t>& RemainingTimeReactive() const { return m_remaining_time; }
    // Fired after every applied update.
    const engine::Subject<engine::Unit>& LevelsUpdated() const { return m_levels_updated; }
    int64_t PassPoint() const;
    bool ResetTimeRequestSent() const { return m_reset_time_request_sent; }

private:
    void CreatePassLevels();
    void OnCurrentLevelId(int32_t id);
    const UserPassLevel* FindLevel(int32_t id) const;

    UserData& m_user;
    PlayerContext& m_context;
    std::vector<std::unique_ptr<UserPassLevel>> m_levels;
    // Per level: whether its CanBeCollected is counted in m_collectable.
    std::vector<bool> m_counted;
    std::size_t m_collectable = 0;
    int32_t m_max_level_id = 0;
    engine::ReactiveProperty<int32_t> m_current_level_id{0};
    engine::ReactiveProperty<const UserPassLevel*> m_current_level{nullptr};
    engine::ReactiveProperty<const UserPassLevel*> m_next_level{nullptr};
    engine::ReactiveProperty<PassLevelInputs::CollectedLevels> m_collected_free{nullptr};
    engine::ReactiveProperty<PassLevelInputs::CollectedLevels> m_collected_paid{nullptr};
    engine::ReactiveProperty<bool> m_is_paid{false};
    engine::ReactiveProperty<bool> m_is_max_level{false};
    engine::ReactiveProperty<bool> m_has_uncollected_reward{false};
    engine::ReactiveProperty<bool> m_is_completed{false};
    int64_t m_reset_time = 0;
    engine::ReactiveProperty<int64_t> m_remaining_time{0};
    bool m_reset_time_request_sent = false;
    RetryDelay m_retry;
    engine::Subject<engine::Unit> m_levels_updated;
    engine::CompositeDisposable m_disposables;
    bool m_initialized = false;
    std::shared_ptr<UserPass*> m_alive;
};

} // namespace player
