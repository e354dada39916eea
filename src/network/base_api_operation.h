#pragma once

#include "network/base_api_request.h"
#include "network/base_api_response.h"
#include "network/operation.h"

#include <string>

namespace network {

// A game action: sent to "api.php", its text for logs names the sequence number and the action word.
template <class TRequest = BaseApiRequest, class TResponse = BaseApiResponse>
class BaseApiOperation : public Operation<TRequest, TResponse> {
    static_assert(std::is_base_of_v<BaseApiRequest, TRequest>);

public:
    std::string GetRequestFile() const override { return "api.php"; }

    std::string ToString() const override {
        const auto& request = this->RequestObject();
        if (!request) {
            return IOperation::ToString() + " [0] []";
        }
        return IOperation::ToString() + " [" + std::to_string(request->Sequence) + "] [" + request->Action + "]";
    }
};

} // namespace network
