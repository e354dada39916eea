/*
 * Runs the social advertising partner against a scripted host that leaves each request pending
 * until the test answers or rejects it. A test first feeds in settings, which makes the partner
 * ask the host what can be shown, then starts a show, settles its request and steps frames for the
 * delayed parts. The results are read from the host's calls, the sound and lock events, the advert
 * statuses and the partner's own state. Requests are settled oldest first, so the order in which
 * the partner sends them matters.
 */
#include "core/event_controller.h"
#include "core/game_events.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/utils_timing.h"
#include "mobile/advertising/advertising_controller.h"
#include "mobile/advertising/social_advertising.h"
#include "player_fixture.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using mobile::SocialAdvertising;
using State = mobile::AbstractMobileAdvertising::State;
using Status = core::AdUpdateStatus;

// The host page and social network: records each call and keeps each request pending until the test answers it.
class ScriptedHost : public mobile::ISocialAdverts {
public:
    // Returns a copy that shares its state with the queued promise, which is how a later Answer or
    // Reject reaches the partner.
    engine::Promise<engine::json::Json> Request(const std::string& state, const engine::json::Json& params) override {
        calls.push_back(state + " " + params.dump());
        pending.emplace_back();
        return pending.back();
    }
    bool IsPageAvailable() const override { return page; }
    void CallPage(const std::string& function) override { calls.push_back("page " + function); }

    // Settles the oldest request, and pending must not be empty. The promise leaves the queue
    // before it is resolved, because continuations run inside Resolve and may call Request, which
    // appends to the same queue.
    void Answer(const engine::json::Json& answer) {
        engine::Promise<engine::json::Json> next = pending.front();
        pending.pop_front();
        next.Resolve(answer);
    }
    void Reject() {
        engine::Promise<engine::json::Json> next = pending.front();
        pending.pop_front();
        next.Reject(engine::Error("Host", "refused"));
    }

    std::vector<std::string> calls;
    std::deque<engine::Promise<engine::json::Json>> pending;
    bool page = true;
};

class SocialHost : public engine::Component {};

class SocialAdvertisingTest : public player_test::PlayerFixture {
protected:
    SocialAdvertisingTest() {
        root = &engine.CreateObject("Game");
        foundation::Utils::SetMainContainer(&root->AddComponent<SocialHost>());
        // The second hook only counts its calls; the tests use it to see that a failed show was
        // reported.
        controller.SetHooks({nullptr, [this](const std::string&, const std::string&, const std::string&) {
                                 ++empty_videos;
                             }});
        mobile::AdvertisingEnvironment env;
        env.mute = [this] { events.emplace_back("mute"); };
        env.unmute = [this] { events.emplace_back("unmute"); };
        env.lock = [this](const std::string& key) { events.push_back("lock " + key); };
        env.unlock = [this](const std::string& key) { events.push_back("unlock " + key); };
        partner = &root->AddComponent<SocialAdvertising>(env, controller, host);
        core::EventController::AddListener(on_status);
    }
    ~SocialAdvertisingTest() override {
        // The listener is registered with a controller outside the fixture, so it has to go before
        // on_status and the list it writes to are destroyed.
        core::EventController::RemoveListener(on_status);
        foundation::Utils::SetMainContainer(nullptr);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0f / 60);
        }
    }
    // Started, with the host's first two existence answers given.
    void Started(bool exists) {
        // The first settings send two requests, for the rewarded and the rewarded interstitial
        // kind, and both are answered here. The recorded calls are then cleared, so a test's own
        // list begins with its show.
        partner->UpdateData({});
        host.Answer(exists);
        host.Answer(exists);
        host.calls.clear();
    }

    // Gets the root through a callback because root is still null when the controller is
    // constructed; the constructor body sets it later.
    mobile::AdvertisingController controller{context, [this] { return root; }};
    engine::GameObject* root = nullptr;
    ScriptedHost host;
    SocialAdvertising* partner = nullptr;
    std::vector<std::string> events;
    std::vector<Status> statuses;
    int empty_videos = 0;
    core::EventDelegate<core::GameEvents::UserAdsWatchStatusUpdate> on_status{
        this, "statuses", [this](const core::GameEvents::UserAdsWatchStatusUpdate& e) {
            if (e.status != Status::None) {
                statuses.push_back(e.status);
            }
        }};
};

