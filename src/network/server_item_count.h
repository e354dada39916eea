#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// An amount of one item as the server writes it ("id", "cnt", "icon", "alt"). Each key is left out while default.
struct ServerItemCount {
    int32_t ItemId = 0;
    int64_t Count = 0;
    std::optional<std::string> ReplaceIconPath;
    // What is given instead when the player already holds the item.
    std::shared_ptr<const ServerItemCount> AlternativeItemCount;

    static const engine::json::Fields<ServerItemCount>& JsonFields();
};

} // namespace network
