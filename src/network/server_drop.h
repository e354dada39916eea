#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count.h"

#include <optional>
#include <string>
#include <vector>

namespace network {

// One granted reward. Null members are left out when written.
struct ServerDrop {
    std::optional<std::string> Action;
    std::optional<std::vector<static_data::ItemCount>> Items;
    // Not to be shown to the player.
    bool IsHidden = false;
    // The items still have to be added to the player's counts.
    bool NeedAddToUserItems = false;

    static const engine::json::Fields<ServerDrop>& JsonFields();
};

} // namespace network
