#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace static_data {

class Item;
class StaticData;

// An item id with a 64-bit count: the unit of every price, reward, drop and stake. Counts read from the tables are
// bound to their static data; counts made at run time take it at construction or through Bind. Only the keys
// "id", "cnt", "icon" and "alt" are read and written, each left out while it holds its default.
// The resolved item is GetItem(), since the class Item shares the plain name.
class ItemCount {
public:
    std::int32_t ItemId = 0;
    std::int64_t Count = 0;
    std::optional<std::string> ReplaceIconPath;
    std::shared_ptr<ItemCount> AlternativeItemCount;

    ItemCount() = default;
    ItemCount(std::int32_t item_id, std::int64_t count, std::optional<std::string> replace_icon = std::nullopt,
              const StaticData* static_data = nullptr);
    // Takes the item's id (0 for no item) and its static data.
    ItemCount(const Item* item, std::int64_t count, std::optional<std::string> replace_icon = std::nullopt);
    ItemCount(const ItemCount&) = default;
    ItemCount& operator=(const ItemCount&) = default;
    ItemCount(ItemCount&&) noexcept = default;
    ItemCount& operator=(ItemCount&&) noexcept = default;
    virtual ~ItemCount() = default;

    // The copy constructor form of the item counts: item id, count and replace icon, not the alternative.
    static ItemCount CopyOf(const ItemCount& other);

    void Bind(const StaticData& static_data);
    const StaticData* Static() const { return m_static; }

    virtual std::string ToString() const;
    // Null for item id 0; an id missing from the items table resolves to the unknown item ("Money1" copy).
    virtual const Item* GetItem() const;

    bool EnoughInUser() const;
    double UserCount() const;
    bool PlayerHasEnough() const;
    bool PlayerHasEnoughJustCount() const;
    void AddCount(std::int64_t n) { Count += n; }
    bool Equals(const ItemCount& other) const { return ItemId == other.ItemId && Count == other.Count; }
    void RemoveReplaceIcon() { ReplaceIconPath.reset(); }
    // A plain count of the resolved item's id with the same count and icon.
    ItemCount Clone() const;
    // The alternative when the player already holds the item, else a plain count of it; without an alternative
    // a copy of this count.
    ItemCount CheckAlternatives() const;
    std::string GetCountAsText(bool hide_if_one = false) const;
    static std::string GetCountAsText(std::int64_t count, const Item* item, bool hide_if_one = false);

    static const engine::json::Fields<ItemCount>& JsonFields();

protected:
    const StaticData* m_static = nullptr;
    mutable const Item* m_item = nullptr;
};

// A count with a time ("tm", left out while 0).
class ItemCountTime : public ItemCount {
public:
    using ItemCount::ItemCount;
    std::int64_t Time = 0;

    static const engine::json::Fields<ItemCountTime>& JsonFields();
};

// A count with a float amount; not an ItemCount and never written.
class ItemCountFloat {
public:
    std::int32_t ItemId = 0;
    float Count = 0.0f;

    virtual ~ItemCountFloat() = default;
    virtual std::string ToString() const;
    const Item* GetItem(const StaticData& static_data) const;

    static const engine::json::Fields<ItemCountFloat>& JsonFields();
};

} // namespace static_data
