/*
 * Builds the "adshow" call. The operation's constructor packs its arguments into a shared
 * AdShowRequest and hands it to SetRequestObject; the operation adds no state of its own. The
 * request's JsonFields table ties members to JSON keys, and the answer type is the plain
 * BaseApiResponse.
 */
#pragma once

#include "network/base_api_operation.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace network {

// The request of "adshow".
class AdShowRequest : public ApiRequest<AdShowRequest> {
public:
    AdShowRequest(int32_t ad_point, int32_t ad_point_child, std::string partner_name,
                  std::optional<std::vector<static_data::ItemCount>> reward_items, bool need_info,
                  std::optional<engine::json::Json> advert_params)
        : JsonRequest(ACTION_WORD) {
        adPoint = ad_point;
        adPointChild = ad_point_child;
        partner = std::move(partner_name);
        reward = std::move(reward_items);
        needInfo = need_info;
        // AdvertParams is inherited, not declared in this class, so the table below has no entry
        // of its own for it.
        AdvertParams = std::move(advert_params);
    }

    static constexpr const char* ACTION_WORD = "adshow";

    int32_t adPoint = 0;
    int32_t adPointChild = 0;
    std::string partner;
    std::optional<std::vector<static_data::ItemCount>> reward;
    bool needInfo = false;

    static const engine::json::Fields<AdShowRequest>& JsonFields() {
        // The lambda runs once, on the first call; later calls return a reference to the same
        // table.
        static const engine::json::Fields<AdShowRequest> fields = [] {
            engine::json::Fields<AdShowRequest> f;
            // Brings in the inherited fields; without it the table would hold just the five keys
            // below.
            AddFields(f);
            f.Field("adPoint", &AdShowRequest::adPoint);
            f.Field("adPointChild", &AdShowRequest::adPointChild);
            f.Field("partner", &AdShowRequest::partner);
            f.Field("reward", &AdShowRequest::reward,
                    JsonRules::Dv<std::optional<std::vector<static_data::ItemCount>>>());
            f.Field("needInfo", &AdShowRequest::needInfo);
            return f;
        }();
        return fields;
    }
};

// Reports a native advert shown; sent in the batch.
class AdShowOperation : public BaseApiOperation<AdShowRequest, BaseApiResponse> {
public:
    using Request = AdShowRequest;
    // The request is built with AdShowRequest::ACTION_WORD, a separate literal, so the two must
    // change together.
    static constexpr const char* ACTION = "adshow";

    AdShowOperation(int32_t ad_point, int32_t ad_point_child, std::string partner_name,
                    std::optional<std::vector<static_data::ItemCount>> reward_items, bool need_info,
                    std::optional<engine::json::Json> advert_params) {
        // The string, list and JSON are moved on, so the parameters must not be read after this.
        auto request = std::make_shared<AdShowRequest>(ad_point, ad_point_child, std::move(partner_name),
                                                       std::move(reward_items), need_info, std::move(advert_params));
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "AdShowOperation"; }
};

} // namespace network
