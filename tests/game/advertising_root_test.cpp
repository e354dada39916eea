// Adverts through the root against the stand-in: the start-up's test partner shows the stand-in's ad point as the
// test reward window, its reward pays a reward request with the point, and a reload remakes the partner.
#include "engine/curl_http_client.h"
#include "engine/fake_http_client.h"
#include "engine/sdk/fake_ad_consent.h"
#include "game/game.h"
#include "game/game_reloader.h"
#include "game_fakes.h"
#include "game_fixture.h"
#include "mobile/advertising/admob_advertising.h"
#include "mobile/advertising/advertising_controller.h"
#include "mobile/advertising/test_advertising.h"
#include "mobile/advertising/test_reward_window.h"
#include "network/operations/ad_show_operation.h"
#include "network/operations/level_double_reward_operation.h"
#include "network/operations/level_end_operation.h"
#include "network/operations/level_start_operation.h"
#include "player/server_action.h"
#include "player/user_ad_point.h"
#include "player/user_ads.h"
#include "player/user_data.h"
#include "ui/windows_controller.h"

#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using game::Game;
using game::LoadState;

class AdvertisingRootTest : public game_test::GameFixture {
protected:
    // The text "\"adp_id\":1" searched for in a request body below repeats this number, so the two
    // change together.
    static constexpr int POINT = 1;

    // Changes each answer that carries the user record.
    std::function<void(engine::json::Json& user)> rewrite_user;

    // The HTTP client's rewriting reaches this test's members: the game and the client go before they do.
    ~AdvertisingRootTest() override {
        // The client's callback holds `this` and writes to `bodies`. This destructor's body runs
        // before the members are destroyed, while the base's destructor would run after them, too
        // late for the swap.
        DestroyGame();
        engine.SetHttpClient(std::make_unique<engine::FakeHttpClient>());
    }

    // The stand-in's backend answer turns the consent step off; `ask_consent` turns it on.
    void Begin(bool ask_consent = false, game::GameServices services = {}) {
        StartServer();
        // Installed before CreateGame so that the first start-up requests pass through it as well.
        engine.SetHttpClient(std::make_unique<game_test::RewritingHttpClient>(
            std::make_unique<engine::CurlHttpClient>(),
            [this, ask_consent](const engine::HttpRequest& request, engine::HttpResponse& response) {
                bodies.push_back(request.body);
                // The match is on compact JSON text, without a space after the colon.
                if (ask_consent && request.body.find("\"action\":\"server\"") != std::string::npos) {
                    engine::json::Json answer = engine::json::Parse(response.body);
                    answer["consent"] = true;
                    response.body = engine::json::Dump(answer);
                }
                // The text search spares parsing the other answers. The name may also stand
                // outside a user record, so the answer is changed only when "user" is an object;
                // otherwise its body stays as received.
                if (rewrite_user && response.body.find("\"adv_partners\"") != std::string::npos) {
                    engine::json::Json answer = engine::json::Parse(response.body);
                    if (answer.contains("user") && answer["user"].is_object()) {
                        rewrite_user(answer["user"]);
                        response.body = engine::json::Dump(answer);
                    }
                }
            }));
        CreateGame(std::move(services));
    }
    // A failed ASSERT here returns from Start alone: the test's body goes on after the call, with
    // the failure recorded.
    void Start() {
        Begin();
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    }
    // The cast holds because the game runs on the fake in both cases: the one a test passes in its
    // services, or the default when it passes none.
    engine::sdk::FakeAdConsent& Consent() {
        return *dynamic_cast<engine::sdk::FakeAdConsent*>(Game::ConsentController());
    }
    mobile::AdvertisingController& Controller() {
        return *dynamic_cast<mobile::AdvertisingController*>(Game::AdvertisingController());
    }
    // Looked up anew at each call, so after a reload it gives the remade partner, where a kept
    // pointer would still name the destroyed one.
    mobile::AbstractMobileAdvertising* Partner() { return Controller().PartnerObject("test_ad"); }
    player::UserAdPoint& Point() { return *Game::User()->Ads()->GetUserAdPoint(POINT); }
    mobile::TestRewardWindow* RewardWindow() { return Game::Windows()->GetOpenWindow<mobile::TestRewardWindow>(); }
    // Returns copies in the order the bodies were noted; a body that holds the text twice is still
    // listed once.
    std::vector<std::string> BodiesWith(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& body : bodies) {
            if (body.find(part) != std::string::npos) {
                found.push_back(body);
            }
        }
        return found;
    }

    // Nothing clears this during a test, so a count covers the start-up and any reload too.
    std::vector<std::string> bodies;
};

