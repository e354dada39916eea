#pragma once

#include "network/base_api_response.h"

namespace network {

// The answer of a payment check: whether the purchase was already credited.
class CheckPaymentResponse : public BaseApiResponse {
public:
    bool was_pay = false;

    static const engine::json::Fields<CheckPaymentResponse>& JsonFields() {
        static const engine::json::Fields<CheckPaymentResponse> fields = [] {
            engine::json::Fields<CheckPaymentResponse> f;
            AddFields(f);
            f.Field("was_pay", &CheckPaymentResponse::was_pay, JsonRules::Dv<bool>());
            return f;
        }();
        return fields;
    }
};

} // namespace network
