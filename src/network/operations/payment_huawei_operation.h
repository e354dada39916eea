/*
 * Packs the data of one store purchase into a request for the server. The operation's constructor
 * forwards its four values in order to the request's constructor, which stores them, and
 * JsonFields gives each its key. The action word is the same as in PaymentRequest, but the set of
 * fields differs.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "bank_payment".
class PaymentHuaweiRequest : public ApiRequest<PaymentHuaweiRequest> {
public:
    // The last three parameters are all strings, so swapping two of them still compiles; keep the
    // order order id, token, product id at each step.
    PaymentHuaweiRequest(int32_t position, std::string order_id, std::string token, std::string product_id)
        : JsonRequest(ACTION_WORD) {
        pos = position;
        orderId = std::move(order_id);
        purchase_token = std::move(token);
        productId = std::move(product_id);
    }

    static constexpr const char* ACTION_WORD = "bank_payment";

    // A number here, while PaymentRequest sends a string under the same key "pos".
    int32_t pos = 0;
    std::string orderId;
    std::string purchase_token;
    std::string productId;

    static const engine::json::Fields<PaymentHuaweiRequest>& JsonFields() {
        static const engine::json::Fields<PaymentHuaweiRequest> fields = [] {
            engine::json::Fields<PaymentHuaweiRequest> f;
            AddFields(f);
            f.Field("pos", &PaymentHuaweiRequest::pos);
            // The keys mix two spellings, "orderId" and "productId" beside "purchase_token"; they
            // are the names on the wire, so do not bring them into one style.
            f.Field("orderId", &PaymentHuaweiRequest::orderId);
            f.Field("purchase_token", &PaymentHuaweiRequest::purchase_token);
            f.Field("productId", &PaymentHuaweiRequest::productId);
            return f;
        }();
        return fields;
    }
};

// Sends a purchase of the alternative store for the server to check and credit.
class PaymentHuaweiOperation : public BaseApiOperation<PaymentHuaweiRequest, BaseApiResponse> {
public:
    using Request = PaymentHuaweiRequest;
    static constexpr const char* ACTION = "bank_payment";

    PaymentHuaweiOperation(int32_t position, std::string order_id, std::string token, std::string product_id) {
        auto request = std::make_shared<PaymentHuaweiRequest>(position, std::move(order_id), std::move(token),
                                                              std::move(product_id));
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "PaymentHuaweiOperation"; }
};

} // namespace network
