/*
 * Checks how analytics events travel from the game and the server to two SDKs, and how the
 * advertising id is looked up on each platform. Recording fakes keep each SDK call as a line of
 * text, and a scripted server receives the event log, so tests compare exact strings and their
 * order. A test first sets preferences and the start-up promise, then calls Make, then Init,
 * because partners are chosen at construction and started by Init. The id lookup is static and
 * takes its sources as arguments, so it needs no analytics object.
 */
#include "engine/native_bridge.h"
#include "engine/prefs.h"
#include "engine/sdk/fake_analytics_sdk.h"
#include "mobile/analytics/mobile_analytics.h"
#include "payment_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::json::Json;
using engine::sdk::TrackingAuthorizationStatus;
using mobile::AnalyticsPartnerType;

// Kept as constants because the tests look for them twice: they must reach the SDK or the caller,
// and must not appear in a log line.
constexpr const char* DEV_KEY = "Ab3dE5fG7hJ9kL1mN3pQ5r";
constexpr const char* ADVERT_ID = "38400000-8cf0-11bd-b23e-10b96e40000d";

// The analytics on recording SDKs, its event log going to the scripted server; the product-analytics start-up is
// a promise the test settles.
class AnalyticsTest : public mobile_test::PaymentFixture {
protected:
    AnalyticsTest() {
        services.attribution = &attribution;
        services.product = &product;
        services.prefs = engine.PlayerPrefs();
        services.logs = [this] { return &server_logs; };
        // Looks up `current` on each call instead of binding one object when the fixture is built.
        services.register_data = [this] { return &current->RegisterData(); };
        services.firebase_init = [this] { return firebase; };
        services.attribution_settings = [] { return std::make_pair(std::string(DEV_KEY), std::string("com.app.id")); };
    }

    // Replaces the previous instance, so a reference from an earlier Make is dead afterwards. The
    // new object is built before the old one is destroyed, and for that moment both exist.
    mobile::MobileAnalytics& Make() {
        m_analytics = std::make_unique<mobile::MobileAnalytics>(services);
        return *m_analytics;
    }
    // Pumps first, since events reach the scripted server only after being sent. An entry without
    // data yields a null value, so the size of the result is still the number of matching events.
    std::vector<Json> ServerLogData(const std::string& code) {
        Pump();
        std::vector<Json> found;
        for (const Json& entry : Entries("fllogs")) {
            if (entry.value("act", "") == code) {
                found.push_back(entry.value("data", Json()));
            }
        }
        return found;
    }
    // Returns one copy of the action for each match; callers use the size as a count.
    std::vector<std::string> Analytics(const std::string& action) {
        std::vector<std::string> found;
        for (const Json& record : ServerLogData("analytics")) {
            if (record.value("action", "") == action) {
                found.push_back(action);
            }
        }
        return found;
    }

    engine::sdk::FakeAttributionSdk attribution;
    engine::sdk::FakeProductAnalyticsSdk product;
    // Resolved by default, so Init finishes without waiting. A test that needs a pending or failed
    // start replaces it before Make.
    engine::Promise<void> firebase = engine::Promise<void>::Resolved();
    mobile::AnalyticsServices services;
    // Declared after the fakes and the services, so it is destroyed before the objects they point
    // to.
    std::unique_ptr<mobile::MobileAnalytics> m_analytics;
};

// The second Init leaves the attribution SDK alone but sends the collection and session settings
// to the product SDK again, hence the doubled pair. Its "end init" event is still logged once.
TEST_F(AnalyticsTest, StartsBothPartnersOnceAndKeepsTheDeveloperKeyOutOfTheLog) {
    mobile::MobileAnalytics& analytics = Make();
    analytics.Init();
    analytics.Init();
    EXPECT_EQ(attribution.Calls(), (std::vector<std::string>{"debug on", "init com.app.id", "start", "ad revenue start"}))
        << "a second loading pass does not start the SDK again";
    EXPECT_EQ(attribution.DevKey(), DEV_KEY);
    EXPECT_EQ(product.Calls(), (std::vector<std::string>{"collection on", "session 30", "collection on", "session 30"}));
    EXPECT_EQ(current->RegisterData().AppsFlyerId(), attribution.device_id);
    EXPECT_EQ(Analytics("[AppsFlyerPartner] start init").size(), 1U);
    EXPECT_EQ(Analytics("[AppsFlyerPartner] end init").size(), 1U);
    EXPECT_EQ(Analytics("[FirebaseAnalytics] end init").size(), 1U) << "the partner resolves its start once";
    EXPECT_FALSE(AnyLogContains(DEV_KEY));
    EXPECT_TRUE(AnyLogContains("[AppsFlyerPartner] AppId = com.app.id"));
}

