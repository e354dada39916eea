#pragma once

#include "game/defaults/local_store_purchases.h"
#include "mobile/mobile_platform.h"

#include <set>
#include <string>
#include <vector>

namespace game {

// Stands in for the phone platform until it exists: no advertising id, every permission missing and asked for,
// the local store, and a record of the calls.
class LocalMobilePlatform : public mobile::IMobilePlatform {
public:
    engine::Promise<std::string> GetAdvertisingId() override;
    void AnalyticsInit() override { m_calls.emplace_back("AnalyticsInit"); }
    void Init() override { m_calls.emplace_back("Init"); }
    void GoToStore(const std::optional<std::string>& package_name) override;
    mobile::IStorePurchases* Purchases() override { return &m_purchases; }
    void ClearNotifications() override { m_calls.emplace_back("ClearNotifications"); }
    bool HasPermission(const std::string& permission) override { return m_granted.count(permission) > 0; }
    void RequestPermission(const std::string& permission) override;
    engine::Promise<void> CheckAdvertProfile() override;

    LocalStorePurchases& Store() { return m_purchases; }
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    LocalStorePurchases m_purchases;
    std::set<std::string> m_granted;
    std::vector<std::string> m_calls;
};

} // namespace game
