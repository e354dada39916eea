// The analytics through the real game and the stand-in: started once per process on the SDK fakes, the conversion
// record carried by a registration, advert impressions reported to the server and the product-analytics SDK.
#include "engine/curl_http_client.h"
#include "engine/fake_http_client.h"
#include "engine/sdk/fake_analytics_sdk.h"
#include "core/game_consts.h"
#include "game/game.h"
#include "game/game_reloader.h"
#include "game_fakes.h"
#include "game_fixture.h"
#include "mobile/advertising/advertising_controller.h"
#include "mobile/analytics/mobile_analytics.h"
#include "network/operations/register_operation.h"
#include "network/query_manager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::Game;
using game::LoadState;

class AnalyticsRootTest : public game_test::GameFixture {
protected:
    // The client's callback holds `this` and fills `bodies`, so the game and then the client must
    // go before the members do.
    ~AnalyticsRootTest() override {
        DestroyGame();
        engine.SetHttpClient(std::make_unique<engine::FakeHttpClient>());
    }

    // The stand-in, every request body kept; the user record gets the second network's settings when asked.
    void Start(bool with_second_network = false) {
        StartServer();
        engine.SetHttpClient(std::make_unique<game_test::RewritingHttpClient>(
            std::make_unique<engine::CurlHttpClient>(),
            [this, with_second_network](const engine::HttpRequest& request, engine::HttpResponse& response) {
                bodies.push_back(request.body);
                if (with_second_network && response.body.find("\"adv_partners\"") != std::string::npos) {
                    engine::json::Json answer = engine::json::Parse(response.body);
                    if (answer.contains("user") && answer["user"].is_object()) {
                        answer["user"]["adv_partners"]["iron_source"] = {{"is_rwrd", "reward-key"}};
                        response.body = engine::json::Dump(answer);
                    }
                }
            }));
        CreateGame();
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    }
    // Counts bodies, not occurrences: a body that holds the text twice counts once.
    std::size_t BodiesWith(const std::string& part) const {
        return static_cast<std::size_t>(std::count_if(
            bodies.begin(), bodies.end(), [&](const std::string& body) { return body.find(part) != std::string::npos; }));
    }
    bool AnyLogContains(const std::string& part) const { return CountLogs(part) > 0; }

    std::vector<std::string> bodies;
};

TEST_F(AnalyticsRootTest, StartsOnceOnTheSdkFakesAndARegistrationCarriesTheConversionRecord) {
    Start();
    // Copied, so that both values can still be compared after the reload.
    const std::string dev_key = Game::Consts()->Attribution.DevKey;
    const std::string app_id = Game::Consts()->Attribution.AppId;
    ASSERT_FALSE(dev_key.empty());
    EXPECT_EQ(game->AttributionSdk().DevKey(), dev_key);
    // A reference to the fake's live list, so the count after the reload sees calls made since.
    const std::vector<std::string>& calls = game->AttributionSdk().Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "init " + app_id), 1);
    EXPECT_EQ(Game::User()->RegisterData().AppsFlyerId(), game->AttributionSdk().device_id);
    EXPECT_TRUE(RunUntil([this] { return BodiesWith("[AppsFlyerPartner] end init") > 0; }, 600));

    ASSERT_NE(game->AttributionSdk().Callbacks(), nullptr);
    // Fed in as the SDK would deliver it, and before the registration is created, so that the
    // record is there for the request to carry.
    game->AttributionSdk().Callbacks()->OnConversionDataSuccess(R"({"af_status":"Non-organic","media_source":"ads"})");
    auto registration = std::make_shared<network::RegisterOperation>("and_ru", std::nullopt);
    bool settled = false;
    // Either outcome settles it: the test is about what the request carried, not how the server
    // answered.
    Game::QueryManager()->RequestPromise(registration, true).Done([&](const auto&) { settled = true; },
                                                                   [&](const engine::Error&) { settled = true; });
    ASSERT_TRUE(RunUntil([&] { return settled; }, 600));
    const auto& sent = registration->RequestObject();
    ASSERT_TRUE(sent->af.has_value());
    // The SDK's JSON sits under "data", with the device id beside it as "uid"; the same id is also
    // sent on its own as `af_id`.
    EXPECT_EQ((*sent->af)["data"]["media_source"], "ads");
    EXPECT_EQ((*sent->af)["uid"], game->AttributionSdk().device_id);
    EXPECT_EQ(sent->af_id, game->AttributionSdk().device_id);
    EXPECT_EQ(BodiesWith("\"media_source\":\"ads\""), 2U) << "the \"af\" log and the registration";

    // Bodies from the first start remain in the list, so the reload is judged by an unchanged
    // count rather than by zero.
    const std::size_t starts = BodiesWith("[AppsFlyerPartner] start init");
    Game::GetGameReloader()->Reload(false, false);
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "init " + app_id), 1) << "a reload does not start the SDK again";
    EXPECT_EQ(BodiesWith("[AppsFlyerPartner] start init"), starts);
    // The key goes to the SDK, but no log line may quote it, on the first start or after the
    // reload.
    EXPECT_FALSE(AnyLogContains(dev_key));
}

TEST_F(AnalyticsRootTest, AnImpressionOfTheSecondNetworkReachesTheServerThenTheProductAnalytics) {
    Start(true);
    auto* controller = dynamic_cast<mobile::AdvertisingController*>(Game::AdvertisingController());
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->PartnerObject("iron_source"), nullptr);
    // Fire reaches the game through this listener; without one the waits below would fail with a
    // less clear reason.
    ASSERT_TRUE(game->MediationSdk().HasListener());
    engine::sdk::MediationImpression impression;
    impression.ad_unit = "rewarded_video";
    impression.ad_network = "net";
    impression.instance_name = "inst";
    impression.revenue = 0.5;
    // The listener gets a pointer to the local object, which lives until the test ends, so it
    // outlasts the waiting below.
    game->MediationSdk().Fire([&](const engine::sdk::MediationListener& l) { l.impression(&impression, "{}"); });
    // The server's report is awaited first; the product-analytics event is looked up only after
    // it.
    ASSERT_TRUE(RunUntil([this] { return BodiesWith("fb_ad_impression") > 0; }, 600));
    const std::vector<std::string>& events = game->ProductAnalyticsSdk().Calls();
    // The names shift on the way: ad_network "net" becomes ad_source, instance_name "inst" becomes
    // ad_unit_name, and ad_unit "rewarded_video" becomes ad_format. Revenue 0.5 is passed on as
    // the value.
    EXPECT_EQ(std::count(events.begin(), events.end(),
                         "event ad_impression ad_platform=ironSource,ad_source=net,ad_unit_name=inst,"
                         "ad_format=rewarded_video,currency=USD,value=0.5"),
              1);
    const std::vector<std::string>& revenue = game->AttributionSdk().Calls();
    // rfind from position 0 tests the beginning only, so the recorded call may carry more text
    // after the currency.
    EXPECT_EQ(std::count_if(revenue.begin(), revenue.end(),
                            [](const std::string& call) { return call.rfind("revenue net ironsource 0.5 USD", 0) == 0; }),
              1);
    EXPECT_GE(BodiesWith("af_ad_revenue"), 1U);
}

} // namespace
