/*
 * Drives the IronSource partner with fake mediation and ad quality SDKs. Calls go out through the
 * partner and are recorded as text; events come back when a test fires the listener that the
 * partner registered. Most tests first pass keys through UpdateData, since a kind is initialised
 * only when its key arrives, then fire events and, for shows, run frames. The user id, revenue log
 * and impression log are lambdas over fixture fields, so a test can change the input or read what
 * was reported.
 */
#include "engine/sdk/fake_mediation_sdk.h"
#include "mobile/advertising/iron_source_advertising.h"
#include "partner_fixture.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using mobile::IronSourceAdvertising;
using State = mobile::AbstractMobileAdvertising::State;
using engine::sdk::MediationListener;

class IronSourceAdvertisingTest : public mobile_test::PartnerFixture {
protected:
    IronSourceAdvertisingTest() {
        mobile::IronSourceServices services;
        services.sdk = &sdk;
        services.ad_quality = &quality;
        services.user_uid = [this] { return uid; };
        // Keeps the handler so that a test can announce a new user id itself; disposing the
        // subscription empties it again.
        services.subscribe_uid_change = [this](std::function<void(const std::string&)> handler) {
            uid_handler = std::move(handler);
            return engine::Disposable::Create([this] { uid_handler = nullptr; });
        };
        services.log_ad_revenue = [this](const std::string& network, double, const std::map<std::string, std::string>&) {
            revenues.push_back(network);
        };
        services.log_impression = [this](const engine::sdk::MediationImpression& data) {
            impressions.push_back(data.ad_unit);
        };
        partner = &root->AddComponent<IronSourceAdvertising>(mobile::AdvertisingEnvironment{}, services);
    }
    // Listener events take a pointer to such a record, so a test keeps it in a local that outlives
    // the Fire call.
    static engine::sdk::MediationAdInfo Info(const char* unit) {
        engine::sdk::MediationAdInfo info;
        info.auction_id = "auction";
        info.ad_unit = unit;
        info.revenue = 0.25;
        return info;
    }

    engine::sdk::FakeMediationSdk sdk;
    engine::sdk::FakeAdQualitySdk quality;
    std::string uid;
    std::function<void(const std::string&)> uid_handler;
    std::vector<std::string> revenues;
    std::vector<std::string> impressions;
    IronSourceAdvertising* partner = nullptr;
};

// An empty key counts as no key, so interstitials are not initialised until the second call brings
// one. The rewarded key, once taken, is not replaced. After the SDK reports its start,
// interstitials are loaded by a call, while the rewarded kind waits in LOADING until an
// availability event, which may carry no info.
TEST_F(IronSourceAdvertisingTest, KeysAreTakenOnceAndTheSdkStartLoadsWhatTheyName) {
    partner->UpdateData({{"is_rwrd", "reward-key"}, {"is_int", ""}, {"is_bn", "banner-key"}});
    EXPECT_TRUE(partner->Inited());
    EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"adapters debug on", "meta is_child_directed=false",
                                                      "init reward-key rewarded", "init banner-key banner"}));
    partner->UpdateData({{"is_rwrd", "other-key"}, {"is_int", "int-key"}});
    EXPECT_EQ(sdk.Calls().back(), "init int-key interstitial") << "a new key counts, a changed one does not";
    EXPECT_EQ(std::count(sdk.Calls().begin(), sdk.Calls().end(), "init other-key rewarded"), 0);
    sdk.Fire([](const MediationListener& l) { l.initialized(); });
    EXPECT_TRUE(partner->IsSdkInited());
    EXPECT_EQ(partner->CurrentRewardState(), State::LOADING);
    EXPECT_EQ(sdk.Calls().back(), "load interstitial");
    sdk.Fire([](const MediationListener& l) { l.rewarded_available(nullptr); });
    EXPECT_EQ(partner->CurrentRewardState(), State::LOADED);
}

