/*
 * Merges the server's daily quest records into the held quests and steps, and drives the countdown
 * that asks for a new day. Update is the way in for data: it sets the reset time, then quests,
 * then steps, then the values derived from them, and raises the event last. The timer's tick
 * recomputes the remaining time and sends a request when it has run out. The answer comes back
 * through the shared updater into Update, which allows the next request.
 */
#include "player/user_daily_quests.h"

#include "core/game_logger.h"
#include "network/operations/get_daily_quest_info_operation.h"
#include "player/player_context.h"
#include "player/server_action.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/static_data.h"

#include <algorithm>
#include <fmt/format.h>

namespace player {

namespace {

// Works on a copy, so the server's record stays as it was received while the copy is bound.
std::optional<static_data::ItemCount> Bound(std::optional<static_data::ItemCount> count,
                                            const static_data::StaticData* data) {
    if (count && data != nullptr) {
        count->Bind(*data);
    }
    return count;
}

} // namespace

UserDailyQuests::UserDailyQuests(UserData& user, PlayerContext& context)
    : m_user(user), m_context(context), m_alive(std::make_shared<UserDailyQuests*>(this)) {}

// Once this pointer is gone, a request callback that arrives later fails to lock its weak copy and
// leaves the object alone.
UserDailyQuests::~UserDailyQuests() {
    m_alive.reset();
}

int64_t UserDailyQuests::QuestPointCount() const {
    const UserItems* items = m_user.Items();
    return items != nullptr ? items->QuestPoint() : 0;
}

UserDaily* UserDailyQuests::GetDaily(int32_t daily_id) const {
    for (const auto& daily : m_dailies) {
        if (daily->Id == daily_id) {
            return daily.get();
        }
    }
    return nullptr;
}

void UserDailyQuests::Update(const std::optional<network::DailyQuestsData>& data) {
    if (!data) {
        return;
    }
    const static_data::StaticData* statics = m_context.Static();
    if (data->ResetTime) {
        m_reset_time = *data->ResetTime;
        SetTimeRemaining(*data->ResetTime - m_context.Now());
        // A reset time in the future shows that the new day has arrived, so the back-off starts
        // over. With a reset time of 1000 and a clock at 400, 600 remain.
        if (TimeRemaining() > 0) {
            m_retry.Reset();
        }
    }
    // Any applied record allows the next request, even one without a reset time; the tick then
    // decides by the countdown and the back-off.
    m_reset_request_sent = false;

    if (data->CurrentPoints) {
        for (const auto& [id, current] : data->CurrentPoints->Entries) {
            UserDaily* daily = GetDaily(id);
            // Without a map of required points the quest keeps the value it had. With a map that
            // lacks this id the value becomes 0.
            int32_t required = daily != nullptr ? daily->RequiredPoint().Value() : 0;
            if (data->RequiredPoints) {
                auto it = data->RequiredPoints->find(id);
                required = it != data->RequiredPoints->end() ? it->second : 0;
            }
            // The reward follows the same rule: no reward map keeps the held one, a map without
            // this id clears it.
            std::optional<static_data::ItemCount> reward;
            if (data->Rewards) {
                if (auto it = data->Rewards->find(id); it != data->Rewards->end()) {
                    reward = Bound(it->second, statics);
                }
            } else if (daily != nullptr) {
                reward = daily->Reward();
            }
            if (daily != nullptr) {
                daily->Update(current, required, std::move(reward));
            } else {
                m_dailies.push_back(std::make_unique<UserDaily>(id, current, required, std::move(reward)));
            }
        }
    }

    if (data->Steps) {
        // Has to be set before the rebuild, which reads it to mark the steps: with 3, the steps
        // with ids up to 3 are collected. A ladder sent without a collected step starts from 0.
        m_last_collected_step = data->LastCollectedStep.value_or(0);
        RebuildSteps(*data->Steps);
    } else if (data->LastCollectedStep) {
        m_last_collected_step = *data->LastCollectedStep;
        for (UserDailyStep& step : m_steps) {
            step.UpdateState(step.Id <= m_last_collected_step);
        }
    }
    // Runs even when no steps were sent, because the quest points come from the player's items,
    // which UserData::Update refreshes before it calls this class.
    UpdateStepProgress();

    SortQuests(m_dailies);
    m_has_collectable_step.SetValue(std::any_of(m_steps.begin(), m_steps.end(), [](const UserDailyStep& step) {
        return step.Status == DailyStatus::CanBeCollected;
    }));
    m_has_collectable_quest.SetValue(std::any_of(m_dailies.begin(), m_dailies.end(), [](const auto& daily) {
        return daily->Status() == QuestsStatus::CanBeCollected;
    }));
    m_on_data_updated.OnNext();
}

void UserDailyQuests::RebuildSteps(const network::OrderedMap<network::DailyStep, int32_t>& steps) {
    const static_data::StaticData* statics = m_context.Static();
    m_steps.clear();
    m_steps.reserve(steps.Size());
    for (const auto& [id, step] : steps.Entries) {
        std::vector<static_data::ItemCount> rewards = step.Rewards.value_or(std::vector<static_data::ItemCount>());
        if (statics != nullptr) {
            for (auto& reward : rewards) {
                reward.Bind(*statics);
            }
        }
        m_steps.emplace_back(id, Bound(step.RequiredResource, statics), std::move(rewards),
                             id <= m_last_collected_step, m_user.Items());
    }
}

void UserDailyQuests::UpdateStepProgress() {
    // The last step's need is the full bar: 30 points with a need of 120 give 0.25. There is no
    // upper clamp, so 150 points give 1.25.
    const int64_t need = !m_steps.empty() && m_steps.back().RequiredResource ? m_steps.back().RequiredResource->Count : 0;
    m_step_progress = need != 0 ? static_cast<float>(QuestPointCount()) / static_cast<float>(need) : 0.0f;
}

void UserDailyQuests::StartTimer() {
    StopTimer();
    if (m_reset_time) {
        SetTimeRemaining(*m_reset_time - m_context.Now());
    }
    m_timer.Reset(m_context.SubscribeTimer([this] { OnTick(); }, 1000));
}

void UserDailyQuests::StopTimer() {
    m_timer.Reset();
}

void UserDailyQuests::OnTick() {
    // With a known reset time the value comes from the clock, so late or skipped ticks cause no
    // drift. Without one it drops by 1 per tick.
    SetTimeRemaining(m_reset_time ? *m_reset_time - m_context.Now() : TimeRemaining() - 1);
    HandleResetTimeReached();
}

void UserDailyQuests::HandleResetTimeReached() {
    if (TimeRemaining() > 0 || m_reset_request_sent || !m_retry.Allows(m_context.Now()) ||
        m_context.Queries() == nullptr) {
        return;
    }
    // Set before sending, so that the following ticks do not send a second request and an update
    // caused by the answer can clear the flag again.
    m_reset_request_sent = true;
    RequestNewDailyQuests();
}

void UserDailyQuests::RequestNewDailyQuests() {
    std::weak_ptr<UserDailyQuests*> alive = m_alive;
    RequestAndApply(m_context, std::make_shared<network::GetDailyQuestInfoOperation>())
        .Done(
            [alive](const Answer&) {
                const auto self = alive.lock();
                // The answer has been applied by now, so a countdown still at or below 0 means
                // that it brought no new day. Without the delay the next tick would ask again at
                // once.
                if (self && (*self)->TimeRemaining() <= 0) {
                    (*self)->m_retry.Postpone((*self)->m_context.Now());
                }
            },
            [](const engine::Error& error) {
                core::GameLogger::error(fmt::format(
                    "[UserDailyQuests] Failed to fetch new daily quests data. Error: {0}", error.ToString()));
            });
}

} // namespace player
