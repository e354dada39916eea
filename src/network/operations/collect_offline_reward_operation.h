/*
 * Builds the "offline_reward" call, whose one own key is an optional advert reward id. The
 * operation creates the request, lets UpdateByAdOptions apply the advert options to it, and then
 * hands it over.
 */
#pragma once

#include "network/ad_options.h"
#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "offline_reward".
class CollectOfflineRewardRequest : public ApiRequest<CollectOfflineRewardRequest> {
public:
    // An empty optional is a valid argument and means that no advert reward is given.
    explicit CollectOfflineRewardRequest(std::optional<int32_t> advert_reward_id) : JsonRequest(ACTION_WORD) {
        advert_id = advert_reward_id;
    }

    static constexpr const char* ACTION_WORD = "offline_reward";

    std::optional<int32_t> advert_id;

    static const engine::json::Fields<CollectOfflineRewardRequest>& JsonFields() {
        static const engine::json::Fields<CollectOfflineRewardRequest> fields = [] {
            engine::json::Fields<CollectOfflineRewardRequest> f;
            AddFields(f);
            // Registered without an extra rule, unlike the optionals of DeleteProfileRequest,
            // which carry a Dv rule.
            f.Field("advert_id", &CollectOfflineRewardRequest::advert_id);
            return f;
        }();
        return fields;
    }
};

// Collects the offline earnings, doubled by an advert reward when one is given.
class CollectOfflineRewardOperation : public BaseApiOperation<CollectOfflineRewardRequest, BaseApiResponse> {
public:
    using Request = CollectOfflineRewardRequest;
    static constexpr const char* ACTION = "offline_reward";

    CollectOfflineRewardOperation(std::optional<int32_t> advert_reward_id,
                                  std::optional<AdOptions> ad_options = std::nullopt) {
        auto request = std::make_shared<CollectOfflineRewardRequest>(advert_reward_id);
        // Must come before SetRequestObject, because the pointer is moved there and may be empty
        // afterwards. The options are passed on even when they are nullopt, the default.
        request->UpdateByAdOptions(ad_options);
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "CollectOfflineRewardOperation"; }
};

} // namespace network
