#pragma once

#include "network/base_api_operation.h"

#include <memory>

namespace network {

// Confirms a social-network data deletion; no part of the game sends it.
class FBDeleteConfirmOperation : public BaseApiOperation<> {
public:
    static constexpr const char* ACTION = "fb_delete";

    FBDeleteConfirmOperation() { SetRequestObject(std::make_shared<BaseApiRequest>(ACTION)); }
    const char* ClassName() const override { return "FBDeleteConfirmOperation"; }
};

} // namespace network
