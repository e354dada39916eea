#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count_formula.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace network {

// One shop pack of "bank_packs", keyed by its id, as the server composes it for the player. The player state wraps
// it with what it derives (UserBankPackItem). Every key is left out when default.
struct ServerBankPack {
    int32_t Id = 0;
    // A picture name under "img/bank/"; empty shows the main item's icon.
    std::string Icon;
    // Packs of one section with equal values share one slot of the shop screen.
    int32_t Unite = 0;
    // What the pack gives; the first entry is the main item.
    std::optional<std::vector<static_data::ItemCountFormula>> Items;
    std::optional<std::vector<static_data::ItemCountFormula>> BonusItems;
    // The price in game items; the first entry is the price.
    std::optional<std::vector<static_data::ItemCountFormula>> NeedItems;
    // The static bank product sold for real money; 0 or below for none.
    int32_t BankPosId = 0;
    // Above 0: listed on the shop screen.
    int32_t Bookmark = 0;
    int32_t Sale = 0;
    std::string SaleKey;
    // The ad point that pays for the pack; 0 for none.
    int32_t AdvertId = 0;
    // The view's background as an HTML colour; empty hides it.
    std::string Color;
    // Server seconds before which the pack is not available.
    int64_t RefreshTime = 0;
    // Purchases left; absent means unlimited.
    std::optional<int32_t> Limit;
    std::optional<int32_t> MaxLimit;
    int32_t Sort = 0;
    int32_t Group = 0;
    int32_t GroupSort = 0;

    static const engine::json::Fields<ServerBankPack>& JsonFields();
};

} // namespace network
