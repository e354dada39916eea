/*
 * Builds a "check_payment" call from an order id, a purchase token and a product id. The
 * operation's constructor moves them into a shared CheckPaymentHuaweiRequest, whose field table
 * gives the JSON keys. The answer is a CheckPaymentResponse, whose was_pay starts as false, so an
 * answer that leaves it untouched reads as not credited.
 */
#pragma once

#include "network/base_api_operation.h"
#include "network/operations/check_payment_response.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "check_payment".
class CheckPaymentHuaweiRequest : public ApiRequest<CheckPaymentHuaweiRequest> {
public:
    // Three strings stand in a row, so swapped arguments still compile; the order is order id,
    // token, product id.
    CheckPaymentHuaweiRequest(int32_t position, std::string order_id, std::string token, std::string product_id)
        : JsonRequest(ACTION_WORD) {
        pos = position;
        orderId = std::move(order_id);
        purchase_token = std::move(token);
        productId = std::move(product_id);
    }

    static constexpr const char* ACTION_WORD = "check_payment";

    int32_t pos = 0;
    std::string orderId;
    std::string purchase_token;
    std::string productId;

    static const engine::json::Fields<CheckPaymentHuaweiRequest>& JsonFields() {
        static const engine::json::Fields<CheckPaymentHuaweiRequest> fields = [] {
            engine::json::Fields<CheckPaymentHuaweiRequest> f;
            // Inherited fields are added before the four own ones.
            AddFields(f);
            f.Field("pos", &CheckPaymentHuaweiRequest::pos);
            f.Field("orderId", &CheckPaymentHuaweiRequest::orderId);
            f.Field("purchase_token", &CheckPaymentHuaweiRequest::purchase_token);
            // Keys mix two styles, "productId" beside "purchase_token", and must be kept letter
            // for letter, since they are the names used in the JSON.
            f.Field("productId", &CheckPaymentHuaweiRequest::productId);
            return f;
        }();
        return fields;
    }
};

// Asks whether a purchase of the alternative store was already credited.
class CheckPaymentHuaweiOperation : public BaseApiOperation<CheckPaymentHuaweiRequest, CheckPaymentResponse> {
public:
    using Request = CheckPaymentHuaweiRequest;
    using Response = CheckPaymentResponse;
    // CheckPaymentOperation uses the same action word; the two requests differ in their keys, not
    // in their action.
    static constexpr const char* ACTION = "check_payment";

    CheckPaymentHuaweiOperation(int32_t position, std::string order_id, std::string token, std::string product_id) {
        auto request = std::make_shared<CheckPaymentHuaweiRequest>(position, std::move(order_id), std::move(token),
                                                                   std::move(product_id));
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "CheckPaymentHuaweiOperation"; }
};

} // namespace network