// The second half asks for the partner without calling Init, which shows that the preference
// already counts at construction. The partner is then absent, not idle, so callers have to expect
// null.
TEST_F(AnalyticsTest, PreferenceAtZeroLeavesThePartnerOut) {
    engine.PlayerPrefs()->SetInt("af_event", 0);
    mobile::MobileAnalytics& analytics = Make();
    analytics.Init();
    EXPECT_EQ(analytics.AppsFlyer(), nullptr);
    EXPECT_NE(analytics.Firebase(), nullptr);
    EXPECT_TRUE(attribution.Calls().empty());
    engine.PlayerPrefs()->SetInt("fb_event", 0);
    EXPECT_EQ(Make().Firebase(), nullptr);
}

TEST_F(AnalyticsTest, ServerEventsReachTheNamedPartnerAndBadOnesAreLoggedAndSkipped) {
    struct Case {
        const char* name;
        const char* events;
        std::vector<std::string> attribution_events;
        std::vector<std::string> product_events;
        const char* logged;
    };
    // Each key of the message names a partner and holds an array of events. A missing "ev_data"
    // and a null one both give an event without parameters, recorded with a trailing space as in
    // "event a ". A bad message costs one log line and sends nothing.
    const std::vector<Case> cases = {
        {"unknown code", R"({"xx_event":[{"ev_name":"a"}]})", {}, {}, "[MobileAnalytics] Unknown ServerCode xx_event"},
        {"no partner of the type", R"({"facebook_event":[{"ev_name":"a"}]})", {}, {},
         "[MobileAnalytics] Not found Partner Facebook"},
        {"no array", R"({"af_event":{"ev_name":"a"}})", {}, {}, "[AppsFlyerPartner] Error HandleServerEvent "},
        {"no ev_data, null ev_data, and data",
         R"({"af_event":[{"ev_name":"a"},{"ev_name":"b","ev_data":null},{"ev_name":"c","ev_data":{"k":"v"}}],
             "fb_event":[{"ev_name":"d","ev_data":{"x":"1","y":"2"}}]})",
         {"event a ", "event b ", "event c k=v"}, {"event d x=1,y=2"}, "[FirebaseAnalytics] HandleServerEvent d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigns over the fakes instead of replacing them, so the pointers held by the services
        // stay valid.
        attribution = {};
        product = {};
        logs.clear();
        mobile::MobileAnalytics& analytics = Make();
        analytics.Init();
        // Remembers how many calls the start made; only what comes after them is compared with the
        // row.
        const std::size_t started = attribution.Calls().size();
        const std::size_t product_started = product.Calls().size();
        analytics.HandleServerEvents(engine::json::Parse(c.events));
        EXPECT_EQ(std::vector<std::string>(attribution.Calls().begin() + static_cast<std::ptrdiff_t>(started),
                                           attribution.Calls().end()),
                  c.attribution_events);
        EXPECT_EQ(std::vector<std::string>(product.Calls().begin() + static_cast<std::ptrdiff_t>(product_started),
                                           product.Calls().end()),
                  c.product_events);
        EXPECT_EQ(CountLogs(c.logged), 1);
    }
}

// Each partner waits for its own start. Init starts attribution straight away, which releases
// "first" and then "second", while the product partner still waits for the promise. Its early
// event is reported as an error but kept, and once the promise resolves it goes out even before
// the collection and session settings.
TEST_F(AnalyticsTest, EventsBeforeTheStartWaitAndGoInArrivalOrder) {
    firebase = engine::Promise<void>();
    mobile::MobileAnalytics& analytics = Make();
    analytics.HandleServerEvents(engine::json::Parse(R"({"af_event":[{"ev_name":"first"}]})"));
    analytics.AppsFlyer()->HandleEvent("second", {});
    analytics.HandleServerEvents(engine::json::Parse(R"({"fb_event":[{"ev_name":"early"}]})"));
    EXPECT_TRUE(attribution.Calls().empty());
    EXPECT_EQ(CountLogs("[FirebaseAnalytics] Error HandleServerEvent not firebaseInitialized"), 1);
    analytics.Init();
    EXPECT_EQ(attribution.Calls().back(), "event second ");
    EXPECT_EQ(attribution.Calls()[attribution.Calls().size() - 2], "event first ");
    EXPECT_TRUE(product.Calls().empty()) << "the product-analytics service has not started";
    firebase.Resolve();
    EXPECT_EQ(product.Calls(), (std::vector<std::string>{"event early ", "collection on", "session 30"}));
}

