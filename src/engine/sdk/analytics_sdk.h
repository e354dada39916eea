#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

// What the attribution SDK calls back with (each with the SDK's text).
class IAttributionCallbacks {
public:
    virtual ~IAttributionCallbacks() = default;
    virtual void OnConversionDataSuccess(const std::string& data) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& data) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

// The attribution SDK: install attribution, in-app events and advert revenue. Main thread only; the callbacks
// object must outlive the SDK.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void SetIsDebug(bool on) = 0;
    virtual void InitSdk(const std::string& dev_key, const std::string& app_id, IAttributionCallbacks& callbacks) = 0;
    virtual void StartSdk() = 0;
    virtual void StartAdRevenue() = 0;
    // The SDK's device id; empty before it is started.
    virtual std::string GetAppsFlyerId() = 0;
    virtual void SetCustomerUserId(const std::string& uid) = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
    virtual void LogAdRevenue(const std::string& monetization_network, const std::string& mediation_network,
                              double revenue, const std::string& currency,
                              const std::map<std::string, std::string>& additional) = 0;
};

// One parameter of a product-analytics event: text or a number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// The product-analytics SDK. Main thread only.
class IProductAnalyticsSdk {
public:
    virtual ~IProductAnalyticsSdk() = default;
    virtual void SetAnalyticsCollectionEnabled(bool on) = 0;
    virtual void SetSessionTimeoutMinutes(int minutes) = 0;
    virtual void SetUserId(const std::string& uid) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void ResetAnalyticsData() = 0;
};

// The iOS tracking-authorisation service: its status, the identifier for advertising and the consent question.
enum class TrackingAuthorizationStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };
const char* TrackingAuthorizationStatusName(TrackingAuthorizationStatus status);

class ITrackingAuthorization {
public:
    virtual ~ITrackingAuthorization() = default;
    virtual TrackingAuthorizationStatus Status() = 0;
    // Empty while the system gives none.
    virtual std::string IdentifierForAdvertising() = 0;
    // Asks the system's question; done gets the answer.
    virtual void RequestAuthorization(std::function<void(TrackingAuthorizationStatus)> done) = 0;
};

} // namespace engine::sdk
