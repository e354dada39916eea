#pragma once

#include "engine/disposable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::sdk {

// The kinds of advert unit the mediation network is started for.
enum class MediationAdUnit { RewardedVideo, Interstitial, Banner };

// What the mediation network tells about one advert.
struct MediationAdInfo {
    std::string auction_id;
    std::string ad_unit;
    std::string country;
    std::string ab;
    std::string segment_name;
    std::string ad_network;
    std::string instance_name;
    std::string instance_id;
    std::optional<double> revenue;
    std::string precision;
    std::optional<double> lifetime_revenue;
    std::string encrypted_cpm;
};

// The revenue record of one impression: the advert's info with its placement.
struct MediationImpression : MediationAdInfo {
    std::string placement;
    std::optional<int> conversion_value;
    // The whole record as the network writes it.
    std::string all_data;
};

struct MediationError {
    int code = 0;
    std::string description;
};

// The player as the network groups players.
struct MediationSegment {
    int32_t level = 0;
    int64_t user_creation_date = 0;
    int32_t paying = 0;
    double iap_total = 0.0;
};

enum class MediationBannerSize { Standard, Adaptive, Smart, Large };
enum class MediationBannerPosition { Top, Bottom };

// Every event of the mediation network; each may be called on the network's thread. Advert info is null when the
// network gives none.
struct MediationListener {
    std::function<void()> initialized;
    std::function<void(const MediationAdInfo*)> rewarded_opened;
    std::function<void(const MediationAdInfo*)> rewarded_closed;
    std::function<void(const MediationAdInfo*)> rewarded_available;
    std::function<void()> rewarded_unavailable;
    std::function<void(const MediationError&)> rewarded_load_failed;
    std::function<void(const MediationError&, const MediationAdInfo*)> rewarded_show_failed;
    // The placement's reward name.
    std::function<void(const std::string& placement, const MediationAdInfo*)> rewarded;
    std::function<void(const std::string& placement, const MediationAdInfo*)> rewarded_clicked;
    std::function<void(const MediationAdInfo*)> interstitial_ready;
    std::function<void(const MediationError&)> interstitial_load_failed;
    std::function<void(const MediationAdInfo*)> interstitial_opened;
    std::function<void(const MediationAdInfo*)> interstitial_clicked;
    std::function<void(const MediationAdInfo*)> interstitial_show_succeeded;
    std::function<void(const MediationError&, const MediationAdInfo*)> interstitial_show_failed;
    std::function<void(const MediationAdInfo*)> interstitial_closed;
    std::function<void(const MediationAdInfo*)> banner_loaded;
    std::function<void(const MediationError&)> banner_load_failed;
    std::function<void(const MediationAdInfo*)> banner_clicked;
    std::function<void(const MediationAdInfo*)> banner_screen_presented;
    std::function<void(const MediationAdInfo*)> banner_screen_dismissed;
    std::function<void(const MediationAdInfo*)> banner_left_application;
    std::function<void(const MediationImpression*, const std::string& all_data)> impression;
};

// The second ad network's mediation SDK: rewarded adverts, interstitials, the banner, impressions and the player's
// segment.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void Init(const std::string& app_key, MediationAdUnit unit) = 0;
    // The listener holds until the subscription is disposed.
    virtual Disposable SetListener(MediationListener listener) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadBanner(MediationBannerSize size, bool respect_cutouts, MediationBannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void SetSegment(const MediationSegment& segment) = 0;
    virtual void LaunchTestSuite() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

// The advert-quality reporter of the same network.
class IAdQualitySdk {
public:
    enum class AdType { RewardedVideo, Interstitial };
    virtual ~IAdQualitySdk() = default;
    // The user id is unset when none is given; exactly one of the callbacks answers.
    virtual void Initialize(const std::string& app_key, const std::optional<std::string>& user_id,
                            std::function<void()> success,
                            std::function<void(int code, const std::string& message)> failure) = 0;
    virtual void ChangeUserId(const std::string& user_id) = 0;
    virtual void SendCustomRevenue(AdType type, double revenue) = 0;
};

const char* AdQualityTypeName(IAdQualitySdk::AdType type);

} // namespace engine::sdk
