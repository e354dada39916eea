/*
 * Builds a request that carries no values of its own: the action word says what is wanted, and the
 * advert options are applied to the inherited part. The operation's constructor does both steps
 * and hands the request to the base.
 */
#pragma once

#include "network/ad_options.h"
#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "level_reward_double".
class LevelDoubleRewardRequest : public ApiRequest<LevelDoubleRewardRequest> {
public:
    LevelDoubleRewardRequest() : JsonRequest(ACTION_WORD) {}

    static constexpr const char* ACTION_WORD = "level_reward_double";

    static const engine::json::Fields<LevelDoubleRewardRequest>& JsonFields() {
        static const engine::json::Fields<LevelDoubleRewardRequest> fields = [] {
            engine::json::Fields<LevelDoubleRewardRequest> f;
            AddFields(f);
            // No key is added after AddFields, so the list holds just the inherited fields; a new
            // member of this request would need its own Field call here.
            return f;
        }();
        return fields;
    }
};

// Doubles the last battle reward after an advert.
class LevelDoubleRewardOperation : public BaseApiOperation<LevelDoubleRewardRequest, BaseApiResponse> {
public:
    using Request = LevelDoubleRewardRequest;
    static constexpr const char* ACTION = "level_reward_double";

    explicit LevelDoubleRewardOperation(std::optional<AdOptions> ad_options = std::nullopt) {
        auto request = std::make_shared<LevelDoubleRewardRequest>();
        // Applied while request still owns the object, since the next line gives it away.
        request->UpdateByAdOptions(ad_options);
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "LevelDoubleRewardOperation"; }
};

} // namespace network
