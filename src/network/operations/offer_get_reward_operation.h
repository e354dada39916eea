/*
 * Sends an offer's number under its own action word, using the shared IdApiRequest, so no request
 * type or field list is needed here.
 */
#pragma once

#include "network/base_api_operation.h"
#include "network/operations/id_api_request.h"

#include <cstdint>
#include <memory>

namespace network {

// Collects an offer's reward.
class OfferGetRewardOperation : public BaseApiOperation<IdApiRequest> {
public:
    static constexpr const char* ACTION = "actions_reward_get";

    explicit OfferGetRewardOperation(int32_t offer_id) {
        SetRequestObject(std::make_shared<IdApiRequest>(ACTION, offer_id));
    }
    const char* ClassName() const override { return "OfferGetRewardOperation"; }
};

} // namespace network
