#pragma once

#include "engine/promise.h"
#include "static_data/item_count.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace static_data {
class Wave;
}

namespace player {

class PlayerContext;
class UserData;
class UserRoadRewards;

// One reward of the wave road: collected, collectable or the player's position, read from the player record at each
// call.
class UserRoadReward {
public:
    UserRoadReward(const static_data::Wave& wave, const UserRoadRewards& road, std::size_t index);

    const static_data::Wave& Wave() const { return m_wave; }
    bool Rewarded() const;
    // The entry before this one on the road, or none for the first.
    const UserRoadReward* PrevRoadReward() const;
    // The wave is passed (strictly below "max_wave"), the reward is not collected and the one before is.
    bool CanGetReward() const;
    // The first uncollected entry of the road.
    bool IsPlayerPosition() const;
    // "wave_road_reward": the server pays the next reward in order. Resolves with the items received once the answer
    // has been applied; rejects with the request's error.
    engine::Promise<std::vector<static_data::ItemCount>> GetReward() const;

private:
    const static_data::Wave& m_wave;
    const UserRoadRewards& m_road;
    std::size_t m_index;
};

// The wave-road rewards of the current player: one entry per static wave with a road reward, in the static waves'
// order, fixed when it is built.
class UserRoadRewards {
public:
    UserRoadRewards(UserData& user, PlayerContext& context);
    UserRoadRewards(const UserRoadRewards&) = delete;
    UserRoadRewards& operator=(const UserRoadRewards&) = delete;

    const std::vector<UserRoadReward>& All() const { return m_all; }
    UserData& User() const { return m_user; }
    PlayerContext& Context() const { return m_context; }

private:
    UserData& m_user;
    PlayerContext& m_context;
    std::vector<UserRoadReward> m_all;
};

} // namespace player
