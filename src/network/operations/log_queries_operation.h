/*
 * Packs a list of JSON entries into one request. The vector is moved from the operation's
 * constructor into the request's member, and JsonFields writes it as a single array, so the
 * entries share one action instead of each needing a request.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace network {

// The request of "fllogs2".
class LogQueriesRequest : public ApiRequest<LogQueriesRequest> {
public:
    explicit LogQueriesRequest(std::vector<engine::json::Json> entries) : JsonRequest(ACTION_WORD) {
        // Takes over the caller's storage; entries keep their order, and an empty list is accepted
        // as it is.
        logs = std::move(entries);
    }

    static constexpr const char* ACTION_WORD = "fllogs2";

    std::vector<engine::json::Json> logs;

    static const engine::json::Fields<LogQueriesRequest>& JsonFields() {
        static const engine::json::Fields<LogQueriesRequest> fields = [] {
            engine::json::Fields<LogQueriesRequest> f;
            AddFields(f);
            f.Field("logs", &LogQueriesRequest::logs);
            return f;
        }();
        return fields;
    }
};

// Sends a list of logged queries; no part of the game sends it.
class LogQueriesOperation : public BaseApiOperation<LogQueriesRequest, BaseApiResponse> {
public:
    using Request = LogQueriesRequest;
    // Repeats the text of ACTION_WORD, the constant the request is really built with, so an edit
    // to one needs the same edit to the other.
    static constexpr const char* ACTION = "fllogs2";

    explicit LogQueriesOperation(std::vector<engine::json::Json> entries) {
        auto request = std::make_shared<LogQueriesRequest>(std::move(entries));
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "LogQueriesOperation"; }
};

} // namespace network
