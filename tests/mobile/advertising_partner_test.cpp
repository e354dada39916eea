/*
 * Plays the advert network against the abstract advertising partner: a small subclass records
 * which show was started, and the tests call the network's callbacks themselves. The usual path is
 * load, loaded callback, show, outcome callback, a few engine frames, then a look at state, caller
 * callbacks, sound hooks and events. The frames matter because some closes, and the reloads, are
 * settled by later ticks. Event listeners, the main-thread poster and the rewarded streams are
 * global, so what a test registers has to be undone.
 */
#include "core/event_controller.h"
#include "core/game_events.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sdk/main_thread.h"
#include "foundation/utils_timing.h"
#include "mobile/advertising/abstract_mobile_advertising.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using mobile::AbstractMobileAdvertising;
using State = AbstractMobileAdvertising::State;

class ScriptedPartner : public AbstractMobileAdvertising {
public:
    using AbstractMobileAdvertising::AbstractMobileAdvertising;
    std::string Name() const override { return "scripted"; }
    void UpdateData(const std::map<std::string, std::string>&) override { SetInited(true); }
    void StartShowReward() override { calls.emplace_back("show reward"); }
    void StartShowInterstitial() override { calls.emplace_back("show interstitial"); }
    void StartShowRewardedInterstitial() override { calls.emplace_back("show rewarded interstitial"); }
    void StartShowOfferwall() override { calls.emplace_back("show offerwall"); }
    std::vector<std::string> calls;
};

class PartnerHost : public engine::Component {};

class AdvertisingPartnerTest : public ::testing::Test {
protected:
    AdvertisingPartnerTest() {
        engine.Log().SetEcho(false);
        engine.SetClock(std::make_unique<engine::ManualClock>(1700000000000LL, 0));
        engine::GameObject& root = engine.CreateObject("Game");
        foundation::Utils::SetMainContainer(&root.AddComponent<PartnerHost>());
        mobile::AdvertisingEnvironment env;
        env.now = [this] { return now; };
        env.mute = [this] { ++mutes; };
        env.unmute = [this] { ++unmutes; };
        // The game object owns the partner; this plain pointer is dead once a test destroys the
        // component.
        partner = &root.AddComponent<ScriptedPartner>(env);
        // Keeps only this partner's lines and cuts off the tag: "[ADS][SCRIPTED] " is 5 + 10 + 1 =
        // 16 characters, so a new Name() needs a new prefix and a new length.
        log_token = engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType) {
            if (message.starts_with("[ADS][SCRIPTED] ")) {
                lines.push_back(message.substr(16));
            }
        });
        core::EventController::AddListener(on_status);
        core::EventController::AddListener(on_updated);
    }
    // A destructor body runs before the members go, so the global registrations are undone while
    // the delegates and lists still exist. The poster is cleared because the thread test installs
    // one that captures a queue local to its own body.
    ~AdvertisingPartnerTest() override {
        core::EventController::RemoveListener(on_status);
        core::EventController::RemoveListener(on_updated);
        engine.Log().Unsubscribe(log_token);
        foundation::Utils::SetMainContainer(nullptr);
        engine::sdk::SetMainThreadPoster(nullptr);
    }
    // Sixty frames make one second of engine time; the separate `now` field does not move with
    // them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0f / 60);
        }
    }
    // With a main-thread poster installed, the partner becomes LOADED only once the posted action
    // has been run.
    void LoadReward() {
        partner->LoadRewardAd();
        partner->OnRewardLoaded();
    }

    engine::Engine engine;
    ScriptedPartner* partner = nullptr;
    int64_t now = 1000;
    int mutes = 0;
    int unmutes = 0;
    int log_token = 0;
    std::vector<std::string> lines;
    std::vector<core::AdUpdateStatus> statuses;
    int updated = 0;
    core::EventDelegate<core::GameEvents::UserAdsWatchStatusUpdate> on_status{
        this, "statuses", [this](const core::GameEvents::UserAdsWatchStatusUpdate& e) { statuses.push_back(e.status); }};
    core::EventDelegate<core::GameEvents::UserAdsUpdated> on_updated{
        this, "updated", [this](const core::GameEvents::UserAdsUpdated&) { ++updated; }};
};

