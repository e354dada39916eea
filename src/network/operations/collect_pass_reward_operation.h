/*
 * Builds the "hunt_pass_reward" call from a level and a track, so one level has two separate
 * rewards to ask for. For example, (5, true) sends level 5 with paid true, and (5, false) asks for
 * the free reward of that same level.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "hunt_pass_reward".
class CollectPassRewardRequest : public ApiRequest<CollectPassRewardRequest> {
public:
    // The parameters need names other than the members': in the body, a parameter called level
    // would hide the member and be assigned to itself.
    CollectPassRewardRequest(int32_t pass_level, bool paid_track) : JsonRequest(ACTION_WORD) {
        level = pass_level;
        paid = paid_track;
    }

    static constexpr const char* ACTION_WORD = "hunt_pass_reward";

    int32_t level = 0;
    bool paid = false;

    static const engine::json::Fields<CollectPassRewardRequest>& JsonFields() {
        static const engine::json::Fields<CollectPassRewardRequest> fields = [] {
            engine::json::Fields<CollectPassRewardRequest> f;
            // Puts the inherited fields in the table ahead of level and paid.
            AddFields(f);
            f.Field("level", &CollectPassRewardRequest::level);
            f.Field("paid", &CollectPassRewardRequest::paid);
            return f;
        }();
        return fields;
    }
};

// Collects the free or paid reward of a season-pass level.
class CollectPassRewardOperation : public BaseApiOperation<CollectPassRewardRequest, BaseApiResponse> {
public:
    using Request = CollectPassRewardRequest;
    // Spelled again in CollectPassRewardRequest::ACTION_WORD, which the request is built with;
    // keep both equal.
    static constexpr const char* ACTION = "hunt_pass_reward";

    CollectPassRewardOperation(int32_t pass_level, bool paid_track) {
        auto request = std::make_shared<CollectPassRewardRequest>(pass_level, paid_track);
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "CollectPassRewardOperation"; }
};

} // namespace network
