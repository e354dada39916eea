/*
 * Keeps the player's ad points in step with server records and plays the adverts the server
 * orders, one after another. An order joins a queue; a chain takes the front advert, shows it
 * through the partner its point picks and goes on when the show's promise resolves. A show with
 * nothing to present resolves at once, so the queue moves on. Callers that arrive while a chain
 * runs share its promise. The availability queries stand apart from this and only read the points.
 */
#include "player/user_ads.h"

#include "core/event_controller.h"
#include "core/game_events.h"
#include "core/game_logger.h"
#include "player/advertising.h"
#include "player/game_root.h"
#include "player/player_context.h"
#include "player/user_data.h"

namespace player {

namespace {

// Both callbacks of a show settle the promise once and tell the advertising service.
struct ShowCallbacks {
    // The partner callbacks capture this struct by value, so copies of the promise must share one
    // state with the one returned to the caller.
    engine::Promise<void> done;
    PlayerContext* context = nullptr;
    int32_t id = 0;

    void Reward(const AdvertParams& parameters) const {
        // The reward is requested before the promise resolves, so the request precedes whatever
        // waits on the show, such as the next queued advert.
        context->Advertising().GetStandardReward(id, nullptr, false, parameters);
        done.Resolve();
    }
};

} // namespace

const engine::json::Fields<UserServerAdvert>& UserServerAdvert::JsonFields() {
    static const engine::json::Fields<UserServerAdvert> fields = engine::json::Fields<UserServerAdvert>()
                                                                     .Field("id", &UserServerAdvert::Id)
                                                                     .Field("aid", &UserServerAdvert::OfferId);
    return fields;
}

engine::Promise<void> UserServerAdvert::Show(UserAds& ads) const {
    const UserAdPoint* point = ads.GetUserAdPoint(Id);
    // An unknown point, like a kind without a branch below, counts as already shown, so the chain
    // goes on to the next order.
    if (point == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    if (point->IsInterstitial()) {
        return ShowInterstitial(*point, ads);
    }
    if (point->IsOfferwall()) {
        return ShowOfferwall(*point, ads);
    }
    if (point->IsReward()) {
        return ShowReward(*point, ads);
    }
    return engine::Promise<void>::Resolved();
}

engine::Promise<void> UserServerAdvert::ShowInterstitial(const UserAdPoint& point, UserAds& ads) const {
    const UserPartnersPoint* entry = point.GetAvailableInterstitialPartner();
    IAdvertisingPartner* partner = entry != nullptr ? entry->Partner() : nullptr;
    if (partner == nullptr || !partner->IsInterstitialLoadedReactive().Value()) {
        return engine::Promise<void>::Resolved();
    }
    ShowCallbacks callbacks{engine::Promise<void>(), &ads.Context(), Id};
    // Both interstitial callbacks run this, so the service is told whichever one fires; the other
    // two kinds tell it from their first callback only.
    auto finish = [callbacks] {
        callbacks.done.Resolve();
        callbacks.context->Advertising().GetStandardReward(callbacks.id, nullptr, false, std::nullopt);
    };
    partner->ShowInterstitial(
        Id, [finish](const AdvertParams&) { finish(); }, finish);
    return callbacks.done;
}

engine::Promise<void> UserServerAdvert::ShowOfferwall(const UserAdPoint& point, UserAds& ads) const {
    const UserPartnersPoint* entry = point.GetAvailableOfferwallPartner();
    IAdvertisingPartner* partner = entry != nullptr ? entry->Partner() : nullptr;
    if (partner == nullptr || !partner->IsOfferwallLoadedReactive().Value()) {
        return engine::Promise<void>::Resolved();
    }
    ShowCallbacks callbacks{engine::Promise<void>(), &ads.Context(), Id};
    partner->ShowOfferwallAd([callbacks](const AdvertParams& extra) { callbacks.Reward(extra); },
                             [callbacks] { callbacks.done.Resolve(); });
    return callbacks.done;
}

engine::Promise<void> UserServerAdvert::ShowReward(const UserAdPoint& point, UserAds& ads) const {
    const UserPartnersPoint* entry = point.GetAvailableRewardPartner();
    IAdvertisingPartner* partner = entry != nullptr ? entry->Partner() : nullptr;
    // The search accepted a possible advert, which need not be loaded, so this test decides
    // whether a show begins.
    if (partner == nullptr || !partner->IsRewardLoadedReactive().Value()) {
        return engine::Promise<void>::Resolved();
    }
    ShowCallbacks callbacks{engine::Promise<void>(), &ads.Context(), Id};
    const bool started =
        partner->ShowRewardAd(Id, [callbacks](const AdvertParams& parameters) { callbacks.Reward(parameters); },
                              [callbacks] { callbacks.done.Resolve(); });
    // A show that did not start is settled here, so the chain does not wait for a callback.
    if (!started) {
        callbacks.done.Resolve();
    }
    return callbacks.done;
}

UserAds::UserAds(PlayerContext& context) : m_context(context), m_alive(std::make_shared<UserAds*>(this)) {}

UserAds::~UserAds() {
    // Pending shows hold weak pointers to this; once it is gone their continuations do nothing
    // instead of reaching a destroyed object.
    m_alive.reset();
}

void UserAds::Update(const std::optional<std::map<int32_t, network::ServerAd>>& data) {
    if (!data) {
        return;
    }
    for (const auto& [id, record] : *data) {
        auto it = m_all.find(id);
        // Existing points are refreshed in place, so pointers to them stay valid, and points
        // missing from the data are kept.
        if (it == m_all.end()) {
            m_all.emplace(id, std::make_unique<UserAdPoint>(m_context, id, record));
        } else {
            it->second->Update(record);
        }
    }
    core::EventController::TriggerEvent(core::GameEvents::UserAdsUpdated{});
    core::GameLogger::debug("UserAds updated");
}

void UserAds::UpdateSettings(
    const std::optional<std::map<std::string, std::map<std::string, std::string>>>& data) {
    if (!data) {
        return;
    }
    m_partners_settings = *data;
    IAdvertising& advertising = m_context.Advertising();
    for (const auto& [name, settings] : m_partners_settings) {
        advertising.UpdatePartner(name, settings);
    }
}

void UserAds::OnServerAd(const std::optional<UserServerAdvert>& advert) {
    if (!advert) {
        return;
    }
    m_queue.push_back(*advert);
    const IGameRoot* root = m_context.Root();
    // Until loading is over, orders only pile up: two that arrive before it and one after play in
    // order when the third comes, unless CheckInterstitial is called sooner.
    if (root != nullptr && root->IsLoaded()) {
        CheckInterstitial();
    }
}

engine::Promise<void> UserAds::CheckInterstitial() {
    if (m_chain) {
        return *m_chain;
    }
    // The local copy is needed because PlayNext may finish and clear m_chain before returning, as
    // it does with an empty queue. m_chain is set first so that PlayNext has a promise to resolve.
    engine::Promise<void> chain;
    m_chain = chain;
    PlayNext();
    return chain;
}

void UserAds::PlayNext() {
    if (m_queue.empty()) {
        if (m_chain) {
            const engine::Promise<void> done = *m_chain;
            // Cleared before resolving, so a listener that calls CheckInterstitial starts a new
            // chain and is not handed the finished one.
            m_chain.reset();
            done.Resolve();
        }
        return;
    }
    // Copied because pop_front destroys the queue's element while the show still needs it.
    const UserServerAdvert advert = m_queue.front();
    m_queue.pop_front();
    std::weak_ptr<UserAds*> alive = m_alive;
    advert.Show(*this).Done(
        [alive] {
            if (const auto self = alive.lock()) {
                (*self)->PlayNext();
            }
        },
        [](const engine::Error&) {});
}

UserAdPoint* UserAds::GetUserAdPoint(int32_t point) const {
    auto it = m_all.find(point);
    return it != m_all.end() ? it->second.get() : nullptr;
}

bool UserAds::IsPointAvailable(int32_t point, bool (UserAdPoint::*check)() const) const {
    if (m_context.CurrentUser() == nullptr) {
        return false;
    }
    if (IsServerUniversalPoint(point)) {
        return true;
    }
    const UserAdPoint* ad = GetUserAdPoint(point);
    return ad != nullptr && (ad->*check)();
}

bool UserAds::IsRewardAdAvailable(int32_t point, bool check_loaded) const {
    return IsPointAvailable(point, check_loaded ? &UserAdPoint::IsLoadedReward : &UserAdPoint::IsAvailableReward);
}

bool UserAds::IsRewardedInterstitialAdAvailable(int32_t point, bool check_loaded) const {
    return IsPointAvailable(point, check_loaded ? &UserAdPoint::IsLoadedRewardedInterstitial
                                               : &UserAdPoint::IsAvailableRewardedInterstitial);
}

bool UserAds::IsInterstitialAdAvailable(int32_t point) const {
    return IsPointAvailable(point, &UserAdPoint::IsAvailableInterstitial);
}

bool UserAds::IsAppOpenAdAvailable(int32_t point) const {
    return IsPointAvailable(point, &UserAdPoint::IsAvailableAppOpen);
}

int32_t UserAds::CinemaLevel(const PlayerContext& context) {
    const UserData* user = context.CurrentUser();
    const UserAds* ads = user != nullptr ? user->Ads() : nullptr;
    // A missing player, missing ads and a level of -1 all give 0; a level of 3 gives 3.
    return ads != nullptr && ads->AdvertisingLevel > 0 ? ads->AdvertisingLevel : 0;
}

} // namespace player
