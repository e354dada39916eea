/*
 * Sends a bare action word and reads back an answer with one extra field. The request is the plain
 * BaseApiRequest, so only the response type is declared here.
 */
#pragma once

#include "network/base_api_operation.h"
#include "network/server_user.h"

#include <memory>
#include <optional>

namespace network {

// The answer of "level_start": the co-op partner's record.
class LevelStartResponse : public BaseApiResponse {
public:
    // Stays empty unless the answer supplies a record, so test it before use.
    std::optional<ServerUser> coop;

    static const engine::json::Fields<LevelStartResponse>& JsonFields() {
        static const engine::json::Fields<LevelStartResponse> fields = [] {
            engine::json::Fields<LevelStartResponse> f;
            AddFields(f);
            // The Dv rule takes the type's default, here an empty optional, as the field's default
            // value.
            f.Field("coop", &LevelStartResponse::coop, JsonRules::Dv<std::optional<ServerUser>>());
            return f;
        }();
        return fields;
    }
};

// Starts a battle.
class LevelStartOperation : public BaseApiOperation<BaseApiRequest, LevelStartResponse> {
public:
    using Response = LevelStartResponse;
    static constexpr const char* ACTION = "level_start";

    LevelStartOperation() { SetRequestObject(std::make_shared<BaseApiRequest>(ACTION)); }
    const char* ClassName() const override { return "LevelStartOperation"; }
};

} // namespace network
