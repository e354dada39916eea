/*
 * Builds the purchase request for one shop pack. The operation's constructor creates the request,
 * lets the advert options update it and hands it to the base, so the operation is complete once
 * constructed. JsonFields ties the pack number to its JSON key.
 */
#pragma once

#include "network/ad_options.h"
#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "item_buy".
class ItemBuyRequest : public ApiRequest<ItemBuyRequest> {
public:
    explicit ItemBuyRequest(int32_t shop_pack_id) : JsonRequest(ACTION_WORD) { pack_id = shop_pack_id; }

    static constexpr const char* ACTION_WORD = "item_buy";

    int32_t pack_id = 0;

    static const engine::json::Fields<ItemBuyRequest>& JsonFields() {
        static const engine::json::Fields<ItemBuyRequest> fields = [] {
            engine::json::Fields<ItemBuyRequest> f;
            AddFields(f);
            f.Field("pack_id", &ItemBuyRequest::pack_id);
            return f;
        }();
        return fields;
    }
};

// Buys a shop pack with game items or an advert.
class ItemBuyOperation : public BaseApiOperation<ItemBuyRequest, BaseApiResponse> {
public:
    using Request = ItemBuyRequest;
    // Holds the same text as ACTION_WORD, which is the one the request passes to its base; change
    // the two together.
    static constexpr const char* ACTION = "item_buy";

    ItemBuyOperation(int32_t shop_pack_id, std::optional<AdOptions> ad_options = std::nullopt) {
        auto request = std::make_shared<ItemBuyRequest>(shop_pack_id);
        // Must come before the move below, after which request is not to be used; it is called
        // even when no advert options were given.
        request->UpdateByAdOptions(ad_options);
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "ItemBuyOperation"; }
};

} // namespace network
