/*
 * Compares needed amounts with what the current player owns and, on request, leads the player to a
 * place to get more. The list and item overloads both end in the single-entry overload, which
 * holds the actual comparison and the window handling.
 */
#include "player/game_checks.h"

#include "player/player_context.h"
#include "player/player_windows.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item.h"
#include "static_data/static_data.h"

namespace player {

bool GameChecks::EnoughItems(const std::vector<static_data::ItemCount>* need_items, bool need_open_bank, bool real) {
    if (need_items == nullptr) {
        return false;
    }
    // An empty list passes. Each entry is compared with the full balance on its own.
    for (const auto& entry : *need_items) {
        if (!EnoughItems(&entry, need_open_bank, real)) {
            return false;
        }
    }
    return true;
}

bool GameChecks::EnoughItems(const static_data::Item* item, int64_t count, bool need_open_bank, bool real) {
    if (item == nullptr) {
        return true;
    }
    // The temporary entry lives only for this call, so the callee must not keep its address.
    const static_data::ItemCount need(item, count);
    return EnoughItems(&need, need_open_bank, real);
}

bool GameChecks::EnoughItems(const static_data::ItemCount* need_item, bool need_open_bank, bool real) {
    const static_data::Item* item = need_item != nullptr ? need_item->GetItem() : nullptr;
    if (item == nullptr) {
        return true;
    }
    const UserData* user = m_context.CurrentUser();
    const UserItems* items = user != nullptr ? user->Items() : nullptr;
    // A missing user or item store counts as 0 owned: a need of 0 still passes, a need of 1 fails.
    const int64_t have = items != nullptr ? items->GetCount(item, real) : 0;
    if (have >= need_item->Count) {
        return true;
    }
    if (!need_open_bank) {
        return false;
    }
    IPlayerWindows* windows = m_context.Windows();
    if (windows == nullptr) {
        return false;
    }
    windows->CloseAllScreens();
    const static_data::StaticData* data = m_context.Static();
    // The UnknownItem test keeps that item out of the energy branch even if Energy() returns the
    // same pointer. It then falls through to the shop, as does any item when static data is
    // absent.
    if (data != nullptr && item == data->Items().Energy() && item != data->Items().UnknownItem()) {
        windows->OpenBuyEnergy();
    } else if (user != nullptr && user->IsShopAvailable().Value()) {
        windows->SelectShopTab();
    }
    // Opening a window does not change the result; the caller has to check again after a purchase.
    return false;
}

} // namespace player
