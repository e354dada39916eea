#pragma once

#include "engine/json.h"
#include "engine/promise.h"
#include "engine/sdk/analytics_sdk.h"
#include "engine/sdk/mediation_sdk.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class NativeBridge;
class Prefs;
enum class Platform;
} // namespace engine

namespace player {
class ServerLogs;
class UserRegisterData;
} // namespace player

namespace mobile {

enum class AnalyticsPartnerType { AppsFlayer = 0, Facebook = 1, Firebase = 2 };
const char* AnalyticsPartnerTypeName(AnalyticsPartnerType type);

// What the analytics partners reach besides their SDKs; each missing one is skipped.
struct AnalyticsServices {
    engine::sdk::IAttributionSdk* attribution = nullptr;
    engine::sdk::IProductAnalyticsSdk* product = nullptr;
    // The preferences holding "af_event" and "fb_event".
    engine::Prefs* prefs = nullptr;
    // The event log to the server; null before the request service exists.
    std::function<player::ServerLogs*()> logs;
    // The current player's registration; null without a player.
    std::function<player::UserRegisterData*()> register_data;
    // The product-analytics service's start-up (resolved at once when it is ready).
    std::function<engine::Promise<void>()> firebase_init;
    // The attribution SDK's developer key and the app's store id.
    std::function<std::pair<std::string, std::string>()> attribution_settings;
};

class IAnalyticsPartner {
public:
    virtual ~IAnalyticsPartner() = default;
    virtual void Init() = 0;
    virtual void StarApp() = 0;
    virtual void HandleServerEvent(const engine::json::Json& token) = 0;
    virtual void EndApp() = 0;
};

class ISetUserId {
public:
    virtual ~ISetUserId() = default;
    virtual void SetUserId(const std::string& uid) = 0;
};

// A switched-off partner type: every operation does nothing.
class DisabledPartner : public IAnalyticsPartner {
public:
    void Init() override {}
    void StarApp() override {}
    void HandleServerEvent(const engine::json::Json&) override {}
    void EndApp() override {}
};

class AppsFlyerPartner;

// Receives the attribution SDK's callbacks and hands the conversion record to its partner.
class AppsFlyerCustomTrackerCallbacks : public engine::sdk::IAttributionCallbacks {
public:
    explicit AppsFlyerCustomTrackerCallbacks(AppsFlyerPartner& partner) : m_partner(partner) {}
    void OnConversionDataSuccess(const std::string& data) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& data) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;

private:
    AppsFlyerPartner& m_partner;
};

// The attribution partner: started once per process (a reload does not start the SDK again); events wait for its
// start. The developer key never reaches a log.
class AppsFlyerPartner : public IAnalyticsPartner, public ISetUserId {
public:
    static constexpr const char* TAG = "[AppsFlyerPartner] ";

    explicit AppsFlyerPartner(const AnalyticsServices& services);

    void Init() override;
    void StarApp() override;
    void HandleServerEvent(const engine::json::Json& token) override;
    void EndApp() override {}
    void SetUserId(const std::string& uid) override;

    void HandleEvent(const std::string& name, const std::map<std::string, std::string>& data);
    void LogAdRevenue(const std::string& monetization_network, const std::string& mediation_network,
                      double event_revenue, const std::string& revenue_currency,
                      const std::map<std::string, std::string>& additional_parameters);
    // The SDK's device id; empty before the start.
    std::string AppsFlyerId() const;
    bool WasInited() const { return m_was_inited; }
    AppsFlyerCustomTrackerCallbacks& Callbacks() { return *m_callbacks; }
    // The last conversion record the server log was sent (data and device id); null before one arrives.
    const engine::json::Json& ConversionData() const { return m_conversion_data; }

    // The callbacks' conversion record: logged to the server and kept for the registration request.
    void ConversionDataReceived(const std::string& data);

private:
    const AnalyticsServices& m_services;
    engine::Promise<void> m_init_promise;
    std::unique_ptr<AppsFlyerCustomTrackerCallbacks> m_callbacks;
    engine::json::Json m_conversion_data;
    bool m_was_inited = false;
};

// The product-analytics partner: waits for the service's start-up before it touches the SDK; a failed start-up
// leaves its user id, events and impressions unsent.
class FirebaseAnalyticsPartner : public IAnalyticsPartner, public ISetUserId {
public:
    static constexpr const char* TAG = "[FirebaseAnalytics] ";

    explicit FirebaseAnalyticsPartner(const AnalyticsServices& services) : m_services(services) {}

    void Init() override;
    void StarApp() override {}
    void HandleServerEvent(const engine::json::Json& token) override;
    void EndApp() override {}
    void SetUserId(const std::string& uid) override;

    void HandleEvent(const std::string& name, const std::map<std::string, std::string>& data);
    // "fb_ad_impression" to the server, then "ad_impression" to the SDK; nothing for a null record.
    void LogIronSourceImpressionData(const engine::sdk::MediationImpression* data);
    void ResetAnalyticsData();

private:
    // Runs the action once the service has started; never when its start fails.
    void AfterInit(std::function<void()> action);
    bool Ready() const;

    const AnalyticsServices& m_services;
    engine::Promise<void> m_init_promise;
    bool m_init_resolved = false;
    bool m_firebase_ready = false;
};

// Where the advertising id comes from.
struct AdvertisingIdSources {
    engine::Platform platform;
    engine::NativeBridge* native = nullptr;
    engine::Prefs* prefs = nullptr;
    engine::sdk::ITrackingAuthorization* tracking = nullptr;
};

// The game's analytics partners, created once per process by the platform shell and started in every loading pass.
// Main thread only.
class MobileAnalytics {
public:
    static constexpr const char* TAG = "[MobileAnalytics] ";
    // The Android engine player class and the advertising id client the id is read through.
    static constexpr const char* PLAYER_CLASS = "engine.player.PlayerActivity";
    static constexpr const char* ADVERTISING_ID_CLIENT = "com.google.android.gms.ads.identifier.AdvertisingIdClient";
    static constexpr const char* ADVERTISING_ID_INFO = "com.google.android.gms.ads.identifier.AdvertisingIdClient$Info";
    static const std::vector<std::pair<std::string, AnalyticsPartnerType>>& ServerPartnerCodes();

    // The services must outlive the object.
    explicit MobileAnalytics(const AnalyticsServices& services);

    void Init();
    void AddDisabledPartner(AnalyticsPartnerType type);
    // Events by partner code ("af_event", "fb_event", "facebook_event"), each an array of event records.
    void HandleServerEvents(const engine::json::Json& events);
    void SetUserId(const std::string& uid);

    template <class T> void SafePartnerAction(const std::function<void(T&)>& action) {
        for (auto& [type, partner] : m_partners) {
            if (T* typed = dynamic_cast<T*>(partner.get())) {
                action(*typed);
            }
        }
    }

    AppsFlyerPartner* AppsFlyer() const;
    FirebaseAnalyticsPartner* Firebase() const;
    IAnalyticsPartner* Partner(AnalyticsPartnerType type) const;

    // The phone's advertising id; empty when it cannot be read. On iOS after the tracking question, unless
    // "idfa_view" says it was answered already. The id itself never reaches a log.
    static engine::Promise<std::string> GetAdvertisingId(const AdvertisingIdSources& sources);
    static void OnAuthorizationRequestDone(engine::sdk::TrackingAuthorizationStatus status,
                                           const AdvertisingIdSources& sources);

private:
    const AnalyticsServices& m_services;
    // In insertion order.
    std::vector<std::pair<AnalyticsPartnerType, std::unique_ptr<IAnalyticsPartner>>> m_partners;
};

} // namespace mobile