TEST_F(AdvertisingPartnerTest, FreshPartnerOffersRewardedInterstitialButNoReward) {
    EXPECT_TRUE(partner->IsRewardedInterstitialPossible());
    EXPECT_FALSE(partner->IsRewardPossible());
    EXPECT_EQ(partner->Tag(), "[ADS][SCRIPTED] ");
}

TEST_F(AdvertisingPartnerTest, RewardThenCloseCompletesOnceAndNeverCloses) {
    LoadReward();
    int completes = 0;
    int closes = 0;
    ASSERT_TRUE(partner->ShowRewardAd(7, [&](const player::AdvertParams&) { ++completes; }, [&] { ++closes; }));
    EXPECT_TRUE(partner->IsAdShowing());
    // The refused show would add 10 to a counter, so a stray call of its callbacks cannot pass for
    // the single completion checked below.
    EXPECT_FALSE(partner->ShowRewardAd(8, [&](const player::AdvertParams&) { completes += 10; }, [&] { closes += 10; }))
        << "one advert at a time";
    partner->OnRewarded("", std::nullopt);
    partner->OnRewardClosed(std::nullopt);
    Frames(15);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(partner->CurrentRewardState(), State::LOADING) << "closed while flagged loaded: reloads";
    EXPECT_FALSE(partner->IsAdShowing());
    EXPECT_EQ(mutes, 1);
    EXPECT_EQ(unmutes, 1);
}

// The value must be a number from end to end: "12x" is not read as 12 but falls back to 900, like
// "x". -1 is kept as it is and stands for no reload, which the second half tries on the fixture's
// partner.
TEST_F(AdvertisingPartnerTest, ErrorTimeoutSettingsTable) {
    struct Case {
        const char* value;
        int expected;
    };
    for (const Case& c : {Case{"-1", -1}, Case{"x", 900}, Case{"12x", 900}, Case{"30", 30}}) {
        ScriptedPartner& fresh = engine.CreateObject("p").AddComponent<ScriptedPartner>(mobile::AdvertisingEnvironment{});
        std::map<std::string, std::string> settings{{"err_timeout", c.value}};
        fresh.UpdateServerSettings(&settings);
        EXPECT_EQ(fresh.ErrorTimeout(), c.expected) << c.value;
    }
    std::map<std::string, std::string> off{{"err_timeout", "-1"}};
    partner->UpdateServerSettings(&off);
    partner->LoadRewardAd();
    partner->OnRewardLoadFailed("no fill", true);
    Frames(60 * 5);
    EXPECT_EQ(partner->CurrentRewardState(), State::FAILED) << "no reload scheduled";
}

// The network may answer after the banner was given up; that late callback must not bring the
// state back from NONE.
TEST_F(AdvertisingPartnerTest, BannerDestroyedWhileLoadingStaysNone) {
    partner->LoadBannerAd(0, 1);
    partner->BannerDestroy();
    partner->OnBannerLoaded(std::nullopt);
    EXPECT_EQ(partner->CurrentBannerState(), State::NONE);
    EXPECT_FALSE(partner->IsBannerLoaded());
}

// The first show runs from 1000 to 1003 and gives 3. The second runs from 1003 to 993, a
// difference of -10, and is reported as 0, so setting the clock back cannot yield a negative time.
TEST_F(AdvertisingPartnerTest, InterstitialWatchTimeIsNeverNegative) {
    partner->LoadInterstitialAd();
    partner->OnInterstitialLoaded(std::nullopt);
    partner->ShowInterstitial(3, nullptr, nullptr);
    now += 3;
    partner->OnInterstitialClosed(std::nullopt);
    Frames(12);
    EXPECT_EQ(partner->LastInterstitialWatchTime(), 3);
    partner->OnInterstitialLoaded(std::nullopt);
    partner->ShowInterstitial(3, nullptr, nullptr);
    now -= 10;
    partner->OnInterstitialClosed(std::nullopt);
    Frames(12);
    EXPECT_EQ(partner->LastInterstitialWatchTime(), 0);
}

