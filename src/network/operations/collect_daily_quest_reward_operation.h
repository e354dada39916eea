/*
 * Sends a daily quest's id through the shared IdApiRequest; its action word differs from that of
 * CollectStepOperation, which is what tells a quest id from a step id.
 */
#pragma once

#include "network/base_api_operation.h"
#include "network/operations/id_api_request.h"

#include <cstdint>
#include <memory>

namespace network {

// Collects a daily quest's reward.
class CollectDailyQuestRewardOperation : public BaseApiOperation<IdApiRequest> {
public:
    static constexpr const char* ACTION = "daily_quests_reward";

    explicit CollectDailyQuestRewardOperation(int32_t daily_id) {
        SetRequestObject(std::make_shared<IdApiRequest>(ACTION, daily_id));
    }
    const char* ClassName() const override { return "CollectDailyQuestRewardOperation"; }
};

} // namespace network
