/*
 * The partner is run against a fake ad network that records every call as a line of text and
 * answers when the test tells it to. Settings passed to UpdateData start the SDK, but only after
 * the promise for the native libraries has resolved; the partner then puts its own promise in that
 * slot so that later native starts queue behind it. Tests hold or release these steps one by one
 * and compare the recorded calls, the partner's states and the log. The last test lets the answers
 * arrive after the partner has been destroyed.
 */
#include "engine/sdk/fake_ad_network_sdk.h"
#include "mobile/advertising/admob_advertising.h"
#include "partner_fixture.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using mobile::AdmobAdvertising;
using State = mobile::AbstractMobileAdvertising::State;

class AdmobAdvertisingTest : public mobile_test::PartnerFixture {
protected:
    AdmobAdvertisingTest() { partner = &Make(); }
    // The services point back into the fixture, so a test can change libraries or point_open after
    // the partner exists and the partner sees the new value. The promise is handed out by
    // reference because the partner replaces it as well as waiting on it.
    AdmobAdvertising& Make() {
        mobile::AdmobServices services;
        services.sdk = &sdk;
        services.native_libraries = [this]() -> engine::Promise<void>& { return libraries; };
        services.is_app_open_available = [this](int32_t point) {
            points.push_back(point);
            return point_open;
        };
        return engine.CreateObject("p").AddComponent<AdmobAdvertising>(mobile::AdvertisingEnvironment{}, services);
    }
    // The prefix decides how wide the match is: "app open" finds loads, shows and destroys, while
    // "app open show" finds shows alone. Recorded order is kept.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : sdk.Calls()) {
            if (call.starts_with(prefix)) {
                found.push_back(call);
            }
        }
        return found;
    }

    engine::sdk::FakeAdNetworkSdk sdk;
    // Resolved from the outset, so the SDK starts at once unless a test swaps in a pending
    // promise.
    engine::Promise<void> libraries = engine::Promise<void>::Resolved();
    // Every point the partner asks about, in order, which lets a test prove that the question was
    // asked and not merely that no advert appeared.
    std::vector<int32_t> points;
    bool point_open = true;
    AdmobAdvertising* partner = nullptr;
};

TEST_F(AdmobAdvertisingTest, SettingsThatChangeNothingDoNotStartThePartner) {
    partner->UpdateData({});
    // Empty values for known keys and a key the partner does not use both count as no change, so
    // neither starts the SDK.
    partner->UpdateData({{"ga_bn", ""}, {"ga_rwrd", ""}, {"other", "x"}});
    EXPECT_FALSE(partner->Inited());
    EXPECT_TRUE(sdk.Calls().empty());
    partner->UpdateData({{"ga_bn", "banner-1"}});
    EXPECT_TRUE(partner->Inited());
    EXPECT_EQ(sdk.Calls(), std::vector<std::string>{"initialize"});
    EXPECT_TRUE(Logged("[ADS][ADMOB]  ga_bn = banner-1"));
    partner->UpdateData({{"ga_bn", "banner-1"}});
    EXPECT_EQ(sdk.Calls().size(), 1u) << "the same values again start nothing";
}

