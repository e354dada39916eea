/*
 * Looks up and zeroes item counts without ever adding an id to the map.
 */
#include "network/server_items.h"

namespace network {

float ServerItems::GetCount(int32_t item_id) const {
    auto it = Counts.find(item_id);
    return it == Counts.end() ? 0.0f : static_cast<float>(it->second);
}

void ServerItems::Clear(int32_t item_id) {
    auto it = Counts.find(item_id);
    if (it != Counts.end()) {
        // The entry is kept at 0, not erased.
        it->second = 0;
    }
}

} // namespace network
