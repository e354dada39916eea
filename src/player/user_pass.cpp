/*
 * Turns the server's pass record into reactive values that the levels follow, while each level's
 * collectable flag flows back into one count and from there into the completion flag. Initialize
 * builds this wiring and needs the user's items to exist already; Update then writes the inputs
 * and the subscriptions do the rest. A repeating timer counts down to the reset time and asks for
 * a new record once it is reached. The sent flag and the retry delay keep those asks apart.
 */
#include "player/user_pass.h"

#include "core/game_logger.h"
#include "network/operations/get_hunt_pass_info_operation.h"
#include "player/player_context.h"
#include "player/server_action.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/mission.h"
#include "static_data/static_data.h"

#include <algorithm>
#include <fmt/format.h>

namespace player {

UserPass::UserPass(UserData& user, PlayerContext& context)
    : m_user(user), m_context(context), m_alive(std::make_shared<UserPass*>(this)) {}

UserPass::~UserPass() {
    // Expires the weak pointer held by the callbacks of a pending request, so a late answer
    // returns before touching this object.
    m_alive.reset();
    // The properties the levels subscribe to are declared after m_levels and so are destroyed
    // before it; Dispose drops those subscriptions while both sides still exist.
    Dispose();
}

int64_t UserPass::PassPoint() const {
    const UserItems* items = m_user.Items();
    return items != nullptr ? items->PassPoint() : 0;
}

void UserPass::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    CreatePassLevels();
    if (!m_levels.empty()) {
        m_disposables.Add(m_context.SubscribeTimer([this] { UpdateTimer(); }, 1000));
    }
    if (UserItems* items = m_user.Items()) {
        if (const auto* paid = items->ReactivePassPaid()) {
            m_disposables.Add(paid->Subscribe([this](int64_t count) { m_is_paid.SetValue(count > 0); }));
        }
    }
    m_disposables.Add(m_current_level_id.Subscribe([this](int32_t id) { OnCurrentLevelId(id); }));
    auto completed = [this](bool) { UpdateIsCompleted(); };
    m_disposables.Add(m_has_uncollected_reward.Subscribe(completed));
    m_disposables.Add(m_is_paid.Subscribe(completed));
    m_disposables.Add(m_is_max_level.Subscribe(completed));
}

void UserPass::CreatePassLevels() {
    const static_data::StaticData* statics = m_context.Static();
    if (statics == nullptr) {
        return;
    }
    UserItems* items = m_user.Items();
    const PassLevelInputs inputs{m_current_level, m_collected_free,
                                 m_collected_paid, items != nullptr ? items->ReactivePassPoint() : nullptr,
                                 m_is_paid,       m_is_max_level};
    const auto& all = statics->PassLevels().All();
    m_levels.reserve(all.size());
    // Sized before the loop because each subscription below calls back at once and reads its own
    // slot.
    m_counted.assign(all.size(), false);
    int32_t max_id = 0;
    for (const auto& [id, data] : all) {
        auto level = std::make_unique<UserPassLevel>(id, data, inputs);
        const std::size_t index = m_levels.size();
        m_disposables.Add(level->CanBeCollected().Subscribe([this, index](bool can) {
            // Counts changes, not calls: a first false matches the initial false and leaves the
            // count alone, false to true adds 1, true to false takes that 1 off. The unsigned
            // count therefore cannot drop below 0.
            if (can != m_counted[index]) {
                m_counted[index] = can;
                m_collectable = can ? m_collectable + 1 : m_collectable - 1;
            }
            UpdateUncollectedRewards();
        }));
        m_levels.push_back(std::move(level));
        max_id = std::max(max_id, id);
    }
    // With ids 1 to 30 this is 31, one past the last real level; Update recognises that value as
    // the top.
    m_max_level_id = m_levels.empty() ? 0 : max_id + 1;
}

const UserPassLevel* UserPass::FindLevel(int32_t id) const {
    for (const auto& level : m_levels) {
        if (level->Id == id) {
            return level.get();
        }
    }
    return nullptr;
}