TEST_F(SocialAdvertisingTest, FirstSettingsAskTheHostTwiceAndATrueAnswerLoadsThreeKinds) {
    partner->UpdateData({{"anything", "1"}});
    EXPECT_TRUE(partner->Inited());
    partner->UpdateData({});
    ASSERT_EQ(host.calls.size(), 2u) << "rewarded and rewarded interstitial; later settings ask nothing";
    EXPECT_EQ(host.calls[0], R"(prepareMidroll {"ref":"AdvPrepare","loc":0})");
    // Answers only the first request. All three kinds count as loaded from that one answer, while
    // the second request is still pending.
    host.Answer(true);
    EXPECT_TRUE(partner->IsRewardLoadedReactive().Value());
    EXPECT_TRUE(partner->IsInterstitialLoadedReactive().Value());
    EXPECT_TRUE(partner->IsRewardedInterstitialLoadedReactive().Value());
    EXPECT_EQ(partner->CurrentRewardedInterstitialState(), State::LOADED);
}

TEST_F(SocialAdvertisingTest, HostAnswersOtherThanTrueFailTheRewardedLoadAndKeepItWaiting) {
    struct Case {
        const char* name;
        bool reject;
        engine::json::Json answer;
    };
    // The load accepts nothing but a boolean true: false, a string and a rejection all end in the
    // same state.
    const Case cases[] = {{"false", false, false}, {"not a boolean", false, "yes"}, {"rejected", true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& fresh = engine.CreateObject("p").AddComponent<SocialAdvertising>(mobile::AdvertisingEnvironment{},
                                                                               controller, host);
        // Each round leaves its second request unanswered. Left in the queue, it would be the
        // oldest and would take the answer meant for the new partner.
        host.pending.clear();
        fresh.UpdateData({});
        c.reject ? host.Reject() : host.Answer(c.answer);
        EXPECT_EQ(fresh.CurrentRewardState(), State::LOADING) << "counts as loading until the reload";
        EXPECT_FALSE(fresh.IsRewardLoadedReactive().Value());
        EXPECT_FALSE(fresh.IsInterstitialLoadedReactive().Value());
        engine.Destroy(fresh);
    }
}

TEST_F(SocialAdvertisingTest, RewardedShowHidesTheGameThenRewardsAfterTheHostsSuccess) {
    Started(true);
    std::optional<network::AdOptions> options;
    int fails = 0;
    // The callback only marks that the reward arrived; the optional serves as a flag and its
    // contents are not used.
    ASSERT_TRUE(partner->ShowRewardAd(5, [&](const player::AdvertParams&) { options.emplace(); }, [&] { ++fails; }));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"page hideGame", R"(showMidroll {"ref":"AdvShow","loc":0})"}));
    EXPECT_EQ(events, (std::vector<std::string>{"mute", "lock [ADS][SOCIAL] ", "mute"}));
    // A show succeeds when its request resolves, even with null, whereas a load needs the value
    // true.
    host.Answer(nullptr);
    EXPECT_EQ(host.calls.back(), "page showGame");
    EXPECT_EQ(events.back(), "unmute");
    // Eleven frames are about 0.18 s, just short of the 0.2 s delay. The 25 frames after them
    // bring the total to 0.6 s, well past it.
    Frames(11);
    EXPECT_EQ(statuses, std::vector<Status>{Status::Successed});
    EXPECT_FALSE(options) << "the reward waits 0.2 s of real time";
    Frames(25);
    EXPECT_TRUE(options);
    EXPECT_EQ(fails, 0);
}

