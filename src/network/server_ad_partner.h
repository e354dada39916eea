#pragma once

#include "engine/json_fields.h"
#include "network/server_ad_reward.h"

#include <cstdint>
#include <optional>
#include <string>

namespace network {

// One advert partner of an advert point. Every key is left out when default.
struct ServerAdPartner {
    int32_t PointId = 0;
    std::optional<std::string> Name;
    bool Available = false;
    std::optional<ServerAdReward> Reward;

    static const engine::json::Fields<ServerAdPartner>& JsonFields();
};

} // namespace network