void UserPass::OnCurrentLevelId(int32_t id) {
    // 0 is the initial value, delivered at once on subscribing. A 0 arriving later also leaves the
    // current and next level as they are.
    if (id == 0) {
        return;
    }
    const UserPassLevel* current = FindLevel(id);
    if (current == nullptr) {
        core::GameLogger::error(
            fmt::format("[UserPass] the server's pass level {} is not in the static data: no current level", id));
        m_current_level.SetValue(nullptr);
        m_next_level.SetValue(nullptr);
        return;
    }
    m_current_level.SetValue(current);
    // At the last level the next one is that level itself: with a largest id of 30, min(31, 30) is
    // 30. A gap in the ids gives null.
    m_next_level.SetValue(FindLevel(std::min(id + 1, m_max_level_id - 1)));
}

void UserPass::Update(const std::optional<network::PassData>& data) {
    if (!data) {
        return;
    }
    if (data->CurrentLevelId) {
        const int32_t level = *data->CurrentLevelId;
        // With levels 1 to 30, a received 31 sets the maximum flag and stores 30, so the current
        // level stays a real one. Without levels the top is not recognised, so Initialize has to
        // come first.
        const bool at_top = !m_levels.empty() && level == m_max_level_id;
        m_is_max_level.SetValue(at_top);
        m_current_level_id.SetValue(at_top ? level - 1 : level);
    }
    if (data->CollectedFreeLevels) {
        m_collected_free.SetValue(std::make_shared<const std::map<int32_t, int32_t>>(*data->CollectedFreeLevels));
    }
    if (data->CollectedPaidLevels) {
        m_collected_paid.SetValue(std::make_shared<const std::map<int32_t, int32_t>>(*data->CollectedPaidLevels));
    }
    if (data->ResetTime) {
        m_reset_time = *data->ResetTime;
        if (m_reset_time > m_context.Now()) {
            m_retry.Reset();
        }
    }
    m_levels_updated.OnNext();
}

void UserPass::Dispose() {
    m_disposables.Dispose();
    for (auto& level : m_levels) {
        level->Dispose();
    }
}

void UserPass::UpdateTimer() {
    const int64_t now = m_context.Now();
    m_remaining_time.SetValue(std::max<int64_t>(0, m_reset_time - now));
    // A record without a request service (a local battle, a test of the records) has no one to ask.
    if (m_remaining_time.Value() == 0 && !m_reset_time_request_sent && m_retry.Allows(now) &&
        m_context.Queries() != nullptr) {
        // Set before sending, because the timer keeps ticking while the answer is outstanding and
        // would ask again.
        m_reset_time_request_sent = true;
        RequestNewPassLevels();
    }
}

void UserPass::RequestNewPassLevels() {
    std::weak_ptr<UserPass*> alive = m_alive;
    // Runs on success and on failure. It clears the flag and, if the reset time is still not
    // ahead, postpones the next ask; a reset time equal to now counts as over, just as it gives a
    // remaining time of 0.
    auto settled = [alive] {
        const auto self = alive.lock();
        if (!self) {
            return;
        }
        UserPass& pass = **self;
        pass.m_reset_time_request_sent = false;
        const int64_t now = pass.m_context.Now();
        if (pass.m_reset_time <= now) {
            pass.m_retry.Postpone(now);
        }
    };
    RequestAndApply(m_context, std::make_shared<network::GetHuntPassInfoOperation>())
        .Done([settled](const Answer&) { settled(); },
              [settled](const engine::Error& error) {
                  core::GameLogger::error(
                      fmt::format("[UserPass] Failed to fetch new Pass Levels Data. Error: {0}", error.ToString()));
                  settled();
              });
}

void UserPass::UpdateUncollectedRewards() {
    m_has_uncollected_reward.SetValue(m_collectable > 0);
}

void UserPass::UpdateIsCompleted() {
    // An unpaid pass is not completed even at the maximum level with every free reward collected.
    m_is_completed.SetValue(!m_has_uncollected_reward.Value() && m_is_max_level.Value() && m_is_paid.Value());
}

} // namespace player