TEST_F(AdvertisingPartnerTest, ForeignThreadFailureWaitsForTheMainThreadAndNothingReachesADestroyedPartner) {
    std::vector<std::function<void()>> queue;
    engine::sdk::SetMainThreadPoster([&queue](std::function<void()> action) { queue.push_back(std::move(action)); });
    LoadReward();
    // The exchange empties the queue before the loop starts, so an action that posts another one
    // does not change the vector being walked.
    for (auto& action : std::exchange(queue, {})) {
        action();
    }
    ASSERT_EQ(partner->CurrentRewardState(), State::LOADED);
    // Joining first means the callback has returned and its action is queued, so the reads below
    // do not race with the thread.
    std::thread sdk([this] { partner->OnRewardLoadFailed("timeout", true); });
    sdk.join();
    EXPECT_EQ(partner->CurrentRewardState(), State::LOADED) << "nothing changes before the main thread runs it";
    for (auto& action : std::exchange(queue, {})) {
        action();
    }
    EXPECT_EQ(partner->CurrentRewardState(), State::FAILED);
    // Queued while the partner lives but run after its destruction, so the action has to notice
    // that its target is gone.
    partner->OnRewardLoaded();
    engine.Destroy(*partner);
    Frames(1);
    for (auto& action : std::exchange(queue, {})) {
        action();
    }
    // A thousand one-second ticks go past the 900 that the settings table falls back to, so a
    // reload timer left by the failure would come due here without its partner. The loop has no
    // expectation; it only has to run through.
    for (int i = 0; i < 1000; ++i) {
        engine.Tick(1.0);
    }
}

