#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count.h"

#include <optional>
#include <string>
#include <vector>

namespace network {

// The reward of one advert partner of an advert point. Every key is left out when default.
struct ServerAdReward {
    std::optional<std::vector<static_data::ItemCount>> Items;
    std::optional<std::string> TranslKey;
    std::optional<std::vector<std::string>> TranslArgs;

    static const engine::json::Fields<ServerAdReward>& JsonFields();
};

} // namespace network
