#pragma once

#include "engine/sdk/ad_network_sdk.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

// The first ad network of a build without it, and the tests' scripted one. Records every call in order
// ("initialize", "banner create <unit> <size> <position>", "banner load", "banner show", "banner hide",
// "banner destroy", "native load <unit>", "app open load <unit>", "app open show", "app open destroy"). Unscripted it
// starts at once with no adapters and loads nothing: loads stay pending until the test answers them through the
// kept handlers. Everything it answers goes through the main-thread poster. Main thread only.
class FakeAdNetworkSdk : public IAdNetworkSdk {
public:
    FakeAdNetworkSdk();
    ~FakeAdNetworkSdk() override;

    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) override;
    Disposable SubscribeAppState(std::function<void(AppState)> changed) override;
    std::unique_ptr<IBannerView> CreateBanner(const std::string& unit, NetworkBannerSize size, int position,
                                              BannerHandlers handlers) override;
    void LoadNativeAd(const std::string& unit, NativeAdHandlers handlers) override;
    void LoadAppOpenAd(const std::string& unit,
                       std::function<void(std::shared_ptr<IAppOpenAd>, const std::string& error)> done) override;

    // Holds the start until CompleteInitialize.
    void HoldInitialize() { m_hold_initialize = true; }
    void CompleteInitialize(const std::vector<AdapterStatus>& adapters = {});
    void SetAppState(AppState state);
    // The handlers of the last banner made, and of the last native load; the answer of the last app-open load.
    const BannerHandlers* Banner() const { return m_banner ? &*m_banner : nullptr; }
    const NativeAdHandlers* Native() const { return m_native ? &*m_native : nullptr; }
    // Answers the pending app-open load with a new advert (CanShowAd as given), or with the error; false when none
    // is pending. The advert's handlers are kept for the test.
    bool AnswerAppOpen(bool can_show, const std::string& error = {});
    const AppOpenHandlers* AppOpen() const;

    const std::vector<std::string>& Calls() const { return m_state->calls; }

    struct State {
        std::vector<std::string> calls;
        AppOpenHandlers app_open;
    };

private:
    std::shared_ptr<State> m_state;
    bool m_hold_initialize = false;
    std::function<void(const std::vector<AdapterStatus>&)> m_initialize;
    std::vector<std::shared_ptr<std::function<void(AppState)>>> m_app_state;
    std::optional<BannerHandlers> m_banner;
    std::optional<NativeAdHandlers> m_native;
    std::function<void(std::shared_ptr<IAppOpenAd>, const std::string&)> m_app_open_load;
};

// A native advert with fixed parts that records the registrations ("<part> <object name>").
class FakeNativeAd : public INativeAd {
public:
    std::shared_ptr<Texture> IconTexture() const override { return icon; }
    std::shared_ptr<Texture> AdChoicesLogoTexture() const override { return logo; }
    std::string Headline() const override { return "headline"; }
    std::string CallToAction() const override { return "install"; }
    std::string Advertiser() const override { return "advertiser"; }
    std::string Body() const override { return "body"; }
    void Register(const std::string& part, GameObject& object) override;
    void SetPaidHandler(std::function<void(const AdValue&)> handler) override { paid = std::move(handler); }

    std::shared_ptr<Texture> icon;
    std::shared_ptr<Texture> logo;
    std::vector<std::string> registered;
    std::function<void(const AdValue&)> paid;
};

} // namespace engine::sdk
