#pragma once

#include "static_data/item_count.h"

#include <optional>
#include <vector>

namespace static_data {

class ItemCountFormula;

// Operations over lists of item counts. Those that return the list they were given change it in place; the others
// build new lists.
namespace ItemCountExtension {

// Removes the entries whose item resolves to the unknown item.
std::vector<ItemCount>& RemoveUnknownItems(std::vector<ItemCount>& list);
std::vector<ItemCount>& RemoveReplaceIcons(std::vector<ItemCount>& list);
// What the player still lacks of each price entry.
std::vector<ItemCount> PlayerNeededAmount(const std::vector<ItemCount>& prices);
// Adds target's counts to origin's entries of the same item, appends the rest, drops entries at 0 or below.
std::vector<ItemCount>& MergeItemCounts(std::vector<ItemCount>& origin, const std::vector<ItemCount>& target);
std::vector<ItemCount> MergeItemCountsClone(const std::vector<ItemCount>& origin, const std::vector<ItemCount>& target);
// Copies of item id, count and icon.
std::vector<ItemCount> Clone(const std::vector<ItemCount>& list);
// One entry per resolved item in order of first appearance, with the summed count.
std::vector<ItemCount> GetUniqueItemCounts(const std::vector<ItemCount>& counts);
// Takes target's amounts out of origin (origin keeps the remainders) and returns what was taken.
std::vector<ItemCount> Extract(std::vector<ItemCount>& origin, const std::vector<ItemCount>& target);
std::vector<std::optional<ItemCount>> Multiply(const std::vector<std::optional<ItemCount>>& counts,
                                               std::int64_t factor);
std::vector<ItemCount> Multiply(const std::vector<ItemCount>& counts, std::int64_t factor);

} // namespace ItemCountExtension

} // namespace static_data
