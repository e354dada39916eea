#pragma once

#include "engine/json.h"
#include "engine/reactive_property.h"
#include "network/ad_options.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace player {

// The parameters an advert partner reports when an advert completes (an object), or none.
using AdvertParams = std::optional<engine::json::Json>;

// Where one kind of advert of a partner stands.
enum class AdLoadState { NONE = 0, LOADING = 1, LOADED = 2, FAILED = 3 };

// One advert partner (an ad network) as the player's ad points read it: whether it is set up, what it has loaded or
// is loading, and its show calls. The advertising service implements it; every call arrives on the main thread.
class IAdvertisingPartner {
public:
    virtual ~IAdvertisingPartner() = default;

    virtual bool Inited() const = 0;
    // Seconds a dislined point stays closed (the partner setting "dis_timeout", 600 by default).
    virtual float LoadingDislineTimeout() const = 0;
    virtual const engine::ReadOnlyReactiveProperty<bool>& IsRewardLoadedReactive() const = 0;
    virtual const engine::ReadOnlyReactiveProperty<bool>& IsRewardedInterstitialLoadedReactive() const = 0;
    virtual const engine::ReadOnlyReactiveProperty<bool>& IsInterstitialLoadedReactive() const = 0;
    virtual const engine::ReadOnlyReactiveProperty<bool>& IsOfferwallLoadedReactive() const = 0;
    // An advert of that kind is loading or loaded.
    virtual bool IsRewardPossible() const = 0;
    virtual bool IsRewardedInterstitialPossible() const = 0;
    virtual bool IsAppOpenPossible() const = 0;
    // A banner unit is set, or a banner is loading or loaded.
    virtual bool IsBannerPossible() const = 0;
    virtual bool IsNativeBannerPosible() const = 0;

    // Calls on_fail at once when no interstitial is loaded; otherwise later on_complete or on_fail.
    virtual void ShowInterstitial(int32_t ad_point, std::function<void(const AdvertParams&)> on_complete,
                                  std::function<void()> on_fail) = 0;
    // False, calling neither, when nothing is loaded or an advert is showing; otherwise true, and later on_complete
    // when the reward is earned and on_close when the advert closes.
    virtual bool ShowRewardAd(int32_t ad_point, std::function<void(const AdvertParams&)> on_complete,
                              std::function<void()> on_close) = 0;
    virtual void ShowOfferwallAd(std::function<void(const AdvertParams&)> on_complete,
                                 std::function<void()> on_close) = 0;

    // The banner: loaded or not, its load state, whether none is held (from the start and after each destroy), and
    // its calls (the size an `core::AdSizeType`, the position the partner's own numbering, 0 the top).
    virtual const engine::ReadOnlyReactiveProperty<bool>& IsBannerLoadedReactive() const = 0;
    virtual const engine::ReadOnlyReactiveProperty<AdLoadState>& BannerStateReactive() const = 0;
    virtual bool BannerWasDestroyed() const = 0;
    virtual void LoadBannerAd(int ad_size, int position) = 0;
    virtual void BannerShow() = 0;
    virtual void BannerHide() = 0;
    virtual void BannerDestroy() = 0;
};

// The advertising service as the player state uses it: the partner table, the partners' settings from the server,
// the show of an ad point, and the start of the current advert view.
class IAdvertising {
public:
    virtual ~IAdvertising() = default;

    // The entry of the partner table (Partners) under the name ("admob", "iron_source", "test_ad"), or null.
    virtual IAdvertisingPartner* Partner(std::string_view name) const = 0;
    // Finds or creates the partner of a known name and hands it the server's settings; other names are ignored.
    virtual void UpdatePartner(const std::string& name, const std::map<std::string, std::string>& settings) = 0;
    // Server seconds at which the current advert view started.
    virtual int32_t StartAdvTime() const = 0;
    virtual void GetStandardReward(int32_t point_type, const std::function<void()>& callback, bool is_reward,
                                   const AdvertParams& extra_data) = 0;
    // Shows the advert of the player's ad point through an available partner of its kind; on_complete receives the
    // options that pay for it once it was watched to the end, on_fail runs when the point or a partner is missing.
    virtual void ShowAdPoint(int32_t advert_id, std::function<void(const network::AdOptions&)> on_complete,
                             std::function<void()> on_fail) = 0;
};

// The advertising service before the real one is plugged in: no partners, so no ad point is ever available.
class NoAdvertising : public IAdvertising {
public:
    IAdvertisingPartner* Partner(std::string_view) const override { return nullptr; }
    void UpdatePartner(const std::string&, const std::map<std::string, std::string>&) override {}
    int32_t StartAdvTime() const override { return 0; }
    void GetStandardReward(int32_t, const std::function<void()>&, bool, const AdvertParams&) override {}
    void ShowAdPoint(int32_t, std::function<void(const network::AdOptions&)>, std::function<void()> on_fail) override {
        if (on_fail) {
            on_fail();
        }
    }
};

} // namespace player
