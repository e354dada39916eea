/*
 * Combines, filters and scales lists of item counts. Merging and deduplicating match entries by
 * resolved item through SameItem, while Extract matches by raw id, so the two can differ for ids
 * missing from the items table. New entries take over the static data pointer of their source, so
 * they can still resolve their item. Merging and extracting finish with RemoveEmpty, which keeps
 * entries of 0 or less out of their results.
 */
#include "static_data/item_count_extension.h"

#include "static_data/item.h"
#include "static_data/items.h"
#include "static_data/static_data.h"

#include <algorithm>

namespace static_data::ItemCountExtension {

namespace {

// Two different ids that are both missing from the items table resolve to the same unknown item
// and so count as equal. When neither side resolves, the raw ids decide. A bound entry never
// equals an unbound one of the same id, since one item is null and the other is not.
bool SameItem(const ItemCount& a, const ItemCount& b) {
    const Item* item_a = a.GetItem();
    const Item* item_b = b.GetItem();
    if (item_a == nullptr && item_b == nullptr) {
        return a.ItemId == b.ItemId;
    }
    return item_a == item_b;
}

void RemoveEmpty(std::vector<ItemCount>& list) {
    std::erase_if(list, [](const ItemCount& entry) { return entry.Count <= 0; });
}

} // namespace

std::vector<ItemCount>& RemoveUnknownItems(std::vector<ItemCount>& list) {
    std::erase_if(list, [](const ItemCount& entry) {
        const Item* item = entry.GetItem();
        // Entries with id 0 or without static data resolve to null, not to the unknown item, and
        // stay in the list.
        return item != nullptr && entry.Static() != nullptr && item == entry.Static()->Items().UnknownItem();
    });
    return list;
}

std::vector<ItemCount>& RemoveReplaceIcons(std::vector<ItemCount>& list) {
    for (auto& entry : list) {
        entry.RemoveReplaceIcon();
    }
    return list;
}

std::vector<ItemCount> PlayerNeededAmount(const std::vector<ItemCount>& prices) {
    std::vector<ItemCount> result;
    for (const auto& price : prices) {
        const Item* item = price.GetItem();
        const std::int64_t amount = item != nullptr ? item->UserAmount() : 0;
        // A price of 100 with 30 held leaves 70; a covered price adds nothing. Each entry is
        // compared with the player's full amount, so the list should hold one entry per item.
        if (price.Count - amount > 0) {
            result.emplace_back(price.ItemId, price.Count - amount, std::nullopt, price.Static());
        }
    }
    return result;
}

std::vector<ItemCount>& MergeItemCounts(std::vector<ItemCount>& origin, const std::vector<ItemCount>& target) {
    // An empty target returns before the cleanup, so entries of 0 already in origin stay.
    if (target.empty()) {
        return origin;
    }
    // Matched entries are erased from this copy, so each target entry is counted once even if
    // origin lists the item twice; the first such entry gets it all. With 5 of A in origin and 3
    // of A, 2 of A and 4 of B in target, the result is 10 of A and 4 of B.
    std::vector<ItemCount> working = target;
    for (auto& entry : origin) {
        for (std::size_t i = 0; i < working.size();) {
            if (SameItem(entry, working[i])) {
                entry.Count += working[i].Count;
                // The next element moves into slot i, so the index must not advance here.
                working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    for (auto& rest : working) {
        origin.push_back(std::move(rest));
    }
    RemoveEmpty(origin);
    return origin;
}

std::vector<ItemCount> MergeItemCountsClone(const std::vector<ItemCount>& origin,
                                            const std::vector<ItemCount>& target) {
    // Clone drops the alternatives of origin's entries, while entries appended from target keep
    // theirs.
    std::vector<ItemCount> copy = Clone(origin);
    MergeItemCounts(copy, target);
    return copy;
}

std::vector<ItemCount> Clone(const std::vector<ItemCount>& list) {
    std::vector<ItemCount> result;
    result.reserve(list.size());
    for (const auto& entry : list) {
        result.push_back(ItemCount::CopyOf(entry));
    }
    return result;
}

std::vector<ItemCount> GetUniqueItemCounts(const std::vector<ItemCount>& counts) {
    std::vector<ItemCount> result;
    for (const auto& entry : counts) {
        auto it = std::find_if(result.begin(), result.end(), [&](const ItemCount& r) { return SameItem(r, entry); });
        if (it != result.end()) {
            it->Count += entry.Count;
        } else {
            const Item* item = entry.GetItem();
            // The first entry of an item fixes its place and static data. Icons are dropped, and
            // sums of 0 are kept.
            result.emplace_back(item != nullptr ? item->Id : entry.ItemId, entry.Count, std::nullopt, entry.Static());
        }
    }
    return result;
}

std::vector<ItemCount> Extract(std::vector<ItemCount>& origin, const std::vector<ItemCount>& target) {
    std::vector<ItemCount> result;
    if (target.empty()) {
        return result;
    }
    for (auto& entry : origin) {
        // The first target entry with this id is used, and its amount is not reduced between
        // origin entries. Both lists should therefore hold an id once.
        auto it =
            std::find_if(target.begin(), target.end(), [&](const ItemCount& t) { return t.ItemId == entry.ItemId; });
        if (it == target.end()) {
            continue;
        }
        ItemCount taken = it->Clone();
        // The held amount is saved before the subtraction, because a shortfall hands out just what
        // was there. Holding 10 with 4 asked gives 4 and leaves 6; holding 3 with 4 asked gives 3
        // and leaves 0, which RemoveEmpty then drops.
        const std::int64_t held = entry.Count;
        entry.Count -= it->Count;
        if (held < it->Count) {
            entry.Count = 0;
            taken.Count = held;
        }
        result.push_back(std::move(taken));
    }
    RemoveEmpty(origin);
    RemoveEmpty(result);
    return result;
}

std::vector<std::optional<ItemCount>> Multiply(const std::vector<std::optional<ItemCount>>& counts,
                                               std::int64_t factor) {
    std::vector<std::optional<ItemCount>> result;
    result.reserve(counts.size());
    for (const auto& entry : counts) {
        if (!entry) {
            // Empty slots stay empty, so positions in the result still line up with the input.
            result.emplace_back();
        } else {
            result.emplace_back(ItemCount(entry->ItemId, entry->Count * factor, std::nullopt, entry->Static()));
        }
    }
    return result;
}

std::vector<ItemCount> Multiply(const std::vector<ItemCount>& counts, std::int64_t factor) {
    std::vector<ItemCount> result;
    result.reserve(counts.size());
    for (const auto& entry : counts) {
        // The product must fit in 64 bits. Icons and alternatives are not carried over.
        result.emplace_back(entry.ItemId, entry.Count * factor, std::nullopt, entry.Static());
    }
    return result;
}

} // namespace static_data::ItemCountExtension