TEST_F(AdmobAdvertisingTest, NativeBannerAloneStartsTheSdkAfterTheLibrariesAndLoadsAFrameAfterItsStart) {
    engine::Promise<void> before;
    // Both variables share one pending promise. The test keeps its own handle because the partner
    // overwrites the slot, after which resolving libraries would no longer release the wait.
    libraries = before;
    sdk.HoldInitialize();
    partner->UpdateData({{"ga_nbanner", "native-1"}});
    EXPECT_TRUE(partner->Inited());
    EXPECT_TRUE(sdk.Calls().empty()) << "the SDK waits for the native libraries";
    before.Resolve();
    EXPECT_EQ(sdk.Calls(), std::vector<std::string>{"initialize"});
    EXPECT_TRUE(libraries.IsPending()) << "later native starts wait for this SDK";
    // One adapter reports ready and the other does not. The start still completes, and the
    // difference shows in the log alone.
    sdk.CompleteInitialize({{"mediation-a", true}, {"mediation-b", false}});
    EXPECT_TRUE(partner->WasAsyncInited());
    EXPECT_TRUE(libraries.IsResolved());
    EXPECT_TRUE(Logged("[ADS][ADMOB] Adapter: mediation-a is initialized."));
    EXPECT_TRUE(Logged("[ADS][ADMOB] Adapter: mediation-b not ready."));
    EXPECT_TRUE(CallsStartingWith("native").empty());
    // The native load is put off by one frame after the SDK's start, so the list is empty before
    // this tick and holds one load after it.
    Frames(1);
    EXPECT_EQ(CallsStartingWith("native"), std::vector<std::string>{"native load native-1"});
    EXPECT_FALSE(partner->IsNativeBannerPosible());

    auto advert = std::make_shared<engine::sdk::FakeNativeAd>();
    sdk.Native()->loaded(advert);
    EXPECT_TRUE(partner->IsNativeBannerPosible());
    EXPECT_FALSE(partner->GetAdOptions());
    // Options stay empty after loading, since the currency, precision and value arrive with the
    // paid event.
    advert->paid({"USD", 3, 1200});
    ASSERT_TRUE(partner->GetAdOptions());
    EXPECT_EQ(partner->GetAdOptions()->dump(), R"({"currencyCode":"USD","precision":3,"value":1200})");
}

TEST_F(AdmobAdvertisingTest, BannerSizesAndTheShownFlag) {
    partner->BannerShow();
    EXPECT_TRUE(partner->IsBannerShown().Value()) << "set even without a banner view";
    partner->UpdateData({{"ga_bn", "b"}});
    // Standard and SmartBanner end in the same kind of request; AnchoredAdaptive alone asks for
    // the adaptive one. Comparing the last create call works because each load creates a banner
    // anew.
    for (auto [size, expected] :
         {std::pair{core::AdSizeType::Standard, "banner create b standard 1"},
          std::pair{core::AdSizeType::SmartBanner, "banner create b standard 1"},
          std::pair{core::AdSizeType::AnchoredAdaptive, "banner create b adaptive 1"}}) {
        partner->LoadBannerAd(size, mobile::AdPosition::Bottom);
        EXPECT_EQ(CallsStartingWith("banner create").back(), expected);
    }
    sdk.Banner()->loaded();
    EXPECT_EQ(partner->CurrentBannerState(), State::LOADED);
    partner->BannerDestroy();
    EXPECT_FALSE(partner->IsBannerShown().Value());
    EXPECT_EQ(sdk.Calls().back(), "banner destroy");
    EXPECT_EQ(partner->CurrentBannerState(), State::NONE);
}