TEST_F(SocialAdvertisingTest, InterstitialClosesTwoTenthsOfASecondAfterSuccessWithoutASuccessStatus) {
    Started(true);
    int completes = 0;
    partner->ShowInterstitial(3, [&](const player::AdvertParams&) { ++completes; }, nullptr);
    ASSERT_TRUE(partner->IsAdShowing());
    host.Answer(true);
    Frames(11);
    EXPECT_TRUE(partner->IsAdShowing()) << "not closed before 0.2 s";
    // Together with the first 11 this makes 23 frames, about 0.38 s, so the 0.2 s delay is over.
    Frames(12);
    EXPECT_FALSE(partner->IsAdShowing());
    // Showing uses up the loaded advert, so the interstitial is no longer reported as ready.
    EXPECT_FALSE(partner->IsInterstitialLoadedReactive().Value());
    EXPECT_TRUE(statuses.empty()) << "neither a success nor a close status";
    EXPECT_EQ(completes, 1);
}

// A failed host show reports "video error" as a rewarded load failure whatever the kind, gives input and sound back,
// and no longer leaves the partner showing, so the next advert can play.
TEST_F(SocialAdvertisingTest, FailedShowOfEveryKindEndsTheShowAndReportsVideoError) {
    using Kind = SocialAdvertising::RewardType;
    for (Kind kind : {Kind::Reward, Kind::Interstitial, Kind::RewardedIntestitial}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto& fresh = engine.CreateObject("p").AddComponent<SocialAdvertising>(mobile::AdvertisingEnvironment{},
                                                                               controller, host);
        host.pending.clear();
        fresh.UpdateData({});
        host.Answer(true);
        host.Answer(true);
        int closes = 0;
        // The counter belongs to the fixture and is shared by all rounds, so it restarts for each
        // kind.
        empty_videos = 0;
        if (kind == Kind::Reward) {
            ASSERT_TRUE(fresh.ShowRewardAd(5, nullptr, [&] { ++closes; }));
        } else if (kind == Kind::Interstitial) {
            fresh.ShowInterstitial(5, nullptr, [&] { ++closes; });
        } else {
            ASSERT_TRUE(fresh.ShowRewardedInterstitialAd(5, nullptr, [&] { ++closes; }));
        }
        ASSERT_TRUE(fresh.IsAdShowing());
        host.Reject();
        // The show ends inside the Reject call; no frame is needed.
        EXPECT_FALSE(fresh.IsAdShowing());
        EXPECT_EQ(closes, 1) << "the caller hears the failure once";
        EXPECT_EQ(empty_videos, 1);
        EXPECT_EQ(fresh.CurrentRewardState(), State::LOADING);
        EXPECT_FALSE(fresh.IsRewardLoadedReactive().Value());
        // One second of frames gives any delayed close the chance to run, so a second report to
        // the caller would show up here.
        Frames(60);
        EXPECT_EQ(closes, 1);
        engine.Destroy(fresh);
        Frames(1);
    }
    // The partners in the loop had an empty environment and recorded no events. The fixture's own
    // partner is used here to check that the lock and the sound are released, in that order.
    Started(true);
    events.clear();
    ASSERT_TRUE(partner->ShowRewardAd(5, nullptr, nullptr));
    host.Reject();
    EXPECT_EQ(events, (std::vector<std::string>{"mute", "lock [ADS][SOCIAL] ", "mute", "unlock [ADS][SOCIAL] ",
                                                "unmute"}));
    // Empties the queue so that the next answer goes to the request made by LoadRewardAd. The
    // explicit load is needed because the failed show left no rewarded advert ready.
    host.pending.clear();
    partner->LoadRewardAd();
    host.Answer(true);
    EXPECT_TRUE(partner->ShowRewardAd(6, nullptr, nullptr)) << "the partner shows again after a failed show";
}

TEST_F(SocialAdvertisingTest, AnswersAfterTheReloadReachNothing) {
    partner->UpdateData({});
    ASSERT_EQ(host.pending.size(), 2u);
    // Destroys the partner with both requests still open, then settles one each way, so the
    // success and the failure path are both tried without their owner. The 30 frames after that
    // cover half a second, longer than the 0.2 s delays.
    engine.Destroy(*partner);
    Frames(1);
    host.Answer(true);
    host.Reject();
    Frames(30);
    EXPECT_TRUE(statuses.empty());
}

} // namespace