TEST_F(AdvertisingRootTest, AnAdvertAtTheStandInsPointPaysTheDoubledLevelRewardWithThePoint) {
    Start();
    EXPECT_TRUE(Consent().Calls().empty()) << "the stand-in turns the consent step off";
    // The level is started and ended first, so that there is a level reward for the double-reward
    // request further down.
    ASSERT_TRUE(Send(std::make_shared<network::LevelStartOperation>()));
    ASSERT_TRUE(Send(std::make_shared<network::LevelEndOperation>(
        engine::json::Json{{"wave", 3}, {"monster_killed", 10}, {"boss_killed", 0}, {"rs", 2}})));
    ASSERT_NE(Partner(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Partner()->IsRewardLoadedReactive().Value(); }, 600));

    // Stays empty until the success callback runs, which tells "not called yet" from "called";
    // failures are counted apart. The same options then go into the reward request.
    std::optional<network::AdOptions> options;
    int fails = 0;
    Controller().ShowAdPoint(
        POINT, [&](const network::AdOptions& given) { options = given; }, [&] { ++fails; });
    // An open window is not enough: it must also have finished opening before the test reads the
    // current screen and closes it.
    ASSERT_TRUE(RunUntil([this] { return RewardWindow() != nullptr && !RewardWindow()->IsOpening(); }, 120))
        << "the test partner shows its advert as the test reward window";
    EXPECT_TRUE(Controller().IsAdShowing());
    EXPECT_EQ(Game::Windows()->CurrentScreen().Value().Get(), RewardWindow());
    // The window stands for the advert: it ends as the advert would, by closing.
    RewardWindow()->Close();
    ASSERT_TRUE(RunUntil([this] { return RewardWindow() == nullptr; }, 120));
    ASSERT_TRUE(RunUntil([&] { return options.has_value(); }, 120));
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(RewardWindow(), nullptr);
    EXPECT_EQ(options->Adp_id, POINT);
    EXPECT_EQ(options->PartnerAdp_id, 1) << "the stand-in's partner point";
    // The mark is checked three times: set once the advert is watched, still set after the
    // double-reward answer, cleared after the ad-show answer.
    EXPECT_TRUE(Point().IsDirty);
    EXPECT_FALSE(Point().IsAvailableReward()) << "a watched point is not offered again before the server says so";

    ASSERT_TRUE(Send(std::make_shared<network::LevelDoubleRewardOperation>(options)));
    const std::vector<std::string> doubled = BodiesWith("\"level_reward_double\"");
    // Exactly one request may ask for the reward; the ASSERT also guards the index below.
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_NE(doubled[0].find("\"adp_id\":1"), std::string::npos) << doubled[0];
    EXPECT_TRUE(Point().IsDirty) << "that answer does not send the point again";
    ASSERT_TRUE(
        Send(std::make_shared<network::AdShowOperation>(POINT, 1, "test_ad", std::nullopt, true, std::nullopt)));
    EXPECT_FALSE(Point().IsDirty) << "the answer that resends the point clears the mark";
}

