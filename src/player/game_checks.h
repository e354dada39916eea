#pragma once

#include "static_data/item_count.h"

#include <cstdint>
#include <vector>

namespace static_data {
class Item;
}

namespace player {

class PlayerContext;

// Whether the current player owns enough of an item or a list of items; when not, it can send the player to the
// shop or the energy purchase. No state of its own.
class GameChecks {
public:
    explicit GameChecks(PlayerContext& context) : m_context(context) {}

    // False for no list; otherwise every entry in order, stopping at the first that fails (so at most one window
    // opens). `real` counts the amounts still flying in a reward animation.
    bool EnoughItems(const std::vector<static_data::ItemCount>* need_items, bool need_open_bank, bool real);
    bool EnoughItems(const static_data::Item* item, int64_t count, bool need_open_bank, bool real);
    // True for no entry or an entry without an item.
    bool EnoughItems(const static_data::ItemCount* need_item, bool need_open_bank, bool real);

    bool IsSocialAdvAvailable() const { return true; }
    bool NeedFb() const { return true; }

private:
    PlayerContext& m_context;
};

} // namespace player
