#pragma once

#include "engine/json_fields.h"
#include "network/server_ad_partner.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace network {

// One advert point, keyed by its id in "adverts". Every key is left out when default.
struct ServerAd {
    static constexpr const char* REWARD = "reward";
    static constexpr const char* REWARDED_INTERSTITIAL = "rewarded_interstitial";
    static constexpr const char* INTERSTITIAL = "interstitial";
    static constexpr const char* OFFERWALL = "offerwall";
    static constexpr const char* BANNER = "banner";
    static constexpr const char* APP_OPEN = "app_open";
    static constexpr const char* NATIVE_BANNER = "nbanner";

    // When the point becomes available.
    std::optional<int32_t> Time;
    std::optional<int32_t> Count;
    // When present it replaces the point's partner list.
    std::optional<std::vector<ServerAdPartner>> Partners;
    std::optional<std::string> AdvertType;

    static const engine::json::Fields<ServerAd>& JsonFields();
};

} // namespace network