TEST_F(AdvertisingRootTest, AReloadWhileAnAdvertLoadsOrShowsDestroysThePartnerAndTheNextLoadRemakesIt) {
    Start();
    // The order matters. Start leaves a partner that is still loading, which the first round
    // needs, and each round ends with a loaded one, which suits the second. Swapped, the loading
    // round would find its partner already loaded and fail.
    for (bool showing : {false, true}) {
        SCOPED_TRACE(showing ? "showing" : "loading");
        mobile::AbstractMobileAdvertising* partner = Partner();
        ASSERT_NE(partner, nullptr);
        // Taken while the partner lives: the handle turns false when the object is destroyed,
        // which the raw pointer cannot show.
        engine::Handle<mobile::AbstractMobileAdvertising> old(partner);
        // Counts success and failure alike, since neither may arrive once the reload has destroyed
        // the partner.
        int calls = 0;
        if (showing) {
            ASSERT_TRUE(RunUntil([partner] { return partner->IsRewardLoadedReactive().Value(); }, 600));
            Controller().ShowAdPoint(
                POINT, [&](const network::AdOptions&) { ++calls; }, [&] { ++calls; });
            // The window is left open, so the reload meets an advert in the middle of its showing.
            ASSERT_TRUE(RunUntil([this] { return RewardWindow() != nullptr; }, 120));
        } else {
            ASSERT_FALSE(partner->IsRewardLoadedReactive().Value()) << "still in its three seconds of loading";
        }
        // The promise has only to settle here, either way; RunToOutcome then judges whether the
        // load itself succeeded.
        engine::Promise<void> restarted = Game::GetGameReloader()->Reload(false, false);
        ASSERT_TRUE(RunUntil([&] { return !restarted.IsPending(); }, 600));
        EXPECT_FALSE(old) << "the reload destroyed the partner";
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
        ASSERT_NE(Partner(), nullptr) << "the next load makes it again";
        EXPECT_NE(Partner(), old.Get());
        // Two components would mean that the old partner stayed on the root object or that the
        // load made the partner twice.
        EXPECT_EQ(game->GetGameObject().GetComponents<mobile::TestAdvertising>().size(), 1u);
        ASSERT_TRUE(RunUntil([this] { return Partner()->IsRewardLoadedReactive().Value(); }, 600));
        // A condition that never holds makes RunUntil use up its whole limit. This gives a late
        // callback of the old partner time to show itself before the count is checked.
        RunUntil([] { return false; }, 240);
        EXPECT_EQ(calls, 0) << "nothing of the destroyed partner calls back";
        EXPECT_FALSE(Controller().IsAdShowing());
    }
}

TEST_F(AdvertisingRootTest, TheStartUpWaitsForTheAdNetworksConsentFormWhenTheServerAsksForIt) {
    auto scripted = std::make_unique<engine::sdk::FakeAdConsent>();
    // Ownership moves into the services below; the reference stays usable because the game keeps
    // this same object, as the identity check further down confirms.
    engine::sdk::FakeAdConsent& consent = *scripted;
    // Scripted before Begin, since the start-up asks for consent by itself. A pending result stays
    // open until CompletePending.
    consent.Script(engine::sdk::FakeAdConsent::Pending());
    game::GameServices services;
    services.consent = std::move(scripted);
    Begin(true, std::move(services));
    // The result is not checked here: if the call never comes, the comparison below fails and
    // prints the calls.
    RunUntil([&] { return !consent.Calls().empty(); }, 600);
    EXPECT_EQ(consent.Calls(), std::vector<std::string>{"gather"});
    RunUntil([] { return false; }, 120);
    EXPECT_EQ(game->State(), LoadState::Loading) << "the consent step holds the start-up";
    EXPECT_EQ(Game::ConsentController(), &consent);
    ASSERT_TRUE(consent.CompletePending());
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    // Still a single "gather": completing the form lets the start-up go on without asking again.
    EXPECT_EQ(consent.Calls(), std::vector<std::string>{"gather"});
}

