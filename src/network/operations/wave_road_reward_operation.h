/*
 * Claims a wave-road reward with a plain BaseApiRequest that names the action; the caller has no
 * parameters to give, not even which reward.
 */
#pragma once

#include "network/base_api_operation.h"

#include <memory>

namespace network {

// Collects the next wave-road reward.
class WaveRoadRewardOperation : public BaseApiOperation<> {
public:
    static constexpr const char* ACTION = "wave_road_reward";

    WaveRoadRewardOperation() { SetRequestObject(std::make_shared<BaseApiRequest>(ACTION)); }
    const char* ClassName() const override { return "WaveRoadRewardOperation"; }
};

} // namespace network
