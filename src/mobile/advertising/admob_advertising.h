#pragma once

#include "core/ad_size_type.h"
#include "engine/disposable.h"
#include "engine/sdk/ad_network_sdk.h"
#include "mobile/advertising/abstract_mobile_advertising.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace network {
class IOperation;
}

namespace mobile {

// What the first network's partner reaches besides its SDK; each missing one is skipped.
struct AdmobServices {
    engine::sdk::IAdNetworkSdk* sdk = nullptr;
    // The chain of native-library starts: the SDK starts after it, and later starts wait for the SDK.
    std::function<engine::Promise<void>&()> native_libraries;
    // The player's app-open point of that id may be used now.
    std::function<bool(int32_t point)> is_app_open_available;
    // Queues a fire-and-forget request for the next batch.
    std::function<void(std::shared_ptr<network::IOperation>)> send_batched;
};

// The partner of the first ad network ("admob"): the banner, the native banner and the app-open advert shown when
// the game comes back to the foreground. It shows no rewarded adverts, interstitials or rewarded interstitials.
// Everything the SDK reports is handed to the main thread, in order, while the partner lives.
class AdmobAdvertising : public AbstractMobileAdvertising {
public:
    static constexpr const char* NAME = "admob";
    static constexpr const char* GA_RWRD = "ga_rwrd";
    static constexpr const char* GA_RWRD_INT = "ga_rwrd_int";
    static constexpr const char* GA_INT = "ga_int";
    static constexpr const char* GA_NATIVE_BANNER = "ga_nbanner";
    static constexpr const char* GA_BANNER = "ga_bn";
    static constexpr const char* GA_APP_OPEN = "app_open";
    static constexpr int32_t AD_APP_OPEN = 20;

    static constexpr const char* NOT_IMPLEMENTED = "not implemented";

    AdmobAdvertising(AdvertisingEnvironment environment, AdmobServices services);

    std::string Name() const override { return NAME; }
    bool IsNativeBannerPosible() const override { return NativeAd() != nullptr; }
    void UpdateData(const std::map<std::string, std::string>& data) override;

    using AbstractMobileAdvertising::LoadBannerAd;
    void LoadBannerAd(core::AdSizeType size, AdPosition position);
    void LoadBannerAd(int ad_size, int position) override {
        LoadBannerAd(static_cast<core::AdSizeType>(ad_size), static_cast<AdPosition>(position));
    }
    void BannerShow() override;
    void BannerHide() override;
    void BannerDestroy() override;

    // Shows the held app-open advert when it may be shown now.
    void ShowAppOpenAd() override;
    bool IsAppOpenAdAvailable();
    void LoadAppOpenAd();
    engine::Promise<void> TryShowAppStartAd();
    void LoadNativeBanner();
    // The last native advert's revenue as "currencyCode", "precision", "value"; none before one.
    std::optional<engine::json::Json> GetAdOptions() const;
    void OnNativeAdShow(int32_t point);

    // The last native advert the network delivered, and its revenue: shared by every partner of this network.
    static const std::shared_ptr<engine::sdk::INativeAd>& NativeAd();
    static const std::optional<engine::sdk::AdValue>& NativeAdValue();

    bool WasAsyncInited() const { return m_was_async_inited; }
    const std::string& NativeBannerId() const { return m_native_banner_id; }
    const std::string& RewardedInterstitialId() const { return m_rewarded_interstitial_id; }

protected:
    // This network serves none of these kinds: the show fails with "not implemented" and ends, so the partner is
    // not left showing with the sound off.
    void StartShowInterstitial() override;
    void StartShowReward() override;
    void StartShowRewardedInterstitial() override;
    void OnDestroy() override;

private:
    void Init();
    void OnAppStateChanged(engine::sdk::AppState state);
    void OnAppOpenLoaded(std::shared_ptr<engine::sdk::IAppOpenAd> advert, const std::string& error);
    // The action on the main thread while the partner lives.
    std::function<void()> Live(std::function<void()> action);

    AdmobServices m_services;
    std::string m_reward_id;
    std::string m_rewarded_interstitial_id;
    std::string m_interstitial_id;
    std::string m_app_open_id;
    std::string m_native_banner_id;
    std::shared_ptr<engine::sdk::IAppOpenAd> m_app_open_ad;
    bool m_was_async_inited = false;
    std::unique_ptr<engine::sdk::IBannerView> m_banner_view;
    engine::Disposable m_app_state;
    engine::Promise<void> m_init_promise;
};

} // namespace mobile
