/*
 * Packs a store purchase, its receipt and its signature into a request for the server. Values pass
 * from the operation's constructor to the request's constructor, which stores them under the names
 * used in the JSON. Those names differ from the parameter names, so follow a value through both
 * constructors before changing either.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "bank_payment".
class PaymentRequest : public ApiRequest<PaymentRequest> {
public:
    // Five of the six parameters are strings, so the compiler does not catch two that are swapped.
    PaymentRequest(std::string product_id, int32_t shop_pack_id, std::string signature, std::string receipt,
                   std::string transaction, std::string product)
        : JsonRequest(ACTION_WORD) {
        // The product id travels as "pos", and the separate product text below as "product_info".
        // A product id of "gold_5" with pack 7 gives "pos":"gold_5" and "pack_id":7.
        pos = std::move(product_id);
        pack_id = shop_pack_id;
        sign = std::move(signature);
        data = std::move(receipt);
        transaction_id = std::move(transaction);
        product_info = std::move(product);
    }

    static constexpr const char* ACTION_WORD = "bank_payment";

    std::string pos;
    int32_t pack_id = 0;
    std::string sign;
    // Holds the receipt text; it is a plain string, so a receipt that is itself JSON is written as
    // quoted text, not as a nested object.
    std::string data;
    std::string transaction_id;
    std::string product_info;

    static const engine::json::Fields<PaymentRequest>& JsonFields() {
        static const engine::json::Fields<PaymentRequest> fields = [] {
            engine::json::Fields<PaymentRequest> f;
            AddFields(f);
            f.Field("pos", &PaymentRequest::pos);
            f.Field("pack_id", &PaymentRequest::pack_id);
            f.Field("sign", &PaymentRequest::sign);
            f.Field("data", &PaymentRequest::data);
            f.Field("transaction_id", &PaymentRequest::transaction_id);
            f.Field("product_info", &PaymentRequest::product_info);
            return f;
        }();
        return fields;
    }
};

// Sends a store purchase for the server to check and credit.
class PaymentOperation : public BaseApiOperation<PaymentRequest, BaseApiResponse> {
public:
    using Request = PaymentRequest;
    // Shares its text with the action of PaymentHuaweiOperation, so the action word alone does not
    // tell the two requests apart.
    static constexpr const char* ACTION = "bank_payment";

    PaymentOperation(std::string product_id, int32_t shop_pack_id, std::string signature, std::string receipt,
                     std::string transaction, std::string product) {
        auto request = std::make_shared<PaymentRequest>(std::move(product_id), shop_pack_id, std::move(signature),
                                                        std::move(receipt), std::move(transaction), std::move(product));
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "PaymentOperation"; }
};

} // namespace network
