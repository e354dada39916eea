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
    std::vector<std::string> calls;
};

class Host : public engine::Component {};

class AdvertisingPartnerTest : public ::testing::Test {
protected:
    AdvertisingPartnerTest() {
        engine.Log().SetEcho(false);
        engine.SetClock(std::make_unique<engine::ManualClock>(1700000000000LL, 0));
        engine::GameObject& root = engine.CreateObject("Game");
        foundation::Utils::SetMainContainer(&root.AddComponent<Host>());
        mobile::AdvertisingEnvironment env;
        env.now = [this] { return now; };
        env.mute = [this] { ++mutes; };
        env.unmute = [this] { ++unmutes; };
        partner = &root.AddComponent<ScriptedPartner>(env);
    }
    ~AdvertisingPartnerTest() override {
        foundation::Utils::SetMainContainer(nullptr);
        engine::sdk::SetMainThreadPoster(nullptr);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0f / 60);
        }
    }
    void LoadReward() {
        partner->LoadRewardAd();
        partner->OnRewardLoaded();
    }

    engine::Engine engine;
    ScriptedPartner* partner = nullptr;
    int64_t now = 1000;
    int mutes = 0;
    int unmutes = 0;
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

TEST_F(AdvertisingPartnerTest, BannerDestroyedWhileLoadingStaysNone) {
    partner->LoadBannerAd(0, 1);
    partner->BannerDestroy();
    partner->OnBannerLoaded(std::nullopt);
    EXPECT_EQ(partner->CurrentBannerState(), State::NONE);
    EXPECT_FALSE(partner->IsBannerLoaded());
}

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
    for (auto& action : std::exchange(queue, {})) {
        action();
    }
    ASSERT_EQ(partner->CurrentRewardState(), State::LOADED);
    std::thread sdk([this] { partner->OnRewardLoadFailed("timeout", true); });
    sdk.join();
    EXPECT_EQ(partner->CurrentRewardState(), State::LOADED) << "nothing changes before the main thread runs it";
    for (auto& action : std::exchange(queue, {})) {
        action();
    }
    EXPECT_EQ(partner->CurrentRewardState(), State::FAILED);
    partner->OnRewardLoaded();
    engine.Destroy(*partner);
    Frames(1);
    for (auto& action : std::exchange(queue, {})) {
        action();
    }
    for (int i = 0; i < 1000; ++i) {
        engine.Tick(1.0);
    }
}

} // namespace
