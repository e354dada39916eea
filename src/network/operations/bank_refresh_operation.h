#pragma once

#include "network/base_api_operation.h"

#include <memory>

namespace network {

// Refreshes the shop when its timer runs out.
class BankRefreshOperation : public BaseApiOperation<> {
public:
    static constexpr const char* ACTION = "bank_show";

    BankRefreshOperation() { SetRequestObject(std::make_shared<BaseApiRequest>(ACTION)); }
    const char* ClassName() const override { return "BankRefreshOperation"; }
};

} // namespace network
