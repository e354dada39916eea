#pragma once

#include "network/base_api_operation.h"
#include "network/request_context.h"

#include <memory>
#include <string>
#include <vector>

namespace network {

// The request of "getsnuids"; without a network code it asks about the current one.
class GetSnUidsRequest : public ApiRequest<GetSnUidsRequest> {
public:
    GetSnUidsRequest(std::vector<std::string> uids, std::string network_code)
        : JsonRequest("getsnuids"), fuids(std::move(uids)), fsocnet(std::move(network_code)) {}

    std::vector<std::string> fuids;
    std::string fsocnet;

    static const engine::json::Fields<GetSnUidsRequest>& JsonFields() {
        static const engine::json::Fields<GetSnUidsRequest> fields = [] {
            engine::json::Fields<GetSnUidsRequest> f;
            AddFields(f);
            f.Field("fuids", &GetSnUidsRequest::fuids).Field("fsocnet", &GetSnUidsRequest::fsocnet);
            return f;
        }();
        return fields;
    }

protected:
    void Fill(const IRequestContext& context) override {
        BaseApiRequest::Fill(context);
        if (fsocnet.empty()) {
            fsocnet = context.SocialNetwork();
        }
    }
};

// Asks for the game uids of social-network users; no part of the game sends it.
class GetSnUidsOperation : public BaseApiOperation<GetSnUidsRequest> {
public:
    using Request = GetSnUidsRequest;
    static constexpr const char* ACTION = "getsnuids";

    explicit GetSnUidsOperation(std::vector<std::string> uids, std::string network_code = {}) {
        SetRequestObject(std::make_shared<GetSnUidsRequest>(std::move(uids), std::move(network_code)));
    }
    const char* ClassName() const override { return "GetSnUidsOperation"; }
};

} // namespace network
