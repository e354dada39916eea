#pragma once

#include "engine/json.h"

#include <cstdint>
#include <optional>

namespace network {

// What a completed advert hands to the request that pays for it. Only Adp_id, Stm and AdvertParams are sent.
struct AdOptions {
    int32_t Adp_id = 0;
    // The point id of the partner that showed the advert.
    int32_t PartnerAdp_id = 0;
    // Server time in seconds at which the advert view started.
    int32_t Stm = 0;
    int32_t Tp = 1;
    // The parameters the partner reported on completion (an object), or none.
    std::optional<engine::json::Json> AdvertParams;

    static AdOptions Of(int32_t advert_id, int32_t partner_point_id, std::optional<engine::json::Json> advert_params,
                        int32_t start_adv_time) {
        AdOptions options;
        options.Adp_id = advert_id;
        options.PartnerAdp_id = partner_point_id;
        options.Stm = start_adv_time;
        options.AdvertParams = std::move(advert_params);
        return options;
    }
};

} // namespace network
