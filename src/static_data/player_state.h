#pragma once

#include "engine/reactive_property.h"

#include <cstdint>
#include <string>

namespace static_data {

class Item;

// What the records need of the player's state (the player subsystem implements it and the root object hands it to
// StaticData::SetPlayerState). Without one, amounts and formula arguments are 0 and checks of having enough pass
// only for counts of 0 or less.
class PlayerState {
public:
    virtual ~PlayerState() = default;

    // The player's stored amount of the item, without items still being dropped.
    virtual std::int64_t ItemAmount(const Item& item) const = 0;
    // Whether the player holds count of the item; when open_purchase is set and they do not, the shop or the
    // energy purchase opens.
    virtual bool HasEnough(const Item& item, std::int64_t count, bool open_purchase) = 0;
    // The observable amount, null when the player has no store for it.
    virtual const engine::ReadOnlyReactiveProperty<std::int64_t>* ObserveItem(const Item& item) = 0;
    // The server-synchronised time in seconds.
    virtual std::int64_t ServerNowSeconds() const = 0;
    // The value of a count formula's argument other than "tier", "n_tier" and "n" (for example "item__scroll"),
    // 0 for a name the player state cannot interpret.
    virtual std::int64_t FormulaArgumentValue(const std::string& name) = 0;
};

} // namespace static_data
