/*
 * Decides whether an advertising point can be used at this moment and which of its partners would
 * serve it. Server records fill the point's time and partner list; the availability queries then
 * combine, in mixes that differ by kind, the time, two blocking flags and a search of the partners
 * in list order. The partner predicates ask the advertising service anew on each call, so answers
 * are not cached here. Closing a point sets a flag that a delayed call clears, and the point keeps
 * those calls because they capture it.
 */
#include "player/user_ad_point.h"

#include "engine/engine.h"
#include "engine/tween_manager.h"
#include "foundation/game_hooks.h"
#include "player/advertising.h"
#include "player/player_context.h"
#include "static_data/static_data.h"

#include <algorithm>

namespace player {

// A point also builds its partners from inside its own constructor, so this may rely on
// point.Context(), which is set by then, but not on a finished point. Without a reward the items,
// key and arguments stay empty.
UserPartnersPoint::UserPartnersPoint(UserAdPoint& point, std::string name, int32_t server_point,
                                     const std::optional<network::ServerAdReward>& reward)
    : ServerPoint(server_point), PartnerName(std::move(name)), m_point(point) {
    if (!reward) {
        return;
    }
    if (reward->Items) {
        RewardItems = *reward->Items;
        // Binding works on the copies made above. Without static data the items are kept unbound.
        if (const static_data::StaticData* data = point.Context().Static()) {
            for (auto& item : RewardItems) {
                item.Bind(*data);
            }
        }
    }
    YouGotItemsTextKey = reward->TranslKey;
    YouGotItemsTextArgs = reward->TranslArgs.value_or(std::vector<std::string>());
}

std::string UserPartnersPoint::YouGotItemsText() const {
    if (!YouGotItemsTextKey || YouGotItemsTextKey->empty()) {
        return std::string();
    }
    return foundation::Localize(*YouGotItemsTextKey, YouGotItemsTextArgs);
}

IAdvertisingPartner* UserPartnersPoint::Partner() const {
    return m_point.Context().Advertising().Partner(PartnerName);
}

// The shared gate of the predicates below: null stands for closed by the server, unknown to the
// service or not yet initialised, so each predicate tests one pointer.
IAdvertisingPartner* UserPartnersPoint::Ready() const {
    if (!ServAvailable) {
        return nullptr;
    }
    IAdvertisingPartner* partner = Partner();
    return partner != nullptr && partner->Inited() ? partner : nullptr;
}

bool UserPartnersPoint::IsRewardPossible() const {
    const IAdvertisingPartner* partner = Ready();
    return partner != nullptr && partner->IsRewardPossible();
}

bool UserPartnersPoint::IsRewardAvailable() const {
    const IAdvertisingPartner* partner = Ready();
    return partner != nullptr && partner->IsRewardLoadedReactive().Value();
}

bool UserPartnersPoint::IsRewardedInterstitialPossible() const {
    const IAdvertisingPartner* partner = Ready();
    return partner != nullptr && partner->IsRewardedInterstitialPossible();
}

bool UserPartnersPoint::IsRewardedInterstitialAvailable() const {
    const IAdvertisingPartner* partner = Ready();
    return partner != nullptr && partner->IsRewardedInterstitialLoadedReactive().Value();
}

bool UserPartnersPoint::IsInterstitialAvailable() const {
    const IAdvertisingPartner* partner = Ready();
    return partner != nullptr && partner->IsInterstitialLoadedReactive().Value();
}

bool UserPartnersPoint::IsOfferwallAvailable() const {
    const IAdvertisingPartner* partner = Ready();
    return partner != nullptr && partner->IsOfferwallLoadedReactive().Value();
}

bool UserPartnersPoint::IsAppOpenPossible() const {
    const IAdvertisingPartner* partner = Ready();
    return partner != nullptr && partner->IsAppOpenPossible();
}

bool UserPartnersPoint::IsBannerPossible() const {
    const IAdvertisingPartner* partner = Ready();
    return partner != nullptr && partner->IsBannerPossible();
}

bool UserPartnersPoint::IsNativeBannerPosible() const {
    const IAdvertisingPartner* partner = Ready();
    return partner != nullptr && partner->IsNativeBannerPosible();
}

UserAdPoint::UserAdPoint(PlayerContext& context, int32_t id, const network::ServerAd& data)
    : Id(id), AdvertType(data.AdvertType.value_or(std::string())), m_context(context) {
    // A virtual call made here runs this class's Update, even when a derived point overrides it.
    Update(data);
}

UserAdPoint::~UserAdPoint() {
    // Each pending timer's callback captures this point, so one that fired after destruction would
    // write to a dead object.
    for (engine::Tween& timer : m_disline_timers) {
        timer.Kill();
    }
}

void UserAdPoint::Update(const network::ServerAd& data) {
    if (data.Time) {
        TimeWhenAvailable = *data.Time;
    }
    if (data.Partners) {
        // The list is replaced as a whole, which destroys the old partners: pointers obtained from
        // the getters must not be kept across an update with partners. A record without partners
        // leaves the list and such pointers as they were.
        Partners.clear();
        Partners.reserve(data.Partners->size());
        for (const network::ServerAdPartner& entry : *data.Partners) {
            auto partner =
                std::make_unique<UserPartnersPoint>(*this, entry.Name.value_or(std::string()), entry.PointId, entry.Reward);
            partner->ServAvailable = entry.Available;
            Partners.push_back(std::move(partner));
        }
    }
    // IsDislined is not touched, so a closure in progress outlasts a server refresh.
    IsDirty = false;
}

int64_t UserAdPoint::GetTimeLeftToAvailable() const {
    // With TimeWhenAvailable 1000, a clock of 940 gives 60, and clocks of 1000 and 1060 both give
    // 0, since a negative difference is clamped.
    return std::max<int64_t>(0, TimeWhenAvailable - m_context.Now());
}

bool UserAdPoint::IsAvailableByTime() const {
    return GetTimeLeftToAvailable() == 0;
}

// The kind is compared first, so a point of another kind asks no partner. With partners A, B and C
// of which B and C pass the predicate, the result is B; the point keeps ownership.
UserPartnersPoint* UserAdPoint::FirstPartner(std::string_view kind, Predicate predicate) const {
    if (AdvertType != kind) {
        return nullptr;
    }
    for (const auto& partner : Partners) {
        if (((*partner).*predicate)()) {
            return partner.get();
        }
    }
    return nullptr;
}

UserPartnersPoint* UserAdPoint::GetAvailableRewardPartner() const {
    return FirstPartner(network::ServerAd::REWARD, &UserPartnersPoint::IsRewardPossible);
}

UserPartnersPoint* UserAdPoint::GetLoadedRewardPartner() const {
    return FirstPartner(network::ServerAd::REWARD, &UserPartnersPoint::IsRewardAvailable);
}

UserPartnersPoint* UserAdPoint::GetAvailableRewardedInterstitialPartner() const {
    return FirstPartner(network::ServerAd::REWARDED_INTERSTITIAL, &UserPartnersPoint::IsRewardedInterstitialPossible);
}

UserPartnersPoint* UserAdPoint::GetLoadedRewardedInterstitialPartner() const {
    return FirstPartner(network::ServerAd::REWARDED_INTERSTITIAL,
                        &UserPartnersPoint::IsRewardedInterstitialAvailable);
}

// For an interstitial, Available already means loaded, whereas GetAvailableRewardPartner is
// content with a possible advert.
UserPartnersPoint* UserAdPoint::GetAvailableInterstitialPartner() const {
    return FirstPartner(network::ServerAd::INTERSTITIAL, &UserPartnersPoint::IsInterstitialAvailable);
}

UserPartnersPoint* UserAdPoint::GetAvailableOfferwallPartner() const {
    return FirstPartner(network::ServerAd::OFFERWALL, &UserPartnersPoint::IsOfferwallAvailable);
}

UserPartnersPoint* UserAdPoint::GetAvailableAppOpenPartner() const {
    return FirstPartner(network::ServerAd::APP_OPEN, &UserPartnersPoint::IsAppOpenPossible);
}

UserPartnersPoint* UserAdPoint::GetAvailableBannerPartner() const {
    return FirstPartner(network::ServerAd::BANNER, &UserPartnersPoint::IsBannerPossible);
}

UserPartnersPoint* UserAdPoint::GetAvailableNativeBannerPartner() const {
    return FirstPartner(network::ServerAd::NATIVE_BANNER, &UserPartnersPoint::IsNativeBannerPosible);
}

bool UserAdPoint::IsAvailableReward() const {
    // The two flags end differently: IsDirty lasts until the next Update, IsDislined until a timer
    // fires. The partner search is skipped when the kind or the time already fails.
    return IsReward() && IsAvailableByTime() && GetAvailableRewardPartner() != nullptr && !IsDirty && !IsDislined;
}

bool UserAdPoint::IsLoadedReward() const {
    return IsReward() && IsAvailableByTime() && GetLoadedRewardPartner() != nullptr && !IsDirty && !IsDislined;
}

bool UserAdPoint::IsAvailableRewardedInterstitial() const {
    return IsRewardedInterstitial() && IsAvailableByTime() && GetAvailableRewardedInterstitialPartner() != nullptr &&
           !IsDirty && !IsDislined;
}

bool UserAdPoint::IsLoadedRewardedInterstitial() const {
    return IsRewardedInterstitial() && IsAvailableByTime() && GetLoadedRewardedInterstitialPartner() != nullptr &&
           !IsDirty && !IsDislined;
}

bool UserAdPoint::IsAvailableAppOpen() const {
    return IsAppOpen() && GetAvailableAppOpenPartner() != nullptr && !IsDirty && !IsDislined;
}

bool UserAdPoint::IsAvailableInterstitial() const {
    return IsInterstitial() && IsAvailableByTime() && GetAvailableInterstitialPartner() != nullptr;
}

bool UserAdPoint::IsAvailableBanner() const {
    return IsBanner() && IsAvailableByTime() && GetAvailableBannerPartner() != nullptr && !IsDirty;
}

bool UserAdPoint::IsAvailableNativeBanner() const {
    return IsNativeBanner() && GetAvailableNativeBannerPartner() != nullptr;
}

void UserAdPoint::DislinePoint() {
    if (IsReward()) {
        DislineReward();
    } else if (IsInterstitial()) {
        DislineInterstitial();
    } else if (IsRewardedInterstitial()) {
        DislineRewardedInterstitial();
    }
}

void UserAdPoint::DislineReward() {
    Disline(GetAvailableRewardPartner());
}

void UserAdPoint::DislineInterstitial() {
    // Only a loaded partner is found here; with none loaded, Disline gets null and uses the
    // default of 600 seconds.
    Disline(GetAvailableInterstitialPartner());
}

void UserAdPoint::DislineRewardedInterstitial() {
    Disline(GetAvailableRewardedInterstitialPartner());
}

void UserAdPoint::Disline(const UserPartnersPoint* partner) {
    IsDislined = true;
    // The service is looked up again by name and may be missing even when a partner was passed. A
    // service that answers 30 closes the point for 30 seconds; no service means 600.
    const IAdvertisingPartner* service = partner != nullptr ? partner->Partner() : nullptr;
    const float seconds = service != nullptr ? service->LoadingDislineTimeout() : DEFAULT_DISLINE_SECONDS;
    // Drops the handles of finished timers, so the list does not grow with each closure.
    std::erase_if(m_disline_timers, [](const engine::Tween& timer) { return !timer.IsActive(); });
    m_disline_timers.push_back(m_context.Engine().Tweens().DelayedCall(
        seconds, [this] { IsDislined = false; }, true));
}

// Matches the exact name whatever the partner's state; with duplicate names the first in the list
// wins, and an unknown name gives null.
UserPartnersPoint* UserAdPoint::GetPartner(std::string_view name) const {
    for (const auto& partner : Partners) {
        if (partner->PartnerName == name) {
            return partner.get();
        }
    }
    return nullptr;
}

} // namespace player
