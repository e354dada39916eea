#pragma once

#include "core/ad_size_type.h"
#include "engine/disposable.h"
#include "engine/promise.h"
#include "engine/sdk/mediation_sdk.h"
#include "mobile/advertising/abstract_mobile_advertising.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace mobile {

// The player's segment as the server sends it under "iron_source".
struct IronSourceServerSegment {
    int32_t Level = 0;
    int64_t UserCreationData = 0;
    int32_t IsPaying = 0;
    double IapTotal = 0.0;

    // None for a value that is not an object; absent or mistyped members read as 0.
    static std::optional<IronSourceServerSegment> FromJson(const engine::json::Json& value);
};

// What the second network's partner reaches besides its SDKs; each missing one is skipped.
struct IronSourceServices {
    engine::sdk::IMediationSdk* sdk = nullptr;
    engine::sdk::IAdQualitySdk* ad_quality = nullptr;
    // The mediation test-suite switch of the backend settings.
    std::function<bool()> is_test_suite;
    // The current player's uid; empty without a player.
    std::function<std::string()> user_uid;
    // Calls the handler with each new uid of the current player while the subscription holds.
    std::function<engine::Disposable(std::function<void(const std::string&)>)> subscribe_uid_change;
    // The attribution partner's advert revenue (network, revenue, the impression's text map).
    std::function<void(const std::string& network, double revenue, const std::map<std::string, std::string>& data)>
        log_ad_revenue;
    // The analytics partner's impression record.
    std::function<void(const engine::sdk::MediationImpression&)> log_impression;
};

// The partner of the second network ("iron_source"): rewarded adverts, interstitials and the banner through the
// mediation SDK, impression revenue to the server and the attribution partner (banners excepted), rewarded and
// interstitial revenue to the advert-quality reporter, and the player's segment to the network. Everything the SDKs
// report is handed to the main thread, in order, while the partner lives.
class IronSourceAdvertising : public AbstractMobileAdvertising {
public:
    static constexpr const char* NAME = "iron_source";
    static constexpr const char* APP_KEY = "app_key_ad_quality";
    static constexpr const char* IS_RWRD = "is_rwrd";
    static constexpr const char* IS_INT = "is_int";
    static constexpr const char* IS_BANNER = "is_bn";
    static constexpr const char* TAG_AD_QUALITY = "[AD_QUALITY]";
    static constexpr const char* NOT_IMPLEMENTED = "not implemented";

    IronSourceAdvertising(AdvertisingEnvironment environment, IronSourceServices services);

    std::string Name() const override { return NAME; }
    void UpdateData(const std::map<std::string, std::string>& data) override;
    void LoadRewardAd() override;
    void LoadInterstitialAd() override;
    void LoadOfferwallAd() override;
    using AbstractMobileAdvertising::LoadBannerAd;
    void LoadBannerAd(core::AdSizeType size, AdPosition position);
    void LoadBannerAd(int ad_size, int position) override {
        LoadBannerAd(static_cast<core::AdSizeType>(ad_size), static_cast<AdPosition>(position));
    }
    void BannerShow() override;
    void BannerHide() override;
    void BannerDestroy() override;

    // Hands the segment to the network and logs it to the server; nothing without a segment.
    static void UpdateSegment(engine::sdk::IMediationSdk& sdk, player::ServerLogs* logs,
                              const std::optional<IronSourceServerSegment>& segment);
    // The advert info as the server and the views read it, keys in the network's order.
    static engine::json::Json ToDictionary(const engine::sdk::MediationAdInfo& info);
    static engine::json::Json ToDictionary(const engine::sdk::MediationImpression& data);
    static engine::sdk::MediationBannerSize ConvertAdmobSizeToIronSource(core::AdSizeType size);
    static engine::sdk::MediationBannerPosition ConvertAdmobPositionToIronSource(AdPosition position);

    void InitAdQuality(const std::string& app_key);
    void OnChangeUserUid(const std::string& uid);
    virtual void adQualitySdkInitSuccess();
    virtual void adQualitySdkInitFailed(int code, const std::string& message);
    engine::Promise<void> AdQualityInit() const { return m_ad_quality_init; }
    bool IsAdQualityStartInit() const { return m_ad_quality_started; }
    bool IsSdkInited() const { return m_sdk_inited; }
    bool IsRewardAdvertLoaded() const {
        return m_services.sdk != nullptr && m_services.sdk->IsRewardedVideoAvailable();
    }
    bool IsInterstitialLoaded() const { return m_services.sdk != nullptr && m_services.sdk->IsInterstitialReady(); }

protected:
    void StartShowReward() override;
    void StartShowInterstitial() override;
    // This network serves no rewarded interstitial: the show fails with "not implemented" and ends.
    void StartShowRewardedInterstitial() override;
    void StartShowOfferwall() override {}
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void AddListeners();
    void CheckRewardLoad();
    void CheckOfferwallLoad();
    void OnSdkInitialized();
    void ReportAdQualityRevenue(engine::sdk::IAdQualitySdk::AdType type, const engine::sdk::MediationAdInfo& info);
    void OnImpression(const engine::sdk::MediationImpression* data, const std::string& all_data);
    void ShowFailed(const char* kind, const engine::sdk::MediationError& error,
                    const engine::sdk::MediationAdInfo* info);
    static player::AdvertParams InfoMap(const engine::sdk::MediationAdInfo* info);

    IronSourceServices m_services;
    std::string m_reward_id;
    std::string m_interstitial_id;
    std::string m_app_key;
    bool m_sdk_inited = false;
    bool m_ad_quality_started = false;
    engine::Promise<void> m_ad_quality_init;
    bool m_last_load_reward_state = false;
    bool m_last_load_offerwall_state = false;
    std::optional<engine::sdk::MediationAdInfo> m_last_banner_info;
    bool m_was_banner_showed = false;
    bool m_listening = false;
    engine::Disposable m_listener;
    engine::Disposable m_uid_change;
};

} // namespace mobile
