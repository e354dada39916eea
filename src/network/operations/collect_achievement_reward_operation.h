/*
 * Sends the achievement's id through the shared IdApiRequest under the action word
 * "achievements_reward"; the reward itself is not named, so an achievement_id of 12 travels just
 * as "id": 12.
 */
#pragma once

#include "network/base_api_operation.h"
#include "network/operations/id_api_request.h"

#include <cstdint>
#include <memory>

namespace network {

// Collects an achievement's reward.
class CollectAchievementRewardOperation : public BaseApiOperation<IdApiRequest> {
public:
    static constexpr const char* ACTION = "achievements_reward";

    explicit CollectAchievementRewardOperation(int32_t achievement_id) {
        SetRequestObject(std::make_shared<IdApiRequest>(ACTION, achievement_id));
    }
    const char* ClassName() const override { return "CollectAchievementRewardOperation"; }
};

} // namespace network
