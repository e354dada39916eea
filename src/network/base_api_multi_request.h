#pragma once

#include "network/base_api_request.h"

#include <memory>
#include <vector>

namespace network {

// The batch of fire-and-forget actions: action word "requests", the entries under "requests".
class BaseApiMultiRequest : public ApiRequest<BaseApiMultiRequest> {
public:
    static constexpr const char* ACTION = "requests";

    explicit BaseApiMultiRequest(std::vector<std::shared_ptr<BaseApiRequest>> entries)
        : JsonRequest(ACTION), requests(std::move(entries)) {}

    std::vector<std::shared_ptr<BaseApiRequest>> requests;

    // Turns every entry into a batch entry first; the batch itself then carries "win".
    void PrepareToSend(const IRequestContext& context) override;

    static const engine::json::Fields<BaseApiMultiRequest>& JsonFields();
};

} // namespace network
