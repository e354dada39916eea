#pragma once

#include "network/base_api_operation.h"

#include <memory>

namespace network {

// Removes the local profile on the server; no part of the game sends it.
class DeleteProfileLocalOperation : public BaseApiOperation<> {
public:
    static constexpr const char* ACTION = "remove_local";

    DeleteProfileLocalOperation() { SetRequestObject(std::make_shared<BaseApiRequest>(ACTION)); }
    const char* ClassName() const override { return "DeleteProfileLocalOperation"; }
};

} // namespace network
