#pragma once

#include "engine/disposable.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"
#include "network/daily_quests_data.h"
#include "player/retry_delay.h"
#include "player/user_quest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace player {

class PlayerContext;
class UserData;

// The current player's daily quests and the step ladder, rebuilt from "daily_quests", sorted for display, with the
// countdown to the daily reset. When the reset time has passed, one "daily_quests_info" asks for the new day; an
// answer whose time is still past makes the next ask wait (RetryDelay). The countdown runs between StartTimer and
// StopTimer and is recomputed from the reset time whenever it starts.
class UserDailyQuests {
public:
    UserDailyQuests(UserData& user, PlayerContext& context);
    ~UserDailyQuests();
    UserDailyQuests(const UserDailyQuests&) = delete;
    UserDailyQuests& operator=(const UserDailyQuests&) = delete;

    // Applies what the record carries ("cnt", "steps" and "step" each only when present); none changes nothing.
    void Update(const std::optional<network::DailyQuestsData>& data);
    UserDaily* GetDaily(int32_t daily_id) const;

    void StartTimer();
    void StopTimer();
    void Dispose() { StopTimer(); }
    // At or below 0 with no reset request pending (and the back-off over): sends one.
    void HandleResetTimeReached();
    void RequestNewDailyQuests();

    const std::vector<std::unique_ptr<UserDaily>>& Dailies() const { return m_dailies; }
    const std::vector<UserDailyStep>& Steps() const { return m_steps; }
    // Quest points owned / the last step's need; 0 without steps or with a last need of 0.
    float StepProgress() const { return m_step_progress; }
    int64_t TimeRemaining() const { return m_time_remaining.Value(); }
    void SetTimeRemaining(int64_t seconds) { m_time_remaining.SetValue(seconds); }
    const engine::ReadOnlyReactiveProperty<int64_t>& RemainingTimeReactive() const { return m_time_remaining; }
    const engine::ReadOnlyReactiveProperty<bool>& HasCollectableDailyStep() const { return m_has_collectable_step; }
    const engine::ReadOnlyReactiveProperty<bool>& HasCollectableDailyQuest() const { return m_has_collectable_quest; }
    int64_t QuestPointCount() const;
    // Raised after every applied update.
    const engine::Subject<engine::Unit>& OnDataUpdated() const { return m_on_data_updated; }
    bool ResetRequestSent() const { return m_reset_request_sent; }
    bool IsTimerRunning() const { return !m_timer.Get().IsDisposed(); }

private:
    void OnTick();
    void RebuildSteps(const network::OrderedMap<network::DailyStep, int32_t>& steps);
    void UpdateStepProgress();

    UserData& m_user;
    PlayerContext& m_context;
    std::vector<std::unique_ptr<UserDaily>> m_dailies;
    std::vector<UserDailyStep> m_steps;
    int32_t m_last_collected_step = 0;
    float m_step_progress = 0.0f;
    std::optional<int64_t> m_reset_time;
    engine::ReactiveProperty<int64_t> m_time_remaining{0};
    bool m_reset_request_sent = false;
    RetryDelay m_retry;
    engine::ScopedDisposable m_timer;
    engine::ReactiveProperty<bool> m_has_collectable_step{false};
    engine::ReactiveProperty<bool> m_has_collectable_quest{false};
    engine::Subject<engine::Unit> m_on_data_updated;
    std::shared_ptr<UserDailyQuests*> m_alive;
};

} // namespace player