// The error is set after Init so that only the user id call fails. It is caught for each partner,
// and the product SDK still gets the id.
TEST_F(AnalyticsTest, OnePartnersSetUserIdErrorSparesTheOthers) {
    mobile::MobileAnalytics& analytics = Make();
    analytics.Init();
    attribution.user_id_error = "sdk not ready";
    analytics.SetUserId("100001");
    EXPECT_EQ(CountLogs("[MobileAnalytics] SetUserId Error: sdk not ready"), 1);
    EXPECT_EQ(product.Calls().back(), "user 100001");
}

// Disabling puts an empty partner in place only where the type has none. Facebook events are then
// swallowed without the "Not found Partner" line that the table above expects, while the existing
// attribution partner stays.
TEST_F(AnalyticsTest, DisabledPartnerTakesAnEmptyTypeAndAnswersNothing) {
    mobile::MobileAnalytics& analytics = Make();
    analytics.AddDisabledPartner(AnalyticsPartnerType::Facebook);
    analytics.AddDisabledPartner(AnalyticsPartnerType::AppsFlayer);
    EXPECT_EQ(CountLogs("[MobileAnalytics] Disable Partner Facebook"), 1);
    EXPECT_NE(analytics.AppsFlyer(), nullptr) << "a type in the table keeps its partner";
    analytics.HandleServerEvents(engine::json::Parse(R"({"facebook_event":[{"ev_name":"a"}]})"));
    EXPECT_EQ(CountLogs("Not found Partner"), 0);
}

// The null impression is ignored, so exactly one event reaches the server. The instance name
// becomes ad_unit_name and the ad unit becomes ad_format. The key order is checked too, so
// reordering the parameters breaks the test.
TEST_F(AnalyticsTest, ImpressionGoesToTheServerThenToTheSdkWithSixParametersInOrder) {
    mobile::MobileAnalytics& analytics = Make();
    analytics.Init();
    engine::sdk::MediationImpression impression;
    impression.ad_network = "net";
    impression.instance_name = "inst";
    impression.ad_unit = "rewarded_video";
    impression.revenue = 0.25;
    analytics.Firebase()->LogIronSourceImpressionData(nullptr);
    analytics.Firebase()->LogIronSourceImpressionData(&impression);
    const std::vector<Json> sent = ServerLogData("fb_ad_impression");
    ASSERT_EQ(sent.size(), 1U);
    std::vector<std::string> keys;
    for (const auto& [key, value] : sent[0].items()) {
        keys.push_back(key);
    }
    const std::vector<std::string> expected = {"ad_platform", "ad_source", "ad_unit_name",
                                               "ad_format", "currency", "value"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(sent[0]["ad_source"], "net");
    EXPECT_EQ(sent[0]["value"], 0.25);
    EXPECT_EQ(product.Calls().back(),
              "event ad_impression ad_platform=ironSource,ad_source=net,ad_unit_name=inst,ad_format=rewarded_video,"
              "currency=USD,value=0.25");
    ASSERT_EQ(product.Events().back().size(), 6U);
    // The recorded text looks the same for a number and a string, so the type is checked
    // separately: revenue must stay numeric.
    EXPECT_TRUE(std::holds_alternative<double>(product.Events().back()[5].value));
}

// A rejected start silences the partner completely: no server event, no user id and not even the
// collection setting reaches the SDK.
TEST_F(AnalyticsTest, FailedProductAnalyticsStartSendsNoImpressionAnywhere) {
    firebase = engine::Promise<void>::Rejected(engine::Error("GameFirebase", "missing"));
    mobile::MobileAnalytics& analytics = Make();
    analytics.Init();
    engine::sdk::MediationImpression impression;
    impression.ad_unit = "interstitial";
    analytics.Firebase()->LogIronSourceImpressionData(&impression);
    analytics.SetUserId("100001");
    EXPECT_TRUE(ServerLogData("fb_ad_impression").empty());
    EXPECT_TRUE(product.Calls().empty());
}

// Text that does not parse leaves the record null and sends nothing. A good one is wrapped with
// the device id under "uid", and the same object is both kept and sent.
TEST_F(AnalyticsTest, ConversionRecordIsLoggedAndKeptForRegistration) {
    mobile::MobileAnalytics& analytics = Make();
    analytics.Init();
    ASSERT_NE(attribution.Callbacks(), nullptr);
    attribution.Callbacks()->OnConversionDataSuccess("not json");
    EXPECT_TRUE(analytics.AppsFlyer()->ConversionData().is_null());
    attribution.Callbacks()->OnConversionDataSuccess(R"({"af_status":"Organic"})");
    const Json& kept = analytics.AppsFlyer()->ConversionData();
    EXPECT_EQ(kept["data"]["af_status"], "Organic");
    EXPECT_EQ(kept["uid"], attribution.device_id);
    const std::vector<Json> sent = ServerLogData("af");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], kept);
}

