#pragma once

#include "engine/game_object.h"
#include "engine/tween.h"
#include "network/server_ad.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {

class IAdvertisingPartner;
class PlayerContext;
class UserAdPoint;

// One partner (ad network) that may serve an ad point, in the point's order of preference, with the reward text the
// server gives for it. Its predicates read the advertising service's partner of the same name.
class UserPartnersPoint {
public:
    UserPartnersPoint(UserAdPoint& point, std::string name, int32_t server_point,
                      const std::optional<network::ServerAdReward>& reward);

    // The partner's own point id, reported back when an advert of this partner completes.
    int32_t ServerPoint = 0;
    std::string PartnerName;
    bool ServAvailable = false;
    std::vector<static_data::ItemCount> RewardItems;
    std::optional<std::string> YouGotItemsTextKey;
    std::vector<std::string> YouGotItemsTextArgs;

    UserAdPoint& Point() const { return m_point; }
    // Empty without a key, else the localised key with its arguments.
    std::string YouGotItemsText() const;

    bool HasPartner() const { return Partner() != nullptr; }
    // The advertising service's partner of this name, or null.
    IAdvertisingPartner* Partner() const;

    bool IsRewardPossible() const;
    bool IsRewardAvailable() const;
    bool IsRewardedInterstitialPossible() const;
    bool IsRewardedInterstitialAvailable() const;
    bool IsInterstitialAvailable() const;
    bool IsOfferwallAvailable() const;
    bool IsAppOpenPossible() const;
    bool IsBannerPossible() const;
    bool IsNativeBannerPosible() const;

private:
    // ServAvailable, a partner, and the partner set up.
    IAdvertisingPartner* Ready() const;

    UserAdPoint& m_point;
};

// One advertising point of the current player: an advert kind, the time from which it may be used and the partners
// that may serve it. Dirty after an advert of it was watched to the end until the server sends it again; a disline
// closes it for a while. The disline timers are the point's own and end with it.
class UserAdPoint {
public:
    static constexpr float DEFAULT_DISLINE_SECONDS = 600.0f;

    UserAdPoint(PlayerContext& context, int32_t id, const network::ServerAd& data);
    virtual ~UserAdPoint();
    UserAdPoint(const UserAdPoint&) = delete;
    UserAdPoint& operator=(const UserAdPoint&) = delete;

    int32_t Id = 0;
    // Taken from the first record and never changed.
    std::string AdvertType;
    // Server seconds from which the point may be used; 0 until the server sends "tm".
    int64_t TimeWhenAvailable = 0;
    std::vector<std::unique_ptr<UserPartnersPoint>> Partners;
    bool IsDirty = false;
    bool IsDislined = false;

    PlayerContext& Context() const { return m_context; }

    // "tm" and "partners" when present (an empty array leaves no partner); always clears IsDirty.
    virtual void Update(const network::ServerAd& data);
    // The time has come (a point whose time equals now is available).
    virtual bool IsAvailableByTime() const;
    int64_t GetTimeLeftToAvailable() const;

    bool IsReward() const { return AdvertType == network::ServerAd::REWARD; }
    bool IsRewardedInterstitial() const { return AdvertType == network::ServerAd::REWARDED_INTERSTITIAL; }
    bool IsInterstitial() const { return AdvertType == network::ServerAd::INTERSTITIAL; }
    bool IsOfferwall() const { return AdvertType == network::ServerAd::OFFERWALL; }
    bool IsBanner() const { return AdvertType == network::ServerAd::BANNER; }
    bool IsAppOpen() const { return AdvertType == network::ServerAd::APP_OPEN; }
    bool IsNativeBanner() const { return AdvertType == network::ServerAd::NATIVE_BANNER; }

    // The first partner in order that satisfies the kind's predicate; null for a point of another kind.
    UserPartnersPoint* GetAvailableRewardPartner() const;
    UserPartnersPoint* GetLoadedRewardPartner() const;
    UserPartnersPoint* GetAvailableRewardedInterstitialPartner() const;
    UserPartnersPoint* GetLoadedRewardedInterstitialPartner() const;
    UserPartnersPoint* GetAvailableInterstitialPartner() const;
    UserPartnersPoint* GetAvailableOfferwallPartner() const;
    UserPartnersPoint* GetAvailableAppOpenPartner() const;
    UserPartnersPoint* GetAvailableBannerPartner() const;
    UserPartnersPoint* GetAvailableNativeBannerPartner() const;

    bool IsAvailableReward() const;
    bool IsLoadedReward() const;
    bool IsAvailableRewardedInterstitial() const;
    bool IsLoadedRewardedInterstitial() const;
    bool IsAvailableAppOpen() const;
    bool IsAvailableInterstitial() const;
    bool IsAvailableBanner() const;
    bool IsAvailableNativeBanner() const;

    // An advert of this point was watched to the end.
    void SetDirty() { IsDirty = true; }
    // Closes a reward, interstitial or rewarded-interstitial point for its partner's disline time-out (600 s
    // without a partner), on unscaled time. Each call starts its own timer.
    void DislinePoint();
    void DislineReward();
    void DislineInterstitial();
    void DislineRewardedInterstitial();

    UserPartnersPoint* GetPartner(std::string_view name) const;

private:
    using Predicate = bool (UserPartnersPoint::*)() const;

    UserPartnersPoint* FirstPartner(std::string_view kind, Predicate predicate) const;
    void Disline(const UserPartnersPoint* partner);

    PlayerContext& m_context;
    std::vector<engine::Tween> m_disline_timers;
};

} // namespace player
