#pragma once

#include "mobile/mobile_platform.h"

#include <string>
#include <vector>

namespace game {

// Stands in for the store until it exists: starts at once, sells nothing, records its calls.
class LocalStorePurchases : public mobile::IStorePurchases {
public:
    void StartInitialize() override { m_calls.emplace_back("StartInitialize"); }
    void OnGameLoad() override { m_calls.emplace_back("OnGameLoad"); }
    void SubscribeOnPayment(PaymentHandler handler) override;

    // Completes a purchase of the items, as the store would.
    void RaisePayment(const std::vector<static_data::ItemCount>& items) const;
    std::size_t PaymentHandlerCount() const { return m_handlers.size(); }
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    std::vector<PaymentHandler> m_handlers;
    std::vector<std::string> m_calls;
};

} // namespace game
