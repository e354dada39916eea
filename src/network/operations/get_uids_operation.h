/*
 * Builds the "getuids" call from a list of uids sent under "fuids". The operation moves the list
 * into a shared GetUidsRequest, and the answer type is the plain BaseApiResponse. GetSnUidsRequest
 * uses the same key but also sends a network code.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace network {

// The request of "getuids".
class GetUidsRequest : public ApiRequest<GetUidsRequest> {
public:
    // The list is moved, not copied; an empty one is accepted and goes out as it is.
    explicit GetUidsRequest(std::vector<std::string> uids) : JsonRequest(ACTION_WORD) { fuids = std::move(uids); }

    static constexpr const char* ACTION_WORD = "getuids";

    std::vector<std::string> fuids;

    static const engine::json::Fields<GetUidsRequest>& JsonFields() {
        static const engine::json::Fields<GetUidsRequest> fields = [] {
            engine::json::Fields<GetUidsRequest> f;
            // Inherited fields come first, then the list.
            AddFields(f);
            f.Field("fuids", &GetUidsRequest::fuids);
            return f;
        }();
        return fields;
    }
};

// Asks for game uids; no part of the game sends it.
class GetUidsOperation : public BaseApiOperation<GetUidsRequest, BaseApiResponse> {
public:
    using Request = GetUidsRequest;
    // Keep equal to GetUidsRequest::ACTION_WORD, which is passed to the base request.
    static constexpr const char* ACTION = "getuids";

    explicit GetUidsOperation(std::vector<std::string> uids) {
        auto request = std::make_shared<GetUidsRequest>(std::move(uids));
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "GetUidsOperation"; }
};

} // namespace network
