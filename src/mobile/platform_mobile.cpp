/*
 * Builds the phone-side services from the parts it is given and passes calls on to them.
 * Analytics, sharing and the install referrer exist from construction, while notifications are
 * made by the first Init and stay null without a device service. Analytics has its own start,
 * AnalyticsInit, which Init does not call.
 */
#include "mobile/platform_mobile.h"

#include "core/game_logger.h"
#include "mobile/social/mobile_social_connector.h"

#include <utility>

namespace mobile {

PlatformMobile::PlatformMobile(engine::sdk::IApplication& application, std::unique_ptr<IStorePurchases> purchases,
                               StoreLinks links, PlatformServices services)
    : m_application(application), m_purchases(std::move(purchases)), m_links(std::move(links)),
      m_services(std::move(services)), m_analytics(std::make_unique<MobileAnalytics>(m_services.analytics)),
      m_install_ref(std::make_unique<MobileAndroidInstallRef>(m_services.share)) {
    // The choice of sharing class is made once here; m_share is set in both cases, so Init and
    // Share() use it unchecked.
    if (m_services.share_sheet != nullptr) {
        m_share = std::make_unique<MobileAndroidShare>(m_services.share, *m_services.share_sheet);
    } else {
        m_share = std::make_unique<MobileShare>(m_services.share);
    }
}

PlatformMobile::~PlatformMobile() = default;

engine::Promise<std::string> PlatformMobile::GetAdvertisingId() {
    if (!m_services.advertising_id) {
        // Without a source the promise is already resolved with an empty id, so callers need no
        // separate failure path.
        return engine::Promise<std::string>::Resolved(std::string());
    }
    return MobileAnalytics::GetAdvertisingId(*m_services.advertising_id);
}

void PlatformMobile::AnalyticsInit() {
    core::GameLogger::debug("Analytics init");
    m_analytics->Init();
}

void PlatformMobile::Init() {
    // A repeated call starts nothing again. If the notifications were freed or never made, it does
    // nothing at all; it does not recreate them.
    if (m_inited) {
        if (m_notifications) {
            m_notifications->ResendFirebaseToken();
        }
        return;
    }
    if (m_services.local_notifications != nullptr) {
        m_notifications = std::make_unique<MobileNotifications>(*m_services.local_notifications, m_services.notifications,
                                                                m_services.push_messaging);
        m_notifications->Init();
    }
    m_share->AddListeners();
    m_install_ref->Init();
    core::GameLogger::debug("PlatformMobile inited");
    m_inited = true;
}

void PlatformMobile::GoToStore(const std::optional<std::string>& package_name) {
    // Without a package id the link leads to this application's own page.
    m_application.OpenUrl(m_links.details_scheme + package_name.value_or(GetPackageName()));
}

std::string PlatformMobile::ShareUrl(const std::optional<std::string>& package_name) const {
    return "https://" + m_links.web_host + "/store/apps/details?id=" + package_name.value_or(GetPackageName());
}

void PlatformMobile::ClearNotifications() {
    // Null until the first Init, so an earlier call has no effect.
    if (m_notifications) {
        m_notifications->ClearNotifications();
    }
}

bool PlatformMobile::HasPermission(const std::string& permission) {
    return m_application.HasUserAuthorizedPermission(permission);
}

void PlatformMobile::RequestPermission(const std::string& permission) {
    m_application.RequestUserPermission(permission);
}

engine::Promise<void> PlatformMobile::CheckAdvertProfile() {
    return MobileSocialConnector::CheckAdvertProfile();
}

} // namespace mobile