TEST_F(AdmobAdvertisingTest, ForegroundShowsTheAppOpenAdvertOnlyWhenHeldShowableAndItsPointIsOpen) {
    partner->UpdateData({{"app_open", "open-1"}});
    sdk.SetAppState(engine::sdk::AppState::Foreground);
    EXPECT_TRUE(CallsStartingWith("app open").empty()) << "nothing held";
    EXPECT_TRUE(Logged("[ADS][ADMOB] App State changed to : Foreground"));

    // The promise resolves while the advert is still loading, so a caller waiting on it is not
    // held up by the network.
    ASSERT_TRUE(partner->TryShowAppStartAd().IsResolved());
    EXPECT_EQ(partner->CurrentAppOpenState(), State::LOADING);
    ASSERT_TRUE(sdk.AnswerAppOpen(true));
    EXPECT_EQ(partner->CurrentAppOpenState(), State::LOADED);
    EXPECT_TRUE(partner->IsAppOpenLoadedReactive().Value());
    // The advert is loaded from here on, so a missing show can be blamed on the closed point. The
    // recorded point proves that the partner asked before refusing.
    point_open = false;
    sdk.SetAppState(engine::sdk::AppState::Foreground);
    EXPECT_EQ(CallsStartingWith("app open show").size(), 0u) << "its point is closed";
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.back(), 20);
    point_open = true;
    // Going to the background shows nothing even with the advert held and the point open; the
    // return to the foreground triggers the show.
    sdk.SetAppState(engine::sdk::AppState::Background);
    EXPECT_EQ(CallsStartingWith("app open show").size(), 0u);
    sdk.SetAppState(engine::sdk::AppState::Foreground);
    EXPECT_EQ(CallsStartingWith("app open show").size(), 1u);

    sdk.AppOpen()->closed();
    EXPECT_EQ(CallsStartingWith("app open"),
              (std::vector<std::string>{"app open load open-1", "app open show", "app open destroy",
                                        "app open load open-1"}))
        << "a closed advert is dropped and the next one loads at once";
    EXPECT_EQ(partner->CurrentAppOpenState(), State::LOADING);
    // An error text turns the answer into a failure, which takes the state from LOADING to FAILED.
    ASSERT_TRUE(sdk.AnswerAppOpen(true, "no fill"));
    EXPECT_EQ(partner->CurrentAppOpenState(), State::FAILED);
    EXPECT_TRUE(Logged("[ADS][ADMOB] app open ad failed to load an ad with error : no fill"));
}

// These kinds have no show behind them, yet the close callback must still run once per call and
// the showing flag must drop, or a caller would wait forever and later shows would be blocked. The
// adverts are marked as loaded by hand to get past the readiness check.
TEST_F(AdmobAdvertisingTest, ShowsOfOtherKindsFailAsNotImplementedAndEndTheShow) {
    partner->UpdateData({{"ga_rwrd_int", "ri"}});
    ASSERT_TRUE(partner->WasAsyncInited());
    partner->OnRewardedInterstitialLoaded();
    int closes = 0;
    ASSERT_TRUE(partner->ShowRewardedInterstitialAd(3, nullptr, [&] { ++closes; }));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(partner->IsAdShowing());
    partner->LoadRewardAd();
    partner->OnRewardLoaded();
    ASSERT_TRUE(partner->ShowRewardAd(3, nullptr, [&] { ++closes; }));
    EXPECT_EQ(closes, 2);
    partner->OnInterstitialLoaded(std::nullopt);
    partner->ShowInterstitial(3, nullptr, [&] { ++closes; });
    EXPECT_EQ(closes, 3);
    EXPECT_FALSE(partner->IsAdShowing());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[ADS][ADMOB] not implemented"), 3);
}

TEST_F(AdmobAdvertisingTest, NothingOfTheNetworkReachesADestroyedPartner) {
    // Holding the start leaves the native, banner and app open work unfinished when the partner is
    // destroyed, so the answers below all come too late.
    sdk.HoldInitialize();
    partner->UpdateData({{"ga_nbanner", "n"}, {"ga_bn", "b"}, {"app_open", "o"}});
    partner->LoadBannerAd(core::AdSizeType::Standard, mobile::AdPosition::Top);
    partner->LoadAppOpenAd();
    // The partner pointer must not be used after this; the checks read the fake SDK and the
    // fixture instead.
    engine.Destroy(*partner);
    Frames(1);
    EXPECT_EQ(sdk.Calls().back(), "banner destroy") << "its banner goes with it";
    sdk.CompleteInitialize();
    sdk.Banner()->loaded();
    sdk.AnswerAppOpen(true);
    sdk.SetAppState(engine::sdk::AppState::Foreground);
    Frames(2);
    EXPECT_TRUE(CallsStartingWith("native").empty());
    EXPECT_TRUE(CallsStartingWith("app open show").empty());
    // The partner had put its own promise in this slot. Left pending, it would stall every later
    // native start.
    EXPECT_TRUE(libraries.IsResolved()) << "later native starts do not wait for a partner that is gone";
}

} // namespace
