/*
 * Keeps a table of advertising partners by network code and picks which of them shows the advert
 * of an ad point. Server settings enter through UpdatePartner, which makes or refreshes a partner;
 * the show methods then go from the current user's point to a partner entry, and from the entry's
 * name to the live component in the table. Results come back through callbacks that mark the point
 * dirty and build the reward options. Those options carry the time stored by SetViewTime, read
 * when the advert completes, so it has to be set before then. Users, points and partners can
 * vanish between calls, so they are looked up afresh and tested for null.
 */
#include "mobile/advertising/advertising_controller.h"

#include "core/event_controller.h"
#include "core/game_events.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_timing.h"
#include "mobile/advertising/admob_advertising.h"
#include "player/player_context.h"
#include "player/user_ad_point.h"
#include "player/user_ads.h"
#include "player/user_data.h"

#include <memory>
#include <utility>
#include <vector>

namespace mobile {

AdvertisingController::AdvertisingController(player::PlayerContext& context, std::function<engine::GameObject*()> root)
    : m_context(context), m_root(std::move(root)) {}

// The table holds handles, not owners: the partner components are destroyed by DestroyPartners,
// not by dropping the table.
AdvertisingController::~AdvertisingController() = default;

// A second factory for the same code replaces the first. A partner that is already alive stays as
// it is, because UpdatePartner consults the factory only when the table has no live one.
void AdvertisingController::SetFactory(const std::string& code, PartnerFactory factory) {
    m_factories[code] = std::move(factory);
}

// Works in two passes: the live objects are collected and the table emptied before the first
// Destroy, so code that runs during destruction finds no partner by name and cannot disturb the
// loop over the table.
void AdvertisingController::DestroyPartners() {
    std::vector<AbstractMobileAdvertising*> live;
    for (const auto& [name, partner] : m_partners) {
        if (AbstractMobileAdvertising* object = partner.Get()) {
            live.push_back(object);
        }
    }
    m_partners.clear();
    for (AbstractMobileAdvertising* object : live) {
        object->GetEngine().Destroy(*object);
    }
}

// Null covers two cases: a code that was never stored, and a stored handle whose component is
// gone.
AbstractMobileAdvertising* AdvertisingController::PartnerObject(std::string_view name) const {
    auto found = m_partners.find(name);
    return found == m_partners.end() ? nullptr : found->second.Get();
}

player::IAdvertisingPartner* AdvertisingController::Partner(std::string_view name) const {
    return PartnerObject(name);
}

// A live partner is reused and only gets the new settings; a missing or dead one is made by its
// factory. With no factory, no root yet, or a factory that returns null, the table is left
// untouched.
void AdvertisingController::UpdatePartner(const std::string& name, const std::map<std::string, std::string>& settings) {
    AbstractMobileAdvertising* partner = PartnerObject(name);
    if (partner == nullptr) {
        auto factory = m_factories.find(name);
        engine::GameObject* root = m_root ? m_root() : nullptr;
        if (factory == m_factories.end() || root == nullptr) {
            return;
        }
        partner = factory->second(*root);
    }
    if (partner == nullptr) {
        return;
    }
    partner->UpdateData(settings);
    partner->UpdateServerSettings(&settings);
    // Stored last, so a new partner cannot be found by name while it takes its first settings. For
    // a reused partner this rewrites the same entry; for a dead one it replaces the stale handle.
    m_partners[name] = engine::Handle<AbstractMobileAdvertising>(partner);
}

bool AdvertisingController::IsAdShowing() const {
    for (const auto& [name, partner] : m_partners) {
        if (AbstractMobileAdvertising* object = partner.Get(); object != nullptr && object->IsAdShowing()) {
            return true;
        }
    }
    return false;
}

void AdvertisingController::SetViewTime() {
    m_start_adv_time = m_context.Now();
}

// Null when no user is current, so callers must test the result.
player::UserAds* AdvertisingController::Ads() const {
    player::UserData* user = m_context.CurrentUser();
    return user != nullptr ? user->Ads() : nullptr;
}

// Every refusal calls on_fail synchronously, before this method returns. On success, exactly one
// partner show is started and both handlers pass to it.
void AdvertisingController::ShowAdPoint(int32_t advert_id, std::function<void(const network::AdOptions&)> on_complete,
                                        std::function<void()> on_fail) {
    const std::string id = std::to_string(advert_id);
    core::GameLogger::debug("[ShowAdPoint] Point request " + id);
    player::UserAds* ads = Ads();
    player::UserAdPoint* point = ads != nullptr ? ads->GetUserAdPoint(advert_id) : nullptr;
    if (point == nullptr) {
        if (on_fail) {
            on_fail();
        }
        core::GameLogger::debug("[ShowAdPoint] Fail, no point " + id);
        return;
    }
    // A point of none of the three kinds leaves the entry null and ends in the "no partner" branch
    // below.
    player::UserPartnersPoint* entry = nullptr;
    if (point->IsInterstitial()) {
        entry = point->GetAvailableInterstitialPartner();
    } else if (point->IsReward()) {
        entry = point->GetAvailableRewardPartner();
    } else if (point->IsRewardedInterstitial()) {
        entry = point->GetAvailableRewardedInterstitialPartner();
    }
    AbstractMobileAdvertising* partner = entry != nullptr ? PartnerObject(entry->PartnerName) : nullptr;
    if (partner == nullptr) {
        if (on_fail) {
            on_fail();
        }
        core::GameLogger::debug("[ShowAdPoint] Fail, no partner at " + id);
        return;
    }
    // The point may be replaced by a server update before the advert ends: the handlers find it again by id.
    const int32_t server_point = entry->ServerPoint;
    // Captures the controller itself, so it must outlive the advert. If the user or the point is
    // gone by then, only the dirty mark is skipped: on_complete still gets its options, built from
    // the copied ids.
    auto complete = [this, advert_id, server_point, on_complete](const player::AdvertParams& params) {
        if (player::UserAds* current = Ads()) {
            if (player::UserAdPoint* shown = current->GetUserAdPoint(advert_id)) {
                shown->SetDirty();
            }
        }
        if (on_complete) {
            on_complete(network::AdOptions::Of(advert_id, server_point, params, StartAdvTime()));
        }
    };
    // Copies on_fail instead of moving it, because the last branch of this method may still need
    // to call it.
    auto fail = [on_fail] {
        if (on_fail) {
            on_fail();
        }
    };
    // The entry was chosen by kind above, but its own availability is asked again before showing;
    // if it says no, control falls through to the failure at the end.
    if (point->IsReward() && entry->IsRewardAvailable()) {
        partner->ShowRewardAd(advert_id, std::move(complete), std::move(fail));
        return;
    }
    if (point->IsRewardedInterstitial() && entry->IsRewardedInterstitialAvailable()) {
        partner->ShowRewardedInterstitialAd(advert_id, std::move(complete), std::move(fail));
        return;
    }
    if (point->IsInterstitial() && entry->IsInterstitialAvailable()) {
        partner->ShowInterstitial(advert_id, std::move(complete), std::move(fail));
        return;
    }
    // The entry is not null here, so the point has one of the three kinds, and "intr" is what
    // remains after the two tests.
    const char* type = point->IsReward() ? "rwrd" : point->IsRewardedInterstitial() ? "rwrd_int" : "intr";
    core::GameLogger::debug(std::string("[ShowAdPoint] Fail, no available partner of type: \"") + type + "\" ");
    if (on_fail) {
        on_fail();
    }
}

// Passing false also accepts an advert that is still loading. The user's data alone is not enough:
// the preferred entry must name a live partner that can show a reward too.
bool AdvertisingController::IsRewardAvailable(int32_t point) const {
    player::UserAds* ads = Ads();
    if (ads == nullptr || !ads->IsRewardAdAvailable(point, false)) {
        return false;
    }
    player::UserAdPoint* ad_point = ads->GetUserAdPoint(point);
    player::UserPartnersPoint* entry = ad_point != nullptr ? ad_point->GetAvailableRewardPartner() : nullptr;
    AbstractMobileAdvertising* partner = entry != nullptr ? PartnerObject(entry->PartnerName) : nullptr;
    return partner != nullptr && partner->IsRewardPossible();
}

bool AdvertisingController::IsRewardedInterstitialLoaded(int32_t point) const {
    player::UserAds* ads = Ads();
    if (ads == nullptr || !ads->IsRewardedInterstitialAdAvailable(point, true)) {
        return false;
    }
    player::UserAdPoint* ad_point = ads->GetUserAdPoint(point);
    player::UserPartnersPoint* entry =
        ad_point != nullptr ? ad_point->GetAvailableRewardedInterstitialPartner() : nullptr;
    AbstractMobileAdvertising* partner = entry != nullptr ? PartnerObject(entry->PartnerName) : nullptr;
    return partner != nullptr && partner->IsRewardedInterstitialPossible();
}

// The kinds are tested in a fixed order and the first match decides. An interstitial is judged by
// its entry alone, without looking up the partner component.
bool AdvertisingController::IsAdvertAvailable(int32_t point) const {
    player::UserAds* ads = Ads();
    player::UserAdPoint* ad_point = ads != nullptr ? ads->GetUserAdPoint(point) : nullptr;
    if (ad_point == nullptr) {
        return false;
    }
    if (ad_point->IsReward()) {
        return IsRewardAvailable(point);
    }
    if (ad_point->IsRewardedInterstitial()) {
        return IsRewardedInterstitialLoaded(point);
    }
    if (ad_point->IsInterstitial()) {
        player::UserPartnersPoint* entry = ad_point->GetAvailableInterstitialPartner();
        return entry != nullptr && entry->IsInterstitialAvailable();
    }
    return false;
}

// Adds the stricter check, with true, to the ordinary one: an advert still loading can pass
// IsRewardAvailable and yet give false here.
bool AdvertisingController::IsBankPackAdvAvailable(int32_t point) const {
    player::UserAds* ads = Ads();
    return IsRewardAvailable(point) && ads != nullptr && ads->IsRewardAdAvailable(point, true);
}

// The cast also gives null when the partner stored under this code is of another class.
AdmobAdvertising* AdvertisingController::GetAdMob() const {
    return dynamic_cast<AdmobAdvertising*>(PartnerObject(ADMOB));
}

void AdvertisingController::DropText() {
    if (m_hooks.drop_text) {
        m_hooks.drop_text(foundation::Localize(NO_REWARD_TEXT));
    }
}

void AdvertisingController::OnEmptyVideo() {
    if (m_hooks.message) {
        m_hooks.message(foundation::Localize(ATTENTION), foundation::Localize(NO_REWARD_TEXT),
                        foundation::Localize(OK));
    }
}

// A missing user, point or partner becomes a null entry, which ShowRewarded answers with the
// floating text.
void AdvertisingController::ShowAdvertising(int32_t point_type, OnOptions on_complete,
                                            std::function<void()> on_closed) {
    player::UserAds* ads = Ads();
    player::UserAdPoint* point = ads != nullptr ? ads->GetUserAdPoint(point_type) : nullptr;
    ShowRewarded(point_type, point != nullptr ? point->GetAvailableRewardPartner() : nullptr, std::move(on_complete),
                 std::move(on_closed));
}

void AdvertisingController::ShowAdvertising(const player::UserPartnersPoint& available_partner, OnOptions on_complete,
                                            std::function<void()> on_closed) {
    ShowRewarded(available_partner.Point().Id, &available_partner, std::move(on_complete), std::move(on_closed));
}

// The entry is read only during this call: its server point is copied for the callback, so the
// caller need not keep the entry alive until the advert ends.
void AdvertisingController::ShowRewarded(int32_t point_id, const player::UserPartnersPoint* entry,
                                         OnOptions on_complete, std::function<void()> on_closed) {
    AbstractMobileAdvertising* partner = entry != nullptr ? PartnerObject(entry->PartnerName) : nullptr;
    if (partner == nullptr || !IsRewardAvailable(point_id)) {
        DropText();
        return;
    }
    const int32_t server_point = entry->ServerPoint;
    partner->ShowRewardAd(
        point_id,
        [this, point_id, server_point, on_complete = std::move(on_complete)](const player::AdvertParams& params) {
            if (player::UserAds* current = Ads()) {
                if (player::UserAdPoint* shown = current->GetUserAdPoint(point_id)) {
                    shown->SetDirty();
                }
            }
            if (on_complete) {
                on_complete(network::AdOptions::Of(point_id, server_point, params, StartAdvTime()));
            }
        },
        [on_closed = std::move(on_closed)] {
            // The event goes out before on_closed, so its listeners are told of the failure first,
            // even when no on_closed was given.
            core::EventController::TriggerEvent(
                core::GameEvents::UserAdsWatchStatusUpdate(core::AdUpdateStatus::Failed));
            if (on_closed) {
                on_closed();
            }
        });
}

// The callback keeps its own copy of the promise, which is how it can be resolved after this
// method has returned. No close handler is passed, so a close without reward settles nothing.
engine::Promise<network::AdOptions> AdvertisingController::ShowAdPromise(int32_t point) {
    engine::Promise<network::AdOptions> promise;
    ShowAdvertising(
        point, [promise](const network::AdOptions& options) { promise.Resolve(options); }, nullptr);
    return promise;
}

engine::Promise<network::AdOptions>
AdvertisingController::ShowAdPromise(const player::UserPartnersPoint& available_partner) {
    engine::Promise<network::AdOptions> promise;
    ShowAdvertising(
        available_partner, [promise](const network::AdOptions& options) { promise.Resolve(options); },
        [promise] {
            // The close may be reported before the reward, so the verdict waits one frame. For
            // example, with a close and then a reward in frame 10, the promise is already resolved
            // in frame 11 and the pending test skips the rejection; with no reward by then, it is
            // rejected.
            foundation::Utils::NextFrame(1).Done([promise] {
                if (promise.IsPending()) {
                    promise.Reject(engine::Error("General", "the advert closed without a reward"));
                }
            });
        });
    return promise;
}

} // namespace mobile