TEST_F(AdvertisingRootTest, AConsentFormThatFailsIsLoggedAndTheStartUpGoesOn) {
    auto scripted = std::make_unique<engine::sdk::FakeAdConsent>();
    // The reason given here comes back in the expected log line, behind the error's type name.
    scripted->Script(engine::sdk::FakeAdConsent::Failure("form unavailable"));
    game::GameServices services;
    services.consent = std::move(scripted);
    Begin(true, std::move(services));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_EQ(CountLogs("the consent form failed: ConsentFormError: form unavailable; the start goes on"), 1);
}

TEST_F(AdvertisingRootTest, TheUnscriptedConsentServiceGivesConsentAtOnce) {
    Begin(true);
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_EQ(Consent().Calls(), std::vector<std::string>{"gather"});
}

TEST_F(AdvertisingRootTest, TheFirstNetworksSettingsMakeItsPartnerOnTheRealSdkSeam) {
    Start();
    EXPECT_EQ(Controller().GetAdMob(), nullptr) << "the stand-in names only the test partner";
    Controller().UpdatePartner("admob", {{"ga_bn", "banner-unit"}, {"app_open", "open-unit"}});
    mobile::AdmobAdvertising* admob = Controller().GetAdMob();
    ASSERT_NE(admob, nullptr);
    RunUntil([admob] { return admob->WasAsyncInited(); }, 60);
    EXPECT_TRUE(admob->WasAsyncInited()) << "started behind the native start-up chain";
    EXPECT_TRUE(game->LoadNativeLibrariesPromise().IsResolved());
    // A banner is requested just before the partners are destroyed, so the destruction happens
    // with that request already made. The `admob` pointer is not used after this.
    admob->LoadBannerAd(core::AdSizeType::Standard, mobile::AdPosition::Bottom);
    Controller().DestroyPartners();
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(Controller().GetAdMob(), nullptr);
}

TEST_F(AdvertisingRootTest, TheSecondNetworkIsMadeFromItsSettingsAndEveryAnswersSegmentReachesItsSdk) {
    // Set before Start, because the user record that makes the partner arrives during the
    // start-up.
    rewrite_user = [](engine::json::Json& user) {
        // Two different places: the partner's settings go under "adv_partners", the segment under
        // the user's own "iron_source".
        user["adv_partners"]["iron_source"] = {{"is_rwrd", "reward-key"}};
        user["iron_source"] = {{"level", 3}, {"user_creation_data", 1690000000}, {"is_paying", 0}, {"iap_total", 0}};
    };
    Start();
    ASSERT_NE(Controller().PartnerObject("iron_source"), nullptr);
    const std::vector<std::string>& calls = game->MediationSdk().Calls();
    // The "is_rwrd" value is the key in this call. The init must happen exactly once, while the
    // segment may be sent again with later answers, hence "at least one" below.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "init reward-key rewarded"), 1);
    // The numbers are level, user_creation_data, is_paying and iap_total from the rewritten
    // record, in that order.
    EXPECT_GE(std::count(calls.begin(), calls.end(), "segment 3 1690000000 0 0"), 1);
    EXPECT_TRUE(RunUntil([this] { return !BodiesWith("iron_source_set_segment").empty(); }, 600))
        << "the segment goes to the server's event log";
}

TEST_F(AdvertisingRootTest, ANetworkCallbackFromAnotherThreadWaitsForTheGamesMainThread) {
    Start();
    mobile::AbstractMobileAdvertising* partner = Partner();
    ASSERT_TRUE(RunUntil([partner] { return partner->IsRewardLoadedReactive().Value(); }, 600));
    std::thread sdk([partner] { partner->OnRewardLoadFailed("from the network's thread", true); });
    // Joined before the check, so the callback has fully returned: a state that is still LOADED
    // then means the change is waiting, not that the thread was slow.
    sdk.join();
    EXPECT_EQ(partner->CurrentRewardState(), mobile::AbstractMobileAdvertising::State::LOADED)
        << "queued for the main thread";
    // One step of the main loop is enough to carry out the queued change.
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(partner->CurrentRewardState(), mobile::AbstractMobileAdvertising::State::FAILED);
    EXPECT_FALSE(partner->IsRewardLoadedReactive().Value());
}

} // namespace
