#pragma once

#include "engine/sdk/analytics_sdk.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::sdk {

// Records every call in order ("debug on", "init <app id>", "start", "ad revenue start", "uid <uid>",
// "event <name> k=v,...", "revenue <network> <mediation> <value> <currency>"); the developer key is kept apart so
// a test can check it arrived without it ever being printed. Hands out a fixed device id once started.
class FakeAttributionSdk : public IAttributionSdk {
public:
    void SetIsDebug(bool on) override;
    void InitSdk(const std::string& dev_key, const std::string& app_id, IAttributionCallbacks& callbacks) override;
    void StartSdk() override;
    void StartAdRevenue() override;
    std::string GetAppsFlyerId() override { return m_started ? device_id : std::string(); }
    void SetCustomerUserId(const std::string& uid) override;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    void LogAdRevenue(const std::string& monetization_network, const std::string& mediation_network, double revenue,
                      const std::string& currency, const std::map<std::string, std::string>& additional) override;

    // The callbacks the SDK was started with; null before.
    IAttributionCallbacks* Callbacks() const { return m_callbacks; }
    const std::vector<std::string>& Calls() const { return m_calls; }
    const std::string& DevKey() const { return m_dev_key; }

    std::string device_id = "1700000000000-1234567";
    // Thrown by SetCustomerUserId when not empty.
    std::string user_id_error;

private:
    std::vector<std::string> m_calls;
    std::string m_dev_key;
    IAttributionCallbacks* m_callbacks = nullptr;
    bool m_started = false;
};

// Records every call in order ("collection on", "session 30", "user <uid>", "event <name> k=v,...", "reset").
class FakeProductAnalyticsSdk : public IProductAnalyticsSdk {
public:
    void SetAnalyticsCollectionEnabled(bool on) override;
    void SetSessionTimeoutMinutes(int minutes) override;
    void SetUserId(const std::string& uid) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void ResetAnalyticsData() override;

    const std::vector<std::string>& Calls() const { return m_calls; }
    // The parameters of each logged event, in order.
    const std::vector<std::vector<AnalyticsParameter>>& Events() const { return m_events; }

    // Thrown by SetUserId when not empty.
    std::string user_id_error;

private:
    std::vector<std::string> m_calls;
    std::vector<std::vector<AnalyticsParameter>> m_events;
};

// Answers with the scripted status and identifier; the question is answered at once with `answer` unless the test
// holds it ("ask" is recorded either way).
class FakeTrackingAuthorization : public ITrackingAuthorization {
public:
    TrackingAuthorizationStatus Status() override { return status; }
    std::string IdentifierForAdvertising() override { return identifier; }
    void RequestAuthorization(std::function<void(TrackingAuthorizationStatus)> done) override;

    TrackingAuthorizationStatus status = TrackingAuthorizationStatus::NOT_DETERMINED;
    std::string identifier;
    TrackingAuthorizationStatus answer = TrackingAuthorizationStatus::AUTHORIZED;
    // The identifier the system gives once the question is answered.
    std::string identifier_after_answer = "6D92078A-8246-4BA4-AE5B-76104861E7DC";
    int asked = 0;
};

} // namespace engine::sdk
