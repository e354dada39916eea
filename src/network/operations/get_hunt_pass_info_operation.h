/*
 * Sends the "hunt_pass_info" action in a plain BaseApiRequest; collecting a level's reward is a
 * separate call, made by CollectPassRewardOperation.
 */
#pragma once

#include "network/base_api_operation.h"

#include <memory>

namespace network {

// Asks for new season-pass levels.
class GetHuntPassInfoOperation : public BaseApiOperation<> {
public:
    static constexpr const char* ACTION = "hunt_pass_info";

    GetHuntPassInfoOperation() { SetRequestObject(std::make_shared<BaseApiRequest>(ACTION)); }
    const char* ClassName() const override { return "GetHuntPassInfoOperation"; }
};

} // namespace network
