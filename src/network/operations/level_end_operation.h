/*
 * Wraps the statistics of a finished battle in a request. The JSON value is moved from the
 * operation's constructor through the request's constructor into one member, and JsonFields names
 * the key it travels under.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "level_end".
class LevelEndRequest : public ApiRequest<LevelEndRequest> {
public:
    explicit LevelEndRequest(engine::json::Json battle_stats) : JsonRequest(ACTION_WORD) {
        stats = std::move(battle_stats);
    }

    static constexpr const char* ACTION_WORD = "level_end";

    // Kept as handed in, with no check of its shape, so the caller decides the layout. For
    // example, {"kills":3} is written as "stats":{"kills":3}.
    engine::json::Json stats;

    static const engine::json::Fields<LevelEndRequest>& JsonFields() {
        static const engine::json::Fields<LevelEndRequest> fields = [] {
            // Filled as a local inside the lambda so that the finished list can be a const static,
            // built once on the first call.
            engine::json::Fields<LevelEndRequest> f;
            AddFields(f);
            f.Field("stats", &LevelEndRequest::stats);
            return f;
        }();
        return fields;
    }
};

// Ends a battle with its statistics; the rewards come as "drop".
class LevelEndOperation : public BaseApiOperation<LevelEndRequest, BaseApiResponse> {
public:
    using Request = LevelEndRequest;
    static constexpr const char* ACTION = "level_end";

    explicit LevelEndOperation(engine::json::Json battle_stats) {
        auto request = std::make_shared<LevelEndRequest>(std::move(battle_stats));
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "LevelEndOperation"; }
};

} // namespace network
