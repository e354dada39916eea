/*
 * Keeps payment handlers in the order they subscribed and calls them one after another,
 * synchronously, with the same items.
 */
#include "game/defaults/local_store_purchases.h"

namespace game {

void LocalStorePurchases::SubscribeOnPayment(PaymentHandler handler) {
    m_calls.emplace_back("SubscribeOnPayment");
    m_handlers.push_back(std::move(handler));
}

void LocalStorePurchases::RaisePayment(const std::vector<static_data::ItemCount>& items) const {
    for (const PaymentHandler& handler : m_handlers) {
        handler(items);
    }
}

} // namespace game
