#pragma once

#include "network/base_api_operation.h"

#include <memory>

namespace network {

// Tells the server the player is online; no part of the game sends it.
class OnlineOperation : public BaseApiOperation<> {
public:
    static constexpr const char* ACTION = "online";

    OnlineOperation() { SetRequestObject(std::make_shared<BaseApiRequest>(ACTION)); }
    const char* ClassName() const override { return "OnlineOperation"; }
};

} // namespace network
