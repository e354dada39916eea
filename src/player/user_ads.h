#pragma once

#include "engine/json_fields.h"
#include "engine/promise.h"
#include "network/server_ad.h"
#include "player/user_ad_point.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace player {

class PlayerContext;
class UserAds;

// Ad point ids with a fixed meaning; any other id is a point of the server's own numbering.
struct UserAdType {
    static constexpr int32_t NONE = 0;
    // The HUD's banner slot.
    static constexpr int32_t AD_BANNER = 13;
    static constexpr int32_t AD_APP_OPEN = 20;
    static constexpr int32_t AD_NATIVE_BANNER_BANK = 108;
    static constexpr int32_t AD_UNIVERSAL_SERVER_POINT = 999;
};

// An advert the server orders in an answer ("show_adv").
struct UserServerAdvert {
    // The ad point to show.
    int32_t Id = 0;
    // The server's own identifier; the client does not use it.
    int32_t OfferId = 0;

    // Shows the point's interstitial, offerwall or rewarded advert when its partner has one loaded; resolves once
    // the advert is over, at once when there is nothing to show.
    engine::Promise<void> Show(UserAds& ads) const;

    static const engine::json::Fields<UserServerAdvert>& JsonFields();

private:
    engine::Promise<void> ShowInterstitial(const UserAdPoint& point, UserAds& ads) const;
    engine::Promise<void> ShowOfferwall(const UserAdPoint& point, UserAds& ads) const;
    engine::Promise<void> ShowReward(const UserAdPoint& point, UserAds& ads) const;
};

// A partner record kept beside the ad points; nothing reads it.
struct UserAdPartner {
    int32_t ServerPoint = 0;
    std::string AdvertName;
    bool ServAvailable = false;

    bool IsPartnerSDKAvailable() const { return AdvertName.find("admob") != std::string::npos; }
    bool Available() const { return ServAvailable && IsPartnerSDKAvailable(); }
};

// The current player's ad points as the server last sent them, the partners' settings, and the adverts the server
// orders. Availability answers the buttons, the banner slot and the advertising service. The server's adverts play
// one at a time in arrival order, in one chain that runs while the queue has adverts; they wait for the first
// "show_adv" after loading has completed.
class UserAds {
public:
    explicit UserAds(PlayerContext& context);
    ~UserAds();
    UserAds(const UserAds&) = delete;
    UserAds& operator=(const UserAds&) = delete;

    // Adds or refreshes the points of "adverts"; none changes nothing. Raises UserAdsUpdated.
    void Update(const std::optional<std::map<int32_t, network::ServerAd>>& data);
    // Keeps "adv_partners" and hands each partner's settings to the advertising service.
    void UpdateSettings(const std::optional<std::map<std::string, std::map<std::string, std::string>>>& data);
    // Queues an advert of an answer (none is ignored) and, once the game is loaded, plays the queue.
    void OnServerAd(const std::optional<UserServerAdvert>& advert);
    // Resolves when the queue has been played out; while a chain plays, its promise.
    engine::Promise<void> CheckInterstitial();

    UserAdPoint* GetUserAdPoint(int32_t point) const;

    // Each: false without a current player record, true for the universal point 999, false for an unknown point.
    bool IsRewardAdAvailable(int32_t point, bool check_loaded) const;
    bool IsRewardedInterstitialAdAvailable(int32_t point, bool check_loaded) const;
    bool IsInterstitialAdAvailable(int32_t point) const;
    bool IsAppOpenAdAvailable(int32_t point) const;

    static bool IsAdAvailable() { return true; }
    static bool IsServerUniversalPoint(int32_t point_type) { return point_type == UserAdType::AD_UNIVERSAL_SERVER_POINT; }
    // The current player's advertising level when above 0, else 0.
    static int32_t CinemaLevel(const PlayerContext& context);

    const std::map<int32_t, std::unique_ptr<UserAdPoint>>& All() const { return m_all; }
    const std::map<std::string, std::map<std::string, std::string>>& PartnersSettings() const {
        return m_partners_settings;
    }
    int32_t AdvertisingLevel = 0;
    std::size_t QueuedAdverts() const { return m_queue.size(); }
    PlayerContext& Context() const { return m_context; }

private:
    void PlayNext();
    // The four queries' shared rule: a player is needed, 999 is always available, an unknown point never.
    bool IsPointAvailable(int32_t point, bool (UserAdPoint::*check)() const) const;

    PlayerContext& m_context;
    std::map<int32_t, std::unique_ptr<UserAdPoint>> m_all;
    std::map<std::string, std::map<std::string, std::string>> m_partners_settings;
    std::deque<UserServerAdvert> m_queue;
    // The running chain's promise, none while no chain runs.
    std::optional<engine::Promise<void>> m_chain;
    std::shared_ptr<UserAds*> m_alive;
};

} // namespace player
