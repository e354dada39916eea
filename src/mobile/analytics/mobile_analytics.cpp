/*
 * Sends analytics events to partner services and obtains the device's advertising id.
 * MobileAnalytics owns the partners, starts them, and routes each server event list by its code to
 * the matching one. Partners hold events back until their own start has finished, so events can be
 * handed over early. The services they use are optional, and a missing one turns the step into a
 * no-op. The advertising id is a separate path that shares only the promise kept between the iOS
 * request and its answer.
 */
#include "mobile/analytics/mobile_analytics.h"

#include "core/game_logger.h"
#include "engine/device_info.h"
#include "engine/native_bridge.h"
#include "engine/prefs.h"
#include "foundation/utils_timing.h"
#include "player/server_logs.h"
#include "player/user_register_data.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

namespace mobile {

namespace {

// Preference key set once the tracking question has been answered; its presence alone stops the
// question from being asked again.
constexpr const char* IDFA_VIEW = "idfa_view";
// This key and the next serve twice: as the code of a server event list and as the preference that
// switches the partner on or off. Changing one affects both uses.
constexpr const char* ATTRIBUTION_EVENTS = "af_event";
constexpr const char* PRODUCT_EVENTS = "fb_event";

void AnalyticsInitEvent(const AnalyticsServices& services, const std::string& action) {
    if (player::ServerLogs* logs = services.logs ? services.logs() : nullptr) {
        logs->AnalyticsInitEvent(action);
    }
}

// Reads an event list: an array of {"ev_name": text, "ev_data": {text: text} or null or missing}. Throws on
// anything else.
std::vector<std::pair<std::string, std::map<std::string, std::string>>> ReadEvents(const engine::json::Json& token) {
    if (!token.is_array()) {
        throw std::runtime_error("the events are not an array");
    }
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
    for (const engine::json::Json& record : token) {
        if (!record.is_object() || !record.contains("ev_name") || !record["ev_name"].is_string()) {
            throw std::runtime_error("an event without \"ev_name\"");
        }
        std::map<std::string, std::string> data;
        // A missing or null "ev_data" leaves the map empty, and the event is still kept.
        if (auto found = record.find("ev_data"); found != record.end() && !found->is_null()) {
            if (!found->is_object()) {
                throw std::runtime_error("\"ev_data\" is not an object");
            }
            for (const auto& [key, value] : found->items()) {
                if (!value.is_string()) {
                    throw std::runtime_error("\"ev_data\"." + key + " is not text");
                }
                data[key] = value.get<std::string>();
            }
        }
        events.emplace_back(record["ev_name"].get<std::string>(), std::move(data));
    }
    // The list is returned only when every record has passed. One bad record throws before the
    // caller has sent anything, so a list is sent whole or not at all.
    return events;
}

// The parameters follow the map's order, which is sorted by key and not the order in the server's
// JSON.
std::vector<engine::sdk::AnalyticsParameter> TextParameters(const std::map<std::string, std::string>& data) {
    std::vector<engine::sdk::AnalyticsParameter> parameters;
    parameters.reserve(data.size());
    for (const auto& [key, value] : data) {
        parameters.push_back({key, value});
    }
    return parameters;
}

} // namespace

const char* AnalyticsPartnerTypeName(AnalyticsPartnerType type) {
    switch (type) {
    case AnalyticsPartnerType::AppsFlayer:
        return "AppsFlayer";
    case AnalyticsPartnerType::Facebook:
        return "Facebook";
    case AnalyticsPartnerType::Firebase:
        return "Firebase";
    }
    // Reached only by a value outside the enumerators, which gets the first partner's name so that
    // the result is never null.
    return "AppsFlayer";
}

// --- attribution ---

void AppsFlyerCustomTrackerCallbacks::OnConversionDataSuccess(const std::string& data) {
    core::GameLogger::debug(std::string(AppsFlyerPartner::TAG) + "onConversionDataSuccess " + data);
    // The one callback of the four that acts on its data; the others only write to the log.
    m_partner.ConversionDataReceived(data);
}

void AppsFlyerCustomTrackerCallbacks::OnConversionDataFail(const std::string& error) {
    core::GameLogger::debug(std::string(AppsFlyerPartner::TAG) + "onConversionDataFail " + error);
}

void AppsFlyerCustomTrackerCallbacks::OnAppOpenAttribution(const std::string& data) {
    core::GameLogger::debug(std::string(AppsFlyerPartner::TAG) + "onAppOpenAttribution " + data);
}

void AppsFlyerCustomTrackerCallbacks::OnAppOpenAttributionFailure(const std::string& error) {
    core::GameLogger::debug(std::string(AppsFlyerPartner::TAG) + "onAppOpenAttributionFailure " + error);
}

// The callbacks refer back to this partner and are owned by it, so the SDK must not call them
// after the partner is destroyed.
AppsFlyerPartner::AppsFlyerPartner(const AnalyticsServices& services)
    : m_services(services), m_callbacks(std::make_unique<AppsFlyerCustomTrackerCallbacks>(*this)) {}

// Runs once. Without an attribution service the partner still counts as started and its promise
// resolves, so waiting events are released and then dropped at their own null checks.
void AppsFlyerPartner::Init() {
    if (m_was_inited) {
        return;
    }
    AnalyticsInitEvent(m_services, std::string(TAG) + player::ServerLogs::ANALYTICS_START_INIT_ACTION);
    core::GameLogger::debug(std::string(TAG) + "Start initializing");
    // With no settings function, both the key and the app id are empty strings.
    const auto [dev_key, app_id] =
        m_services.attribution_settings ? m_services.attribution_settings() : std::pair<std::string, std::string>();
    core::GameLogger::debug(std::string(TAG) + "AppId = " + app_id);
    if (m_services.attribution != nullptr) {
        // Debug mode is set before the SDK is initialised, and the callbacks are handed over
        // before it starts, so they are in place for its first conversion data.
        m_services.attribution->SetIsDebug(true);
        m_services.attribution->InitSdk(dev_key, app_id, *m_callbacks);
        m_services.attribution->StartSdk();
        m_services.attribution->StartAdRevenue();
    }
    // The flag is set before the promise resolves, so a waiting callback that calls Init again
    // returns at the guard.
    m_was_inited = true;
    foundation::Utils::ResolveOnce(m_init_promise);
    AnalyticsInitEvent(m_services, std::string(TAG) + player::ServerLogs::ANALYTICS_END_INIT_ACTION);
}

// MobileAnalytics::Init calls this after every partner's Init, when the SDK can have an id. An
// empty id returns early and leaves the registration data as it was.
void AppsFlyerPartner::StarApp() {
    const std::string id = AppsFlyerId();
    if (id.empty()) {
        return;
    }
    core::GameLogger::debug(std::string(TAG) + "appsFlyerUid = " + id);
    if (player::UserRegisterData* data = m_services.register_data ? m_services.register_data() : nullptr) {
        data->SetAppsFlyerId(id);
    }
}

std::string AppsFlyerPartner::AppsFlyerId() const {
    return m_services.attribution != nullptr ? m_services.attribution->GetAppsFlyerId() : std::string();
}

void AppsFlyerPartner::ConversionDataReceived(const std::string& data) {
    if (player::ServerLogs* logs = m_services.logs ? m_services.logs() : nullptr) {
        // The conversion record is replaced only when the server logs return one; otherwise the
        // earlier record stays.
        if (std::optional<engine::json::Json> record = logs->SendAppsFlyerConversionData(data, AppsFlyerId())) {
            m_conversion_data = std::move(*record);
        }
    }
}

void AppsFlyerPartner::HandleServerEvent(const engine::json::Json& token) {
    // Events that arrive before Init wait on this promise. The token is captured by value because
    // the callback can run after the caller's JSON is gone.
    m_init_promise.Then([this, token] {
        // The try block sits inside the callback, since a callback that runs later is outside any
        // handler of the caller.
        try {
            for (const auto& [name, data] : ReadEvents(token)) {
                core::GameLogger::debug(std::string(TAG) + "HandleServerEvent " + name);
                if (m_services.attribution != nullptr) {
                    m_services.attribution->SendEvent(name, data);
                }
            }
        } catch (const std::exception& error) {
            core::GameLogger::warning(std::string(TAG) + "Error HandleServerEvent " + error.what());
        }
    });
}

// Takes the same wait as server events, but the name and data come ready-made, so there is no list
// to validate.
void AppsFlyerPartner::HandleEvent(const std::string& name, const std::map<std::string, std::string>& data) {
    m_init_promise.Then([this, name, data] {
        try {
            core::GameLogger::debug(std::string(TAG) + "sendEvent " + name);
            if (m_services.attribution != nullptr) {
                m_services.attribution->SendEvent(name, data);
            }
        } catch (const std::exception& error) {
            core::GameLogger::warning(std::string(TAG) + "Error HandleEvent " + error.what());
        }
    });
}

// Goes straight to the service without waiting for the init promise, so the id can be set before
// the SDK starts.
void AppsFlyerPartner::SetUserId(const std::string& uid) {
    if (m_services.attribution != nullptr) {
        m_services.attribution->SetCustomerUserId(uid);
    }
}

void AppsFlyerPartner::LogAdRevenue(const std::string& monetization_network, const std::string& mediation_network,
                                    double event_revenue, const std::string& revenue_currency,
                                    const std::map<std::string, std::string>& additional_parameters) {
    if (m_services.attribution != nullptr) {
        m_services.attribution->LogAdRevenue(monetization_network, mediation_network, event_revenue,
                                             revenue_currency, additional_parameters);
    }
}

// --- product analytics ---

bool FirebaseAnalyticsPartner::Ready() const {
    // Both parts are needed: the flag says that initialisation has succeeded, and the pointer says
    // that there is a service to call.
    return m_firebase_ready && m_services.product != nullptr;
}

// Every public action of this partner passes through here. Each call asks for initialisation again
// and chains onto the returned promise, so there is no queue of its own. Without an init function
// the action is dropped, and the flag stays false.
void FirebaseAnalyticsPartner::AfterInit(std::function<void()> action) {
    if (!m_services.firebase_init) {
        return;
    }
    m_services.firebase_init().Then([this, action = std::move(action)] {
        // Must come before the action, because the actions test Ready, which would be false on the
        // first run.
        m_firebase_ready = true;
        action();
    });
}

// There is no guard at the top, so a repeated call applies the settings again. Only the promise
// and the end-of-init log are limited to one time.
void FirebaseAnalyticsPartner::Init() {
    AnalyticsInitEvent(m_services, std::string(TAG) + player::ServerLogs::ANALYTICS_START_INIT_ACTION);
    core::GameLogger::debug(std::string(TAG) + "Firebase ShowInfo");
    AfterInit([this] {
        if (m_services.product != nullptr) {
            m_services.product->SetAnalyticsCollectionEnabled(true);
            m_services.product->SetSessionTimeoutMinutes(30);
        }
        core::GameLogger::debug(std::string(TAG) + "Firebase Analytics Initialized");
        // Promise and log share this flag, so a second Init neither resolves the promise again nor
        // reports a second end to the server.
        if (!m_init_resolved) {
            m_init_resolved = true;
            m_init_promise.Resolve();
            AnalyticsInitEvent(m_services, std::string(TAG) + player::ServerLogs::ANALYTICS_END_INIT_ACTION);
        }
    });
}

// Unlike the attribution partner, this one delays the id until initialisation has finished.
void FirebaseAnalyticsPartner::SetUserId(const std::string& uid) {
    AfterInit([this, uid] {
        if (Ready()) {
            m_services.product->SetUserId(uid);
        }
    });
}

void FirebaseAnalyticsPartner::HandleServerEvent(const engine::json::Json& token) {
    // This only leaves a trace in the log. The events are not discarded here: AfterInit below
    // still holds them until initialisation is done.
    if (!m_firebase_ready) {
        core::GameLogger::debug(std::string(TAG) + "Error HandleServerEvent not firebaseInitialized");
    }
    AfterInit([this, token] {
        try {
            for (const auto& [name, data] : ReadEvents(token)) {
                core::GameLogger::debug(std::string(TAG) + "HandleServerEvent " + name);
                if (Ready()) {
                    m_services.product->LogEvent(name, TextParameters(data));
                }
            }
        } catch (const std::exception& error) {
            core::GameLogger::warning(std::string(TAG) + "Error HandleServerEvent " + error.what());
        }
    });
}

void FirebaseAnalyticsPartner::HandleEvent(const std::string& name, const std::map<std::string, std::string>& data) {
    AfterInit([this, name, data] {
        try {
            core::GameLogger::debug(std::string(TAG) + "HandleEvent " + name);
            if (Ready()) {
                m_services.product->LogEvent(name, TextParameters(data));
            }
        } catch (const std::exception& error) {
            core::GameLogger::warning(std::string(TAG) + "Error HandleEvent " + error.what());
        }
    });
}

// Sends one impression to two places with the same parameters: the server logs and the product
// analytics. A null pointer is ignored.
void FirebaseAnalyticsPartner::LogIronSourceImpressionData(const engine::sdk::MediationImpression* data) {
    if (data == nullptr) {
        return;
    }
    // The impression is copied out of the pointer, because the action may run after the caller's
    // object is gone.
    AfterInit([this, impression = *data] {
        // An impression without revenue is still reported, with a value of 0.
        const double value = impression.revenue.value_or(0.0);
        const std::vector<engine::sdk::AnalyticsParameter> parameters = {
            {"ad_platform", std::string("ironSource")}, {"ad_source", impression.ad_network},
            {"ad_unit_name", impression.instance_name}, {"ad_format", impression.ad_unit},
            {"currency", std::string("USD")},           {"value", value}};
        // The server record does not depend on Ready, so it is written even when there is no
        // product service.
        if (player::ServerLogs* logs = m_services.logs ? m_services.logs() : nullptr) {
            engine::json::Json record = engine::json::Json::object();
            for (const engine::sdk::AnalyticsParameter& parameter : parameters) {
                // The visit stores each value with its own type: a revenue of 0.02 becomes the
                // number 0.02 in the record, while "USD" stays text.
                std::visit([&](const auto& v) { record[parameter.name] = v; }, parameter.value);
            }
            logs->SendLog("fb_ad_impression", record);
        }
        if (Ready()) {
            m_services.product->LogEvent("ad_impression", parameters);
        }
    });
}

void FirebaseAnalyticsPartner::ResetAnalyticsData() {
    core::GameLogger::debug(std::string(TAG) + "Reset analytics data.");
    AfterInit([this] {
        if (Ready()) {
            m_services.product->ResetAnalyticsData();
        }
    });
}

// --- the partners ---

const std::vector<std::pair<std::string, AnalyticsPartnerType>>& MobileAnalytics::ServerPartnerCodes() {
    // The constructor creates partners for the first two codes only. A "facebook_event" list is
    // therefore a known code that finds a partner only after one of that type has been added.
    static const std::vector<std::pair<std::string, AnalyticsPartnerType>> codes = {
        {ATTRIBUTION_EVENTS, AnalyticsPartnerType::AppsFlayer},
        {PRODUCT_EVENTS, AnalyticsPartnerType::Firebase},
        {"facebook_event", AnalyticsPartnerType::Facebook}};
    return codes;
}

MobileAnalytics::MobileAnalytics(const AnalyticsServices& services) : m_services(services) {
    // A partner is on by default: with no preference store or no stored value it is created. A
    // stored 0 or a negative number switches it off. The choice is made once, here, so a later
    // change of the preference does not affect this object.
    const auto enabled = [this](const char* key) {
        return m_services.prefs == nullptr || m_services.prefs->GetInt(key, 1) > 0;
    };
    if (enabled(ATTRIBUTION_EVENTS)) {
        m_partners.emplace_back(AnalyticsPartnerType::AppsFlayer, std::make_unique<AppsFlyerPartner>(m_services));
    }
    if (enabled(PRODUCT_EVENTS)) {
        m_partners.emplace_back(AnalyticsPartnerType::Firebase,
                                std::make_unique<FirebaseAnalyticsPartner>(m_services));
    }
}

// Two passes, so that every partner has gone through Init before any StarApp runs. A start step
// may thus rely on the others' Init having been called, though not on asynchronous work having
// finished.
void MobileAnalytics::Init() {
    for (auto& [type, partner] : m_partners) {
        partner->Init();
    }
    for (auto& [type, partner] : m_partners) {
        partner->StarApp();
    }
}

// Returns the first entry of that type or null. The object stays owned by the list, so callers
// must not delete it.
IAnalyticsPartner* MobileAnalytics::Partner(AnalyticsPartnerType type) const {
    for (const auto& [key, partner] : m_partners) {
        if (key == type) {
            return partner.get();
        }
    }
    return nullptr;
}

// The placeholder gives HandleServerEvents a partner to call, so lists for a disabled type no
// longer log a "Not found Partner" error. A partner that already exists is kept, and a second call
// for the type adds nothing.
void MobileAnalytics::AddDisabledPartner(AnalyticsPartnerType type) {
    core::GameLogger::debug(std::string(TAG) + "Disable Partner " + AnalyticsPartnerTypeName(type));
    if (Partner(type) == nullptr) {
        m_partners.emplace_back(type, std::make_unique<DisabledPartner>());
    }
}

// Each code is handled on its own, so one problem does not stop the rest. With "fb_event", "other"
// and "af_event" in the object, "other" is logged as unknown and skipped, and the two lists still
// reach their partners. Anything but an object is ignored without a log line.
void MobileAnalytics::HandleServerEvents(const engine::json::Json& events) {
    if (!events.is_object()) {
        return;
    }
    for (const auto& [code, value] : events.items()) {
        const auto& codes = ServerPartnerCodes();
        const auto known = std::find_if(codes.begin(), codes.end(), [&](const auto& entry) { return entry.first == code; });
        if (known == codes.end()) {
            core::GameLogger::warning(std::string(TAG) + "Unknown ServerCode " + code);
            continue;
        }
        IAnalyticsPartner* partner = Partner(known->second);
        if (partner == nullptr) {
            core::GameLogger::error(std::string(TAG) + "Not found Partner " + AnalyticsPartnerTypeName(known->second));
            continue;
        }
        try {
            // The surrounding try catches what is thrown during this call. Errors in callbacks
            // that wait for initialisation are caught by the partners themselves.
            partner->HandleServerEvent(value);
        } catch (const std::exception& error) {
            core::GameLogger::error(std::string(TAG) + "Error HandleServerEvents\n" + error.what());
        }
    }
}

void MobileAnalytics::SetUserId(const std::string& uid) {
    SafePartnerAction<ISetUserId>([&uid](ISetUserId& partner) {
        // The exception is caught per partner, so a failure in one does not leave the action and
        // keep the id from the next.
        try {
            partner.SetUserId(uid);
        } catch (const std::exception& error) {
            core::GameLogger::error(std::string(TAG) + "SetUserId Error: " + error.what());
        }
    });
}

// Null when there is no partner of the type, and also when the stored one is of another class, so
// callers must check the result.
AppsFlyerPartner* MobileAnalytics::AppsFlyer() const {
    return dynamic_cast<AppsFlyerPartner*>(Partner(AnalyticsPartnerType::AppsFlayer));
}

FirebaseAnalyticsPartner* MobileAnalytics::Firebase() const {
    return dynamic_cast<FirebaseAnalyticsPartner*>(Partner(AnalyticsPartnerType::Firebase));
}

// --- advertising id ---

namespace {

// The iOS id's promise of the current request.
std::optional<engine::Promise<std::string>>& IosIdfaPromise() {
    // Shared state between GetAdvertisingId, which fills it, and OnAuthorizationRequestDone, which
    // resolves and clears it. It is static because the answer brings only a status and not the
    // promise it belongs to.
    static std::optional<engine::Promise<std::string>> promise;
    return promise;
}

} // namespace

// An empty string stands for "no id" on every platform, so callers test the text and need no error
// handler. Android answers at once; iOS may have to wait for the user's answer.
engine::Promise<std::string> MobileAnalytics::GetAdvertisingId(const AdvertisingIdSources& sources) {
    core::GameLogger::debug("Try get advertising id");
    if (sources.platform == engine::Platform::Android) {
        std::string id;
        try {
            // The throw leads to the same handler as a failed native call, so both end in a
            // warning and an empty id.
            if (sources.native == nullptr) {
                throw std::runtime_error("no native bridge");
            }
            // Three dependent calls: the activity is needed for the info object, and the info
            // object for the id.
            const engine::NativeValue activity = sources.native->Call(PLAYER_CLASS, "currentActivity");
            const engine::NativeValue info = sources.native->Call(ADVERTISING_ID_CLIENT, "getAdvertisingIdInfo", {activity});
            const engine::NativeValue value = sources.native->Call(ADVERTISING_ID_INFO, "getId", {info});
            // If the last call returns something other than text, the id stays empty without
            // counting as a failure.
            if (const std::string* text = std::get_if<std::string>(&value)) {
                id = *text;
            }
            // Only the presence of the id is logged, never its value; the iOS path does the same.
            core::GameLogger::debug(std::string("AdvertId = ") + (id.empty() ? "none" : "received"));
        } catch (...) {
            core::GameLogger::warning("Can't get advert id on Android");
            id.clear();
        }
        return engine::Promise<std::string>::Resolved(std::move(id));
    }
    if (sources.platform == engine::Platform::IPhonePlayer && sources.tracking != nullptr) {
        engine::Promise<std::string> idfa;
        // Stored before authorization is requested, so that an answer given during the request
        // already finds the promise.
        IosIdfaPromise() = idfa;
        const engine::sdk::TrackingAuthorizationStatus status = sources.tracking->Status();
        core::GameLogger::debug(std::string("Current authorization status: ") +
                                engine::sdk::TrackingAuthorizationStatusName(status));
        const std::string identifier = sources.tracking->IdentifierForAdvertising();
        // The question is skipped if it was answered before or an id is already available. After
        // an earlier refusal the promise can therefore resolve with an empty id.
        if ((sources.prefs != nullptr && sources.prefs->HasKey(IDFA_VIEW)) || !identifier.empty()) {
            idfa.Resolve(identifier);
        } else {
            // The answer can arrive after the caller's sources are gone, so the callback keeps its
            // own copy. The objects its pointers refer to must still be alive by then.
            AdvertisingIdSources copy = sources;
            sources.tracking->RequestAuthorization([copy](engine::sdk::TrackingAuthorizationStatus answer) {
                OnAuthorizationRequestDone(answer, copy);
            });
        }
        return idfa;
    }
    // Reached on all other platforms, and on iOS when there is no tracking service.
    return engine::Promise<std::string>::Resolved(std::string());
}

void MobileAnalytics::OnAuthorizationRequestDone(engine::sdk::TrackingAuthorizationStatus status,
                                                 const AdvertisingIdSources& sources) {
    // Recorded for any answer, including a refusal, so the user is asked once for as long as the
    // preference is kept.
    if (sources.prefs != nullptr) {
        sources.prefs->SetInt(IDFA_VIEW, 1);
    }
    core::GameLogger::debug(std::string("AuthorizationStatus: ") + engine::sdk::TrackingAuthorizationStatusName(status));
    // Read again after the answer, because the id seen before the question was empty. The status
    // itself is only logged; the identifier decides the result.
    const std::string identifier = sources.tracking != nullptr ? sources.tracking->IdentifierForAdvertising() : "";
    core::GameLogger::debug(std::string("IDFA: ") + (identifier.empty() ? "none" : "received"));
    // Clearing the slot after resolving means that a second answer finds no promise and changes
    // nothing.
    if (std::optional<engine::Promise<std::string>>& promise = IosIdfaPromise()) {
        promise->Resolve(identifier);
        promise.reset();
    }
}

} // namespace mobile
