/*
 * Gives text access to the optional messages and passes the server's time and session key on to
 * the context after parsing.
 */
#include "network/base_response.h"

#include "network/request_context.h"

namespace network {

namespace {
// Outlives every answer, so the getters can return a reference even when there is no text.
const std::string EMPTY;
}

const std::string& BaseResponse::ErrorText() const {
    return Error ? *Error : EMPTY;
}

const std::string& BaseResponse::WarningText() const {
    return Warning ? *Warning : EMPTY;
}

void BaseResponse::OnParsed(std::string_view, IRequestContext& context) {
    // Zero stands for a missing "tm" and must not reach the clock.
    if (TimeStamp != 0) {
        context.UpdateServerTime(TimeStamp);
    }
    if (Fstssk) {
        context.SetSessionKey(Fstssk);
    }
}

const engine::json::Fields<BaseResponse>& BaseResponse::JsonFields() {
    static const engine::json::Fields<BaseResponse> fields = [] {
        engine::json::Fields<BaseResponse> f;
        AddFields(f);
        return f;
    }();
    return fields;
}

} // namespace network