// What a rewarded interstitial's network may report after a show, and what the caller and the views get.
TEST_F(AdvertisingPartnerTest, RewardedInterstitialEndingsTable) {
    struct Case {
        const char* name;
        std::function<void(ScriptedPartner&)> script;
        int completes;
        int closes;
        State state;
        bool showing;
        std::vector<core::AdUpdateStatus> statuses;
    };
    using S = core::AdUpdateStatus;
    // A reward outweighs the dismissal after it: one completion and no close. Losing the advert
    // without a reward gives a close, the Closed status and a reload. A failed load also runs the
    // close callback, but sends no status and leaves IsAdShowing true; its second argument decides
    // between FAILED and LOADING.
    const Case cases[] = {
        {"rewarded, dismissed, completed",
         [](ScriptedPartner& p) {
             p.OnRewardedInterstitialRewarded("");
             p.OnRewardedInterstitialDismiss();
             p.OnRewardedInterstitialComplete();
         },
         1, 0, State::LOADED, false, {S::Successed}},
        {"dismissed without a reward", [](ScriptedPartner& p) { p.OnRewardedInterstitialDismiss(); }, 0, 1,
         State::LOADING, false, {S::Closed}},
        {"failed full screen", [](ScriptedPartner& p) { p.OnRewardedInterstitialFailedFullScreen(); }, 0, 1,
         State::LOADING, false, {S::Closed}},
        {"load failed for good", [](ScriptedPartner& p) { p.OnRewardedInterstitialLoadFailed("gone", true); }, 0, 1,
         State::FAILED, true, {}},
        {"load failed, waits for the reload",
         [](ScriptedPartner& p) { p.OnRewardedInterstitialLoadFailed("later", false); }, 0, 1, State::LOADING, true,
         {}},
    };
    int rewards = 0;
    engine::Disposable watch =
        AbstractMobileAdvertising::RewardedInterstitialRewarded().Subscribe([&](const engine::Unit&) { ++rewards; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPartner& p = engine.CreateObject("p").AddComponent<ScriptedPartner>(mobile::AdvertisingEnvironment{});
        EXPECT_FALSE(p.ShowRewardedInterstitialAd(5, nullptr, [] {})) << "not loaded yet";
        p.OnRewardedInterstitialLoaded();
        // Cleared after the refused show and the load, so that statuses raised by those do not
        // count towards the ending.
        statuses.clear();
        rewards = 0;
        int completes = 0;
        int closes = 0;
        // Empty parameters add 1 and filled ones 100, so a total of 1 proves both a single call
        // and empty parameters.
        ASSERT_TRUE(p.ShowRewardedInterstitialAd(
            5, [&](const player::AdvertParams& params) { completes += params ? 100 : 1; }, [&] { ++closes; }));
        c.script(p);
        Frames(15);
        EXPECT_EQ(completes, c.completes) << "the completion gets no parameters";
        EXPECT_EQ(rewards, c.completes);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(p.CurrentRewardedInterstitialState(), c.state);
        EXPECT_FALSE(p.IsRewardedInterstitialLoadedReactive().Value());
        EXPECT_EQ(p.IsAdShowing(), c.showing);
        std::vector<S> seen;
        for (S status : statuses) {
            if (status != S::None) {
                seen.push_back(status);
            }
        }
        EXPECT_EQ(seen, c.statuses);
    }
    EXPECT_EQ(mutes, 0) << "sound stays on for this kind";
    watch.Dispose();
}

// A failed show runs the close callback at once, with no frame in between. A reward raises the
// shared event even when the caller passed no callbacks at all.
TEST_F(AdvertisingPartnerTest, RewardRaisesTheSharedEventAndFailuresReloadAfterTheErrorTime) {
    int rewards = 0;
    engine::Disposable watch =
        AbstractMobileAdvertising::RewardRewarded().Subscribe([&](const engine::Unit&) { ++rewards; });
    LoadReward();
    int closes = 0;
    ASSERT_TRUE(partner->ShowRewardAd(4, nullptr, [&] { ++closes; }));
    partner->OnRewardFailedToShow("broken");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(partner->CurrentRewardState(), State::FAILED);
    EXPECT_FALSE(partner->IsAdShowing()) << "a failed show lets the next one through";
    std::map<std::string, std::string> quick{{"err_timeout", "2"}};
    partner->UpdateServerSettings(&quick);
    partner->OnRewardLoadFailed("again", true);
    // 122 frames are about 2.03 seconds; the two spare frames keep rounding of the 1/60 step from
    // ending just short of the timeout.
    Frames(60 * 2 + 2);
    EXPECT_EQ(partner->CurrentRewardState(), State::LOADING) << "reloaded after the error time";
    partner->OnRewardLoaded();
    ASSERT_TRUE(partner->ShowRewardAd(4, nullptr, nullptr));
    partner->OnRewarded("", std::nullopt);
    Frames(12);
    EXPECT_EQ(rewards, 1);
    watch.Dispose();
}

// A show without a loaded offerwall still sends Closed to the listeners, so views can react
// although the caller hears nothing.
TEST_F(AdvertisingPartnerTest, OfferwallShowsOnlyWhenLoadedAndReportsItsRewardData) {
    int completes = 0;
    int closes = 0;
    partner->ShowOfferwallAd([&](const player::AdvertParams&) { ++completes; }, [&] { ++closes; });
    EXPECT_EQ(closes, 0) << "the callbacks of a show that cannot happen are not called";
    EXPECT_EQ(statuses, std::vector<core::AdUpdateStatus>{core::AdUpdateStatus::Closed});
    EXPECT_TRUE(partner->calls.empty());
    partner->LoadOfferwallAd();
    partner->OnOfferwallLoaded();
    ASSERT_TRUE(partner->IsOfferwallLoadedReactive().Value());
    player::AdvertParams received;
    partner->ShowOfferwallAd([&](const player::AdvertParams& data) { received = data; }, [&] { ++closes; });
    EXPECT_EQ(partner->calls, std::vector<std::string>{"show offerwall"});
    EXPECT_TRUE(partner->IsAdShowing());
    lines.clear();
    // The first reward runs the completion; the second, an empty object, only logs its heading, so
    // `received` keeps the 5 coins. Each key gives one log line, and a null value prints as
    // nothing.
    partner->OnOfferwallRewarded(engine::json::Json::parse(R"({"coins": 5, "note": "x", "none": null})"));
    partner->OnOfferwallRewarded(engine::json::Json::object());
    ASSERT_TRUE(received);
    EXPECT_EQ((*received)["coins"], 5) << "the completion runs once";
    EXPECT_EQ(lines, (std::vector<std::string>{"OFFERWALL reward data:", "OFFERWALL : coins - 5",
                                               "OFFERWALL : note - x", "OFFERWALL : none - ",
                                               "OFFERWALL reward data:"}));
    partner->OnOfferwallClosed();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(partner->IsAdShowing());
    EXPECT_FALSE(partner->IsOfferwallLoadedReactive().Value());
    EXPECT_EQ(mutes, 1);
    // Two unmutes against one mute: the hooks are not called in pairs, so a hook that counted
    // nesting would drift.
    EXPECT_EQ(unmutes, 2);
}

// The close is put off: after 10 frames the banner is still LOADED, after 12 it is NONE. Following
// a failed load the same close changes nothing, while paid data is still taken although no banner
// is loaded.
TEST_F(AdvertisingPartnerTest, BannerClosesOnlyWhenLoadedAndKeepsItsLastRevenue) {
    partner->LoadBannerAd(0, 1);
    partner->OnBannerLoaded(std::nullopt);
    ASSERT_EQ(partner->CurrentBannerState(), State::LOADED);
    partner->OnBannerOpened();
    partner->OnBannerClosed();
    Frames(10);
    EXPECT_EQ(partner->CurrentBannerState(), State::LOADED) << "waits for focus and eleven frames";
    Frames(2);
    EXPECT_EQ(partner->CurrentBannerState(), State::NONE);
    EXPECT_FALSE(partner->IsBannerLoaded());
    partner->OnBannerLoadFailed("no fill");
    partner->OnBannerClosed();
    Frames(12);
    EXPECT_EQ(partner->CurrentBannerState(), State::FAILED) << "a banner that is not loaded ignores the close";
    partner->OnBannerPaidEvent(engine::json::Json::parse(R"({"revenue": 0.5})"));
    ASSERT_TRUE(partner->OnBannerPaidData().Value());
    EXPECT_EQ((*partner->OnBannerPaidData().Value())["revenue"], 0.5);
}

TEST_F(AdvertisingPartnerTest, LoadedFlagsOfFullScreenKindsRaiseUserAdsUpdatedFromTheStart) {
    Frames(1);
    EXPECT_EQ(updated, 4) << "each of the four flags delivers its current value";
    LoadReward();
    partner->OnInterstitialLoaded(std::nullopt);
    EXPECT_EQ(updated, 6);
    partner->LoadBannerAd(0, 0);
    partner->OnBannerLoaded(std::nullopt);
    EXPECT_EQ(updated, 6) << "banners are no full-screen kind";
    // The counter is static and carries over between tests, so only its growth can be checked. The
    // flag is already true at this second callback, so no further update event follows and the
    // final count stays 6.
    const int32_t before = AbstractMobileAdvertising::InterstitialsCount().Value();
    partner->OnInterstitialLoaded(std::nullopt);
    EXPECT_EQ(AbstractMobileAdvertising::InterstitialsCount().Value(), before + 1);
    engine.Destroy(*partner);
    Frames(1);
    EXPECT_EQ(updated, 6);
}

} // namespace
