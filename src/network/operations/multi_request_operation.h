#pragma once

#include "network/base_api_multi_request.h"
#include "network/base_api_operation.h"

#include <memory>
#include <vector>

namespace network {

// The batch of fire-and-forget actions; the answers of its entries come back under "responses".
class MultiRequestOperation : public BaseApiOperation<BaseApiMultiRequest> {
public:
    static constexpr const char* ACTION = BaseApiMultiRequest::ACTION;

    explicit MultiRequestOperation(std::vector<std::shared_ptr<BaseApiRequest>> entries) {
        SetRequestObject(std::make_shared<BaseApiMultiRequest>(std::move(entries)));
    }
    const char* ClassName() const override { return "MultiRequestOperation"; }
};

} // namespace network
