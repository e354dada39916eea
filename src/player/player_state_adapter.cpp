/*
 * Forwards the static data layer's questions about the player to the context and its services. The
 * current user is looked up on each call and not cached, so one adapter keeps working when the
 * player record is replaced.
 */
#include "player/player_state_adapter.h"

#include "player/game_checks.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_formula.h"
#include "player/user_items.h"

namespace player {

std::int64_t PlayerStateAdapter::ItemAmount(const static_data::Item& item) const {
    const UserData* user = m_context.CurrentUser();
    const UserItems* items = user != nullptr ? user->Items() : nullptr;
    return items != nullptr ? items->Get(&item) : 0;
}

// Passes false for `real`. With open_purchase set, a failed check can close the open screens and
// open a purchase window, so this is not a pure query.
bool PlayerStateAdapter::HasEnough(const static_data::Item& item, std::int64_t count, bool open_purchase) {
    return m_context.Checks().EnoughItems(&item, count, open_purchase, false);
}

// The property belongs to the current player's items, so a caller has to ask again after the
// current user changes, and must handle null when there is none.
const engine::ReadOnlyReactiveProperty<std::int64_t>* PlayerStateAdapter::ObserveItem(const static_data::Item& item) {
    UserData* user = m_context.CurrentUser();
    UserItems* items = user != nullptr ? user->Items() : nullptr;
    return items != nullptr ? items->GetReactiveProperty(&item) : nullptr;
}

std::int64_t PlayerStateAdapter::ServerNowSeconds() const {
    return m_context.Now();
}

std::int64_t PlayerStateAdapter::FormulaArgumentValue(const std::string& name) {
    return m_context.Formula().GetFormulaArgumentValue(name);
}

} // namespace player
