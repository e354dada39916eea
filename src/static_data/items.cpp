/*
 * Builds the item collection, derives its unknown item from the Money1 record, and picks records
 * by type with a linear scan.
 */
#include "static_data/items.h"

#include <stdexcept>

namespace static_data {

Items::Items() : StaticCollectionCode("Items") {}

Items::Items(RecordTable<Item> table, const StaticData* static_data)
    : StaticCollectionCode("Items", std::move(table), static_data) {
    const Item* money1 = Get(Item::MONEY1, false);
    if (money1 == nullptr) {
        throw std::runtime_error("Table \"items\" has no item \"Money1\": the unknown item is made from it");
    }
    Item unknown;
    unknown.Id = money1->Id;
    unknown.ModelId = money1->ModelId;
    // Without static data the unknown item stays unbound.
    if (static_data != nullptr) {
        unknown.Bind(*static_data);
    }
    SetUnknownItem(std::move(unknown));
}

// Each call scans again; the pointers refer to the collection's own records, in the order of
// All(), and no match gives an empty vector.
std::vector<const Item*> Items::GetAllByType(std::string_view type) const {
    std::vector<const Item*> result;
    for (const auto& [id, item] : All()) {
        if (item.Type == type) {
            result.push_back(&item);
        }
    }
    return result;
}

} // namespace static_data
