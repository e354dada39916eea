/*
 * Builds a "check_payment" call from a signature, a receipt, a transaction and a product text. The
 * operation's constructor moves them into a shared CheckPaymentRequest and hands that to
 * SetRequestObject. It shares its action word and its CheckPaymentResponse answer with
 * CheckPaymentHuaweiOperation, but sends different keys.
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
class CheckPaymentRequest : public ApiRequest<CheckPaymentRequest> {
public:
    // Four strings in a row make a swap easy to miss: signature goes to sign, receipt to data,
    // transaction to transaction_id and product to product_info.
    CheckPaymentRequest(int32_t position, std::string signature, std::string receipt, std::string transaction,
                        std::string product)
        : JsonRequest(ACTION_WORD) {
        pos = position;
        sign = std::move(signature);
        data = std::move(receipt);
        transaction_id = std::move(transaction);
        product_info = std::move(product);
    }

    static constexpr const char* ACTION_WORD = "check_payment";

    int32_t pos = 0;
    std::string sign;
    std::string data;
    std::string transaction_id;
    std::string product_info;

    static const engine::json::Fields<CheckPaymentRequest>& JsonFields() {
        static const engine::json::Fields<CheckPaymentRequest> fields = [] {
            engine::json::Fields<CheckPaymentRequest> f;
            // Adds the inherited fields, which this class does not list itself.
            AddFields(f);
            f.Field("pos", &CheckPaymentRequest::pos);
            f.Field("sign", &CheckPaymentRequest::sign);
            f.Field("data", &CheckPaymentRequest::data);
            f.Field("transaction_id", &CheckPaymentRequest::transaction_id);
            // A new member needs its own line here, or it never becomes part of the JSON.
            f.Field("product_info", &CheckPaymentRequest::product_info);
            return f;
        }();
        return fields;
    }
};

// Asks whether a store purchase was already credited; no part of the game sends it.
class CheckPaymentOperation : public BaseApiOperation<CheckPaymentRequest, CheckPaymentResponse> {
public:
    using Request = CheckPaymentRequest;
    using Response = CheckPaymentResponse;
    static constexpr const char* ACTION = "check_payment";

    CheckPaymentOperation(int32_t position, std::string signature, std::string receipt, std::string transaction,
                          std::string product) {
        // Repeats the parameter order of CheckPaymentRequest's constructor; both lists must stay
        // in step, as the compiler cannot tell the strings apart.
        auto request = std::make_shared<CheckPaymentRequest>(position, std::move(signature), std::move(receipt),
                                                             std::move(transaction), std::move(product));
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "CheckPaymentOperation"; }
};

} // namespace network