TEST_F(IronSourceAdvertisingTest, RewardedShowWithNothingAvailableTakesTheClosePathAndAShownOneRewards) {
    partner->UpdateData({{"is_rwrd", "k"}});
    // The event and the fake's `rewarded_available` field are separate. The event makes the
    // partner LOADED, so the show is accepted, but the field is still false when the SDK is asked.
    // The caller therefore gets true first and the close callback some frames later.
    sdk.Fire([](const MediationListener& l) { l.rewarded_available(nullptr); });
    int completes = 0;
    int closes = 0;
    ASSERT_TRUE(partner->ShowRewardAd(4, [&](const player::AdvertParams&) { ++completes; }, [&] { ++closes; }));
    Frames(12);
    EXPECT_EQ(closes, 1) << "the SDK had nothing: closed with no info";
    EXPECT_EQ(std::count(sdk.Calls().begin(), sdk.Calls().end(), "show rewarded"), 0);

    sdk.rewarded_available = true;
    // No event follows this load: the SDK already has an advert, and the next show is accepted
    // right away.
    partner->LoadRewardAd();
    ASSERT_TRUE(partner->ShowRewardAd(4, [&](const player::AdvertParams&) { ++completes; }, [&] { ++closes; }));
    EXPECT_EQ(sdk.Calls().back(), "show rewarded");
    const engine::sdk::MediationAdInfo info = Info("rewarded_video");
    sdk.Fire([&](const MediationListener& l) { l.rewarded("coins", &info); });
    sdk.Fire([&](const MediationListener& l) { l.rewarded_closed(&info); });
    Frames(12);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(quality.Calls().back(), "revenue REWARDED_VIDEO 0.25") << "the reward's revenue goes to ad quality";
}

// The banner impression goes to the analytics log but is left out of the ad revenue log, while the
// rewarded one goes to both. The null impression still writes its raw data line, which makes
// three, but reaches neither log.
TEST_F(IronSourceAdvertisingTest, ImpressionsOfBannersReachOnlyTheAnalyticsPartner) {
    partner->UpdateData({{"is_bn", "b"}});
    for (const char* unit : {"banner", "rewarded_video"}) {
        engine::sdk::MediationImpression data;
        data.ad_unit = unit;
        data.ad_network = "network-x";
        sdk.Fire([&](const MediationListener& l) { l.impression(&data, "raw"); });
    }
    sdk.Fire([](const MediationListener& l) { l.impression(nullptr, "nothing"); });
    EXPECT_EQ(revenues, std::vector<std::string>{"network-x"});
    EXPECT_EQ(impressions, (std::vector<std::string>{"banner", "rewarded_video"}));
    EXPECT_EQ(CountLines("[ADS][IRON_SOURCE] ImpressionSuccessEvent adUnit: banner - Ignore!"), 1);
    EXPECT_EQ(CountLines("[ADS][IRON_SOURCE] ImpressionSuccessEvent adUnit: rewarded_video - Send!"), 1);
    EXPECT_EQ(CountLines("[ADS][IRON_SOURCE] ImpressionSuccessEvent allData: "), 3);
}

// Two banners are loaded and each is shown twice. All four display calls reach the SDK, but
// "opened" is logged for the first show of each load only, so a new load has to reset that mark.
// The parameters come from the loaded info and vanish on destroy.
TEST_F(IronSourceAdvertisingTest, BannerOpenedIsLoggedOncePerLoadedBanner) {
    partner->UpdateData({{"is_bn", "b"}});
    const engine::sdk::MediationAdInfo info = Info("banner");
    for (int banner = 0; banner < 2; ++banner) {
        partner->LoadBannerAd(core::AdSizeType::Standard, mobile::AdPosition::Bottom);
        sdk.Fire([&](const MediationListener& l) { l.banner_loaded(&info); });
        partner->BannerShow();
        partner->BannerShow();
    }
    EXPECT_EQ(CountLines("[ADS][IRON_SOURCE] BANNER opened"), 2);
    EXPECT_EQ(std::count(sdk.Calls().begin(), sdk.Calls().end(), "banner display"), 4);
    ASSERT_TRUE(partner->BannerParams());
    EXPECT_EQ((*partner->BannerParams())["adUnit"], "banner");
    partner->BannerDestroy();
    EXPECT_FALSE(partner->BannerParams());
    EXPECT_EQ(sdk.Calls().back(), "banner destroy");
}

TEST_F(IronSourceAdvertisingTest, BannerPositionsAndSizesTable) {
    using P = mobile::AdPosition;
    using Pos = engine::sdk::MediationBannerPosition;
    // The SDK side knows only the edges here, so corners fall to their edge and Center falls to
    // the bottom.
    const std::pair<P, Pos> positions[] = {{P::Top, Pos::Top},           {P::Bottom, Pos::Bottom},
                                           {P::TopLeft, Pos::Top},       {P::TopRight, Pos::Top},
                                           {P::BottomLeft, Pos::Bottom}, {P::BottomRight, Pos::Bottom},
                                           {P::Center, Pos::Bottom}};
    for (auto [position, expected] : positions) {
        EXPECT_EQ(IronSourceAdvertising::ConvertAdmobPositionToIronSource(position), expected)
            << static_cast<int>(position);
    }
    using S = engine::sdk::MediationBannerSize;
    EXPECT_EQ(IronSourceAdvertising::ConvertAdmobSizeToIronSource(core::AdSizeType::Standard), S::Standard);
    EXPECT_EQ(IronSourceAdvertising::ConvertAdmobSizeToIronSource(core::AdSizeType::SmartBanner), S::Smart);
    EXPECT_EQ(IronSourceAdvertising::ConvertAdmobSizeToIronSource(core::AdSizeType::AnchoredAdaptive), S::Adaptive);
    // Follows both conversions through a real load: the smart size is kept and the top right
    // corner becomes plain top.
    partner->LoadBannerAd(core::AdSizeType::SmartBanner, P::TopRight);
    EXPECT_EQ(sdk.Calls().back(), "banner load smart top cutouts");
}

