/*
 * Carries a named event and optional JSON values to the server without disturbing the player. The
 * constructor packs both into a request, and the overrides below tell the sending code how to
 * treat a failure. The event name is also used to tell log entries apart in ToString.
 */
#pragma once

#include "engine/json.h"
#include "network/base_api_operation.h"

#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "fllogs": one server-side event.
class LogRequest : public ApiRequest<LogRequest> {
public:
    // Passes the action word as a literal; it must stay equal to LogOperation::ACTION.
    LogRequest(std::string event, std::optional<engine::json::Json> values)
        : JsonRequest("fllogs"), act(std::move(event)), data(std::move(values)) {}

    std::string act;
    // Left out while null.
    std::optional<engine::json::Json> data;

    static const engine::json::Fields<LogRequest>& JsonFields() {
        static const engine::json::Fields<LogRequest> fields = [] {
            engine::json::Fields<LogRequest> f;
            AddFields(f);
            f.Field("act", &LogRequest::act)
                .Field("data", &LogRequest::data, JsonRules::Dv<std::optional<engine::json::Json>>());
            return f;
        }();
        return fields;
    }
};

// A server-side event log; sent in the batch, never with a window or an internet check.
class LogOperation : public BaseApiOperation<LogRequest> {
public:
    using Request = LogRequest;
    static constexpr const char* ACTION = "fllogs";

    explicit LogOperation(std::string event, std::optional<engine::json::Json> values = std::nullopt) {
        SetRequestObject(std::make_shared<LogRequest>(std::move(event), std::move(values)));
    }
    const char* ClassName() const override { return "LogOperation"; }
    // Reads act through the request object, so it relies on the constructor having set one. An
    // event "start" adds " [start]" to the base text.
    std::string ToString() const override { return BaseApiOperation::ToString() + " [" + RequestObject()->act + "]"; }
    bool NeedCheckInternet() const override { return false; }
    bool NeedShowWindowError() const override { return false; }
    bool NeedSendRequestOnErrorClose() const override { return true; }
};

} // namespace network
