/*
 * Turns attribution and product-analytics calls into lines of text appended to a call log, so a
 * test can check their order and content by comparing strings. The developer key stays out of that
 * log and is kept in its own field. The tracking-authorization fake keeps no log: it counts the
 * questions and copies its scripted answer into its current state.
 */
#include "engine/sdk/fake_analytics_sdk.h"

#include <sstream>
#include <stdexcept>

namespace engine::sdk {

const char* TrackingAuthorizationStatusName(TrackingAuthorizationStatus status) {
    switch (status) {
    case TrackingAuthorizationStatus::NOT_DETERMINED:
        return "NOT_DETERMINED";
    case TrackingAuthorizationStatus::RESTRICTED:
        return "RESTRICTED";
    case TrackingAuthorizationStatus::DENIED:
        return "DENIED";
    case TrackingAuthorizationStatus::AUTHORIZED:
        return "AUTHORIZED";
    }
    // Reached by a value that matches no case above, which then reads as undecided.
    return "NOT_DETERMINED";
}

namespace {

// std::map iterates in key order, so the text does not depend on insertion order: b=2 added before
// a=1 still gives "a=1,b=2". An empty map gives an empty string.
std::string JoinMap(const std::map<std::string, std::string>& values) {
    std::string out;
    for (const auto& [key, value] : values) {
        out += (out.empty() ? "" : ",") + key + "=" + value;
    }
    return out;
}

} // namespace

void FakeAttributionSdk::SetIsDebug(bool on) {
    m_calls.push_back(on ? "debug on" : "debug off");
}

void FakeAttributionSdk::InitSdk(const std::string& dev_key, const std::string& app_id,
                                 IAttributionCallbacks& callbacks) {
    m_dev_key = dev_key;
    // Only the address is kept, so the object must outlive every use made through Callbacks().
    m_callbacks = &callbacks;
    m_calls.push_back("init " + app_id);
}

void FakeAttributionSdk::StartSdk() {
    // From here on GetAppsFlyerId returns device_id instead of an empty string.
    m_started = true;
    m_calls.push_back("start");
}

void FakeAttributionSdk::StartAdRevenue() {
    m_calls.push_back("ad revenue start");
}

void FakeAttributionSdk::SetCustomerUserId(const std::string& uid) {
    // Logged before the throw, so the attempt shows up even when the call fails.
    m_calls.push_back("uid " + uid);
    if (!user_id_error.empty()) {
        throw std::runtime_error(user_id_error);
    }
}

void FakeAttributionSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    m_calls.push_back("event " + name + " " + JoinMap(values));
}

void FakeAttributionSdk::LogAdRevenue(const std::string& monetization_network, const std::string& mediation_network,
                                      double revenue, const std::string& currency,
                                      const std::map<std::string, std::string>& additional) {
    std::ostringstream out;
    // A stream prints a double with six significant digits by default, so 0.0123456789 is logged
    // as 0.0123457.
    out << "revenue " << monetization_network << ' ' << mediation_network << ' ' << revenue << ' ' << currency << ' '
        << JoinMap(additional);
    m_calls.push_back(out.str());
}

void FakeProductAnalyticsSdk::SetAnalyticsCollectionEnabled(bool on) {
    m_calls.push_back(on ? "collection on" : "collection off");
}

void FakeProductAnalyticsSdk::SetSessionTimeoutMinutes(int minutes) {
    m_calls.push_back("session " + std::to_string(minutes));
}

void FakeProductAnalyticsSdk::SetUserId(const std::string& uid) {
    m_calls.push_back("user " + uid);
    if (!user_id_error.empty()) {
        throw std::runtime_error(user_id_error);
    }
}

void FakeProductAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::ostringstream out;
    out << "event " << name << ' ';
    bool first = true;
    for (const AnalyticsParameter& parameter : parameters) {
        out << (first ? "" : ",") << parameter.name << '=';
        // The generic lambda streams whichever alternative the variant holds, so each alternative
        // type needs an operator<<.
        std::visit([&out](const auto& value) { out << value; }, parameter.value);
        first = false;
    }
    m_calls.push_back(out.str());
    // Kept typed as well, because the text no longer tells which alternative a value held.
    m_events.push_back(parameters);
}

void FakeProductAnalyticsSdk::ResetAnalyticsData() {
    m_calls.push_back("reset");
}

void FakeTrackingAuthorization::RequestAuthorization(std::function<void(TrackingAuthorizationStatus)> done) {
    ++asked;
    // The state changes before done runs, so a callback that reads Status() or
    // IdentifierForAdvertising() already sees the result. An answer other than AUTHORIZED leaves
    // the identifier as it was.
    status = answer;
    if (answer == TrackingAuthorizationStatus::AUTHORIZED) {
        identifier = identifier_after_answer;
    }
    done(answer);
}

} // namespace engine::sdk
