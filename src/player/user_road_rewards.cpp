/*
 * Builds the ordered list of waves that carry a road reward and tells, for an entry, whether it is
 * collected, collectable or next by comparing its wave id with progress values read live from the
 * player record. An entry refers back to the list and finds its predecessor by index, so the order
 * set in the constructor must stay as it is.
 */
#include "player/user_road_rewards.h"

#include "network/base_api_response.h"
#include "network/operations/wave_road_reward_operation.h"
#include "player/player_context.h"
#include "player/server_action.h"
#include "player/user_data.h"
#include "static_data/static_data.h"
#include "static_data/wave.h"

namespace player {

UserRoadReward::UserRoadReward(const static_data::Wave& wave, const UserRoadRewards& road, std::size_t index)
    : m_wave(wave), m_road(road), m_index(index) {}

bool UserRoadReward::Rewarded() const {
    // One level covers the whole road: at level 10 the entries of waves 5 and 10 are collected,
    // that of wave 15 is not.
    return m_road.User().WaveRoadRewardedLevel().Value() >= m_wave.Id;
}

const UserRoadReward* UserRoadReward::PrevRoadReward() const {
    return m_index == 0 ? nullptr : &m_road.All()[m_index - 1];
}

bool UserRoadReward::CanGetReward() const {
    const UserRoadReward* previous = PrevRoadReward();
    return m_wave.Id < m_road.User().MaxWaveId().Value() && !Rewarded() &&
           (previous == nullptr || previous->Rewarded());
}

bool UserRoadReward::IsPlayerPosition() const {
    const UserRoadReward* previous = PrevRoadReward();
    return !Rewarded() && (previous == nullptr || previous->Rewarded());
}

engine::Promise<std::vector<static_data::ItemCount>> UserRoadReward::GetReward() const {
    using Items = std::vector<static_data::ItemCount>;
    // The request names no wave, so calling this on a later entry does not select that entry's
    // reward. An answer without a drop gives an empty list.
    return RequestAndApply(m_road.Context(), std::make_shared<network::WaveRoadRewardOperation>())
        .Then([](const Answer& answer) { return answer->GetDrop().value_or(Items()); });
}

UserRoadRewards::UserRoadRewards(UserData& user, PlayerContext& context) : m_user(user), m_context(context) {
    const static_data::StaticData* statics = context.Static();
    // Without static data the road stays empty for the lifetime of this object.
    if (statics == nullptr) {
        return;
    }
    for (const auto& [id, wave] : statics->Waves().All()) {
        if (wave.RoadReward) {
            // The size is read before the insertion and so equals the new entry's index.
            m_all.emplace_back(wave, *this, m_all.size());
        }
    }
}

} // namespace player
