#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// A price or reward as the balance file writes it: an item id and a count. The static data builds its own item
// count from it, which also resolves the item; this layer below the static data only carries the values.
struct ItemCountData {
    std::int32_t ItemId = 0;
    std::int64_t Count = 0;
    std::optional<std::string> ReplaceIconPath;

    bool operator==(const ItemCountData&) const = default;
    static const engine::json::Fields<ItemCountData>& JsonFields();
};

} // namespace core