TEST_F(IronSourceAdvertisingTest, AdQualityStartsWithoutAUserAndTakesTheUidOnceStarted) {
    // Holds back the reporter's start until Complete, which opens the gap in which the user id
    // changes. The id announced in that gap must not be sent early or lost: the fake records the
    // init alone until Complete, and then the user call.
    quality.Hold();
    partner->UpdateData({{"app_key_ad_quality", "quality-key"}});
    partner->UpdateData({{"app_key_ad_quality", "quality-key"}});
    EXPECT_EQ(quality.Calls(), std::vector<std::string>{"init quality-key -"}) << "started once, no user id";
    EXPECT_EQ(CountLines("[AD_QUALITY] NO USER ID FOR AD QUALITY"), 1);
    // Set before the handler runs, so the service lookup and the handler's argument agree.
    uid = "100042";
    ASSERT_TRUE(uid_handler);
    uid_handler(uid);
    EXPECT_EQ(quality.Calls().size(), 1u) << "waits for the reporter's start";
    quality.Complete();
    EXPECT_EQ(quality.Calls().back(), "user 100042");
    EXPECT_EQ(CountLines("[AD_QUALITY]  UID changed to 100042"), 1);
}

// Comparing the dumped text checks key order as well as values. An unset lifetime revenue keeps
// its key with null, while unset strings are written as empty.
TEST_F(IronSourceAdvertisingTest, AdvertInfoKeysKeepTheNetworksOrder) {
    engine::sdk::MediationAdInfo info = Info("interstitial");
    info.lifetime_revenue.reset();
    EXPECT_EQ(IronSourceAdvertising::ToDictionary(info).dump(),
              R"({"auctionId":"auction","adUnit":"interstitial","country":"","ab":"","segmentName":"",)"
              R"("adNetwork":"","instanceName":"","instanceId":"","revenue":0.25,"precision":"",)"
              R"("lifetimeRevenue":null,"encryptedCPM":""})");
    // An impression has two keys more than an advert info: the placement after the segment name,
    // and the conversion value at the end.
    engine::sdk::MediationImpression data;
    data.conversion_value = 3;
    const engine::json::Json impression = IronSourceAdvertising::ToDictionary(data);
    std::vector<std::string> keys;
    for (auto it = impression.begin(); it != impression.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"auctionId", "adUnit", "country", "ab", "segmentName", "placement",
                                              "adNetwork", "instanceName", "instanceId", "revenue", "precision",
                                              "lifetimeRevenue", "encryptedCPM", "conversionValue"}));
    EXPECT_EQ(impression["conversionValue"], 3);
}

// Equal segments are not filtered out, so two calls give two records, and an absent segment sends
// nothing. The level, creation time, paying mark and total appear in that order. JSON that is not
// an object gives no segment.
TEST_F(IronSourceAdvertisingTest, SegmentsAreForwardedEachTimeAndEventsAfterDestroyReachNothing) {
    const auto segment = mobile::IronSourceServerSegment::FromJson(
        engine::json::Json::parse(R"({"level": 7, "user_creation_data": 1690000000, "is_paying": 1, "iap_total": 4.5})"));
    ASSERT_TRUE(segment);
    IronSourceAdvertising::UpdateSegment(sdk, nullptr, segment);
    IronSourceAdvertising::UpdateSegment(sdk, nullptr, segment);
    IronSourceAdvertising::UpdateSegment(sdk, nullptr, std::nullopt);
    EXPECT_EQ(std::count(sdk.Calls().begin(), sdk.Calls().end(), "segment 7 1690000000 1 4.5"), 2);
    EXPECT_FALSE(mobile::IronSourceServerSegment::FromJson(engine::json::Json("x")));

    partner->UpdateData({{"is_rwrd", "k"}});
    ASSERT_TRUE(sdk.HasListener());
    engine.Destroy(*partner);
    // One frame passes after the destroy before the listener is checked.
    Frames(1);
    EXPECT_FALSE(sdk.HasListener()) << "the listener goes with the partner";
}

} // namespace
