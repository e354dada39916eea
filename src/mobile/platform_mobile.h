#pragma once

#include "engine/component.h"
#include "engine/sdk/application.h"
#include "mobile/analytics/mobile_analytics.h"
#include "mobile/notifications/mobile_notifications.h"
#include "mobile/share/mobile_share.h"
#include "mobile/mobile_platform.h"

#include <memory>
#include <optional>
#include <string>

namespace mobile {

// Where the phone store's pages are (build settings).
struct StoreLinks {
    // The store's own link scheme for an app's page; the package id follows.
    std::string details_scheme = "market://details?id=";
    // The store's web host for the secure link of an app's page.
    std::string web_host = "play.google.com";
};

// What the platform's services run on: without an attribution or product-analytics SDK that partner is skipped,
// without an advertising id source the id is empty, without a local-notification service nothing is planned.
struct PlatformServices {
    AnalyticsServices analytics;
    std::optional<AdvertisingIdSources> advertising_id;
    engine::sdk::ILocalNotifications* local_notifications = nullptr;
    // Without push messaging the notifications ask for no push token.
    engine::sdk::IPushMessaging* push_messaging = nullptr;
    NotificationServices notifications;
    // Without a share sheet sharing says it is not set up.
    engine::sdk::IShareSheet* share_sheet = nullptr;
    ShareServices share;
};

// The single holder of the phone-side services, a component on the root object that lives for the whole process:
// it makes them when it is added, starts them when the loading chain asks, and opens the store page. Services this
// build lacks stay null and are skipped. Main thread only.
class PlatformMobile : public engine::Component, public IMobilePlatform {
public:
    static constexpr const char* TAG = "[PlatformMobile] ";

    // The store is the one the build has (none: null); the application shell answers the links and permissions.
    PlatformMobile(engine::sdk::IApplication& application, std::unique_ptr<IStorePurchases> purchases,
                   StoreLinks links = {}, PlatformServices services = {});
    ~PlatformMobile() override;

    engine::Promise<std::string> GetAdvertisingId() override;
    void AnalyticsInit() override;
    // The first call starts notifications, sharing and the install referrer; every later one only resends the push
    // token.
    void Init() override;
    void GoToStore(const std::optional<std::string>& package_name) override;
    IStorePurchases* Purchases() override { return m_purchases.get(); }
    void ClearNotifications() override;
    bool HasPermission(const std::string& permission) override;
    void RequestPermission(const std::string& permission) override;
    engine::Promise<void> CheckAdvertProfile() override;

    // The secure web link of the store page.
    std::string ShareUrl(const std::optional<std::string>& package_name = std::nullopt) const;
    std::string GetPackageName() const { return m_application.Identifier(); }
    bool Inited() const { return m_inited; }
    MobileAnalytics& Analytics() { return *m_analytics; }
    // Null before the first Init or without a local-notification service.
    MobileNotifications* Notifications() { return m_notifications.get(); }
    // Lets the notifications go (their device and events end before the platform does).
    void FreeNotifications() { m_notifications.reset(); }
    MobileShare& Share() { return *m_share; }
    MobileAndroidInstallRef& InstallRef() { return *m_install_ref; }

private:
    engine::sdk::IApplication& m_application;
    std::unique_ptr<IStorePurchases> m_purchases;
    StoreLinks m_links;
    PlatformServices m_services;
    std::unique_ptr<MobileAnalytics> m_analytics;
    std::unique_ptr<MobileNotifications> m_notifications;
    std::unique_ptr<MobileShare> m_share;
    std::unique_ptr<MobileAndroidInstallRef> m_install_ref;
    bool m_inited = false;
};

} // namespace mobile
