#pragma once

#include "engine/disposable.h"
#include "engine/json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Texture;
} // namespace engine

namespace engine::sdk {

// The revenue the network reports for one advert.
struct AdValue {
    std::string currency_code;
    int precision = 0;
    int64_t value = 0;
};

// One mediation adapter of the network after its start.
struct AdapterStatus {
    std::string name;
    bool ready = false;
};

enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);

// The banner sizes the network offers: its standard size, or the anchored adaptive one across the screen width.
enum class NetworkBannerSize { Standard, AnchoredAdaptive };

// What a banner reports; every handler may be called on the network's thread.
struct BannerHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failed;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdValue&)> paid;
};

class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Drops the handlers and frees the view in the network.
    virtual void Destroy() = 0;
};

// A native advert: its parts for the game's own layout, and the registration of the objects that show them.
class INativeAd {
public:
    virtual ~INativeAd() = default;
    // Null when the advert has no such picture.
    virtual std::shared_ptr<Texture> IconTexture() const = 0;
    virtual std::shared_ptr<Texture> AdChoicesLogoTexture() const = 0;
    virtual std::string Headline() const = 0;
    virtual std::string CallToAction() const = 0;
    virtual std::string Advertiser() const = 0;
    virtual std::string Body() const = 0;
    // The part names: "icon", "adchoices", "headline", "call_to_action", "body", "advertiser".
    virtual void Register(const std::string& part, GameObject& object) = 0;
    virtual void SetPaidHandler(std::function<void(const AdValue&)> paid) = 0;
};

// What a native advert load reports; the event handlers get the event's arguments (null for none).
struct NativeAdHandlers {
    std::function<void(const json::Json& args)> clicked;
    std::function<void(const json::Json& args)> closed;
    std::function<void(const json::Json& args)> impression;
    std::function<void(const json::Json& args)> opening;
    std::function<void(const json::Json& args)> failed;
    std::function<void(std::shared_ptr<INativeAd>)> loaded;
};

// What a shown app-open advert reports.
struct AppOpenHandlers {
    std::function<void(const AdValue&)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failed_to_open;
};

class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual std::string ResponseInfo() const = 0;
    virtual void SetHandlers(AppOpenHandlers handlers) = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

// The first ad network's SDK: its start, banners, native adverts, app-open adverts and the application's
// foreground notifications. Its callbacks may arrive on other threads.
class IAdNetworkSdk {
public:
    virtual ~IAdNetworkSdk() = default;
    virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) = 0;
    virtual Disposable SubscribeAppState(std::function<void(AppState)> changed) = 0;
    virtual std::unique_ptr<IBannerView> CreateBanner(const std::string& unit, NetworkBannerSize size, int position,
                                                      BannerHandlers handlers) = 0;
    virtual void LoadNativeAd(const std::string& unit, NativeAdHandlers handlers) = 0;
    // Either an advert or an error text.
    virtual void LoadAppOpenAd(const std::string& unit,
                               std::function<void(std::shared_ptr<IAppOpenAd>, const std::string& error)> done) = 0;
};

} // namespace engine::sdk
