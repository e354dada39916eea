/*
 * Wraps a JSON value in a request under one key. The operation's constructor moves the value into
 * the request and hands the request to the base, which keeps it for sending.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "showbankpos".
class ShowBankPosRequest : public ApiRequest<ShowBankPosRequest> {
public:
    explicit ShowBankPosRequest(engine::json::Json values) : JsonRequest(ACTION_WORD) { data = std::move(values); }

    static constexpr const char* ACTION_WORD = "showbankpos";

    // The whole value becomes the content of "data", so a caller passing {"pos":4} gets
    // "data":{"pos":4}; the layout inside is up to the caller.
    engine::json::Json data;

    static const engine::json::Fields<ShowBankPosRequest>& JsonFields() {
        static const engine::json::Fields<ShowBankPosRequest> fields = [] {
            engine::json::Fields<ShowBankPosRequest> f;
            AddFields(f);
            // The member pointer links the key to the member, so renaming the member leaves the
            // JSON unchanged as long as the key text stays.
            f.Field("data", &ShowBankPosRequest::data);
            return f;
        }();
        return fields;
    }
};

// Reports a shop position shown; no part of the game sends it.
class ShowBankPosOperation : public BaseApiOperation<ShowBankPosRequest, BaseApiResponse> {
public:
    using Request = ShowBankPosRequest;
    static constexpr const char* ACTION = "showbankpos";

    explicit ShowBankPosOperation(engine::json::Json values) {
        auto request = std::make_shared<ShowBankPosRequest>(std::move(values));
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "ShowBankPosOperation"; }
};

} // namespace network
