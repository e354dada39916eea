/*
 * Sends a step's id through the shared IdApiRequest; step ids and quest ids are both plain
 * int32_t, so the compiler will not notice one passed for the other.
 */
#pragma once

#include "network/base_api_operation.h"
#include "network/operations/id_api_request.h"

#include <cstdint>
#include <memory>

namespace network {

// Collects the reward of a daily-quest step.
class CollectStepOperation : public BaseApiOperation<IdApiRequest> {
public:
    static constexpr const char* ACTION = "daily_quests_step_reward";

    explicit CollectStepOperation(int32_t step_id) {
        SetRequestObject(std::make_shared<IdApiRequest>(ACTION, step_id));
    }
    const char* ClassName() const override { return "CollectStepOperation"; }
};

} // namespace network