// --- advertising id ---

class AdvertisingIdTest : public mobile_test::PaymentFixture {
protected:
    // The platform is an argument, so each branch of the lookup can run on whatever machine runs
    // the tests.
    mobile::AdvertisingIdSources Sources(engine::Platform platform) {
        return {platform, &native, engine.PlayerPrefs(), &tracking};
    }
    // Scripts the three native calls of the lookup, each feeding the next: the activity is passed
    // to the client, which returns an info object, which gives the id. With `throws` set, the
    // chain breaks at the middle call.
    void RegisterAndroid(bool throws) {
        native.Register(mobile::MobileAnalytics::PLAYER_CLASS, "currentActivity",
                        [](const auto&) { return engine::NativeValue(std::string("activity")); });
        native.Register(mobile::MobileAnalytics::ADVERTISING_ID_CLIENT, "getAdvertisingIdInfo",
                        [throws](const auto& args) -> engine::NativeValue {
                            if (throws) {
                                throw std::runtime_error("GooglePlayServicesNotAvailableException");
                            }
                            EXPECT_EQ(args.at(0), engine::NativeValue(std::string("activity")));
                            return std::string("info");
                        });
        native.Register(mobile::MobileAnalytics::ADVERTISING_ID_INFO, "getId",
                        [](const auto&) { return engine::NativeValue(std::string(ADVERT_ID)); });
    }

    engine::NativeBridge native;
    engine::sdk::FakeTrackingAuthorization tracking;
};

TEST_F(AdvertisingIdTest, AndroidReadsTheIdThroughTheNativeBridgeAndNeverLogsIt) {
    RegisterAndroid(false);
    engine::Promise<std::string> id = mobile::MobileAnalytics::GetAdvertisingId(Sources(engine::Platform::Android));
    ASSERT_TRUE(id.IsResolved());
    EXPECT_EQ(id.Value(), ADVERT_ID);
    EXPECT_TRUE(AnyLogContains("Try get advertising id"));
    EXPECT_FALSE(AnyLogContains(ADVERT_ID));
}

// A native exception ends in a resolved promise with an empty string, not a rejection, so callers
// have to test for emptiness.
TEST_F(AdvertisingIdTest, AndroidNativeErrorGivesAnEmptyIdAndAWarning) {
    RegisterAndroid(true);
    engine::Promise<std::string> id = mobile::MobileAnalytics::GetAdvertisingId(Sources(engine::Platform::Android));
    ASSERT_TRUE(id.IsResolved());
    EXPECT_EQ(id.Value(), "");
    EXPECT_EQ(CountLogs("Can't get advert id on Android"), 1);
}

// The first lookup asks, stores "idfa_view" and returns the identifier available after the answer.
// The second finds the stored mark and only reads the current status, so the count of questions
// stays at 1.
TEST_F(AdvertisingIdTest, IosAsksTheTrackingQuestionOnlyWhileItWasNeverAnswered) {
    engine::Promise<std::string> first = mobile::MobileAnalytics::GetAdvertisingId(Sources(engine::Platform::IPhonePlayer));
    EXPECT_EQ(tracking.asked, 1);
    ASSERT_TRUE(first.IsResolved());
    EXPECT_EQ(first.Value(), tracking.identifier_after_answer);
    EXPECT_EQ(engine.PlayerPrefs()->GetInt("idfa_view"), 1);
    EXPECT_EQ(CountLogs("AuthorizationStatus: AUTHORIZED"), 1);
    EXPECT_FALSE(AnyLogContains(tracking.identifier_after_answer));

    tracking.identifier.clear();
    tracking.status = TrackingAuthorizationStatus::DENIED;
    engine::Promise<std::string> second = mobile::MobileAnalytics::GetAdvertisingId(Sources(engine::Platform::IPhonePlayer));
    EXPECT_EQ(tracking.asked, 1) << "\"idfa_view\" stored: no second question";
    ASSERT_TRUE(second.IsResolved());
    EXPECT_EQ(second.Value(), "");
    EXPECT_EQ(CountLogs("Current authorization status: DENIED"), 1);
}

TEST_F(AdvertisingIdTest, OtherPlatformsGiveAnEmptyId) {
    engine::Promise<std::string> id = mobile::MobileAnalytics::GetAdvertisingId(Sources(engine::Platform::LinuxPlayer));
    ASSERT_TRUE(id.IsResolved());
    EXPECT_EQ(id.Value(), "");
    EXPECT_TRUE(native.Calls().empty());
}

} // namespace
