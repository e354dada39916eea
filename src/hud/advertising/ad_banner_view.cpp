/*
 * Runs the life of a banner advert from request to show, hide and retry. Enabling the view calls
 * RequestBanner, which picks a partner and subscribes to its load state, the open window and
 * screen resizes. A loaded banner sizes the slot and goes to ShowOrHideBanner, which also runs at
 * each window change and starts or cancels a delayed show. A failed load destroys the banner and
 * plans another request. The partner is kept by name and looked up again at each use, and the
 * callbacks hold the view by a weak handle, since they can outlive it.
 */
#include "hud/advertising/ad_banner_view.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/observable.h"
#include "engine/routine.h"
#include "engine/widgets/canvas.h"
#include "foundation/game_hooks.h"
#include "hud/lobby/lobby_hooks.h"
#include "player/player_context.h"
#include "player/user_ad_point.h"
#include "player/user_ads.h"
#include "player/user_data.h"
#include "static_data/static_data.h"
#include "ui/abstract_window.h"
#include "ui/windows_controller.h"
#include "ui_views/views_hooks.h"

#include <fmt/format.h>

using core::GameLogger;

namespace hud {

namespace {

player::PlayerContext* Context() {
    return ui_views::Hooks().player;
}

ui::WindowsController* Windows() {
    const auto& service = Lobby().window_service;
    return service ? service() : nullptr;
}

const core::Settings* BannerSettings() {
    const static_data::StaticData* data = LobbyStatic();
    return data != nullptr ? data->Settings() : nullptr;
}

// Both parameters are taken by value, so the coroutine frame owns the action while it waits and
// the caller's lambda may go away.
engine::Routine After(double seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime(seconds);
    action();
}

} // namespace

void AdBannerView::SetBannerRect(engine::RectTransform* rect) {
    m_banner_rect = engine::Handle<engine::RectTransform>(rect);
}

void AdBannerView::Awake() {
    if (engine::RectTransform* rect = m_banner_rect.Get()) {
        rect->GetGameObject().SetActive(false);
    }
}

void AdBannerView::OnEnable() {
    RequestBanner();
}

void AdBannerView::OnDisable() {
    VisualDestroyBanner(false);
}

// Unlike OnDisable, this also drops the load-state subscription, which VisualDestroyBanner leaves
// in place.
void AdBannerView::OnDestroy() {
    VisualDestroyBanner(false);
    m_partner_banner_on_load_failed.Dispose();
}

player::UserAdPoint* AdBannerView::AdPoint() const {
    player::UserData* user = LobbyUser();
    player::UserAds* ads = user != nullptr ? user->Ads() : nullptr;
    return ads != nullptr ? ads->GetUserAdPoint(player::UserAdType::AD_BANNER) : nullptr;
}

bool AdBannerView::IsAdAvailable() const {
    const player::UserAdPoint* point = AdPoint();
    return point != nullptr && point->IsAvailableBanner();
}

core::AdSizeType AdBannerView::BannerSize() const {
    const core::Settings* settings = BannerSettings();
    return settings != nullptr ? settings->BannerType : core::AdSizeType::Standard;
}

bool AdBannerView::IsBannerAvailableByGameState() const {
    if (!IsAdAvailable()) {
        return false;
    }
    const ui::WindowsController* windows = Windows();
    // A window still waiting in the queue blocks the banner just as an open one does; with no
    // window service the answer is no.
    return windows != nullptr && windows->CurrentScreen().Value().Get() == nullptr && windows->QueueCount() == 0;
}

player::UserPartnersPoint* AdBannerView::GetPartnerPoint() const {
    const player::UserAdPoint* point = AdPoint();
    return point != nullptr ? point->GetAvailableBannerPartner() : nullptr;
}

// The first point with a partner fixes the name, and later points do not replace it. Passing null
// only looks the remembered name up, so the result is null until a request has found a partner.
player::IAdvertisingPartner* AdBannerView::GetPartner(player::UserPartnersPoint* point) {
    player::PlayerContext* context = Context();
    if (context == nullptr) {
        return nullptr;
    }
    if (m_partner_name.empty() && point != nullptr && point->Partner() != nullptr) {
        m_partner_name = point->PartnerName;
    }
    return m_partner_name.empty() ? nullptr : context->Advertising().Partner(m_partner_name);
}

bool AdBannerView::RequestBanner() {
    // Cleared so that the next loaded signal sizes the slot again; see HandleOnAdLoaded.
    m_is_banner_loaded = false;
    if (!IsAdAvailable() || Windows() == nullptr) {
        GameLogger::debug(std::string(TAG) + "banner ad is not available");
        return false;
    }
    player::UserPartnersPoint* point = GetPartnerPoint();
    GameLogger::debug(fmt::format("{}GetPartnerPoint = {}", TAG, point != nullptr ? point->ServerPoint : 0));
    player::IAdvertisingPartner* partner = GetPartner(point);
    if (partner == nullptr) {
        GameLogger::debug(std::string(TAG) + "partner not found");
        return false;
    }
    GameLogger::debug(fmt::format("{}partner = {}", TAG, m_partner_name));
    if (!partner->Inited()) {
        GameLogger::debug(std::string(TAG) + "partner is not inited");
        return false;
    }
    if (partner->BannerStateReactive().Value() == player::AdLoadState::LOADING) {
        GameLogger::debug(std::string(TAG) + "banner already loading");
        return true;
    }
    if (partner->IsBannerLoadedReactive().Value()) {
        GameLogger::debug(std::string(TAG) + "existed banner openned");
    }
    engine::Handle<AdBannerView> self(this);
    // The state first: a partner whose last load failed is handled at once (its banner destroyed, a retry planned),
    // and the loaded-subscription made after it is not ended by that.
    m_partner_banner_on_load_failed.Dispose();
    m_partner_banner_on_load_failed =
        partner->BannerStateReactive().Subscribe([self](const player::AdLoadState& state) {
            if (AdBannerView* view = self.Get()) {
                view->HandleOnAdLoadFailed(state);
            }
        });
    // Requests repeat on enabling and on retry, so each old subscription is dropped before its
    // replacement is made; otherwise one signal would be handled more than once.
    m_partner_banner_load_observable.Dispose();
    m_partner_banner_load_observable = partner->IsBannerLoadedReactive().Subscribe([self](const bool& loaded) {
        if (AdBannerView* view = self.Get(); view != nullptr && loaded) {
            view->HandleOnAdLoaded();
        }
    });
    // The load is asked for after both partner subscriptions are made, so even a result that
    // arrives during the call is heard. A partner that does not report its banner as destroyed is
    // not asked for another.
    if (partner->BannerWasDestroyed()) {
        partner->LoadBannerAd(static_cast<int>(BannerSize()), 0);
    }
    m_window_observable.Dispose();
    if (ui::WindowsController* windows = Windows()) {
        // The window passed in is ignored: ShowOrHideBanner reads the current screen and the queue
        // itself.
        m_window_observable = windows->CurrentScreen().Subscribe([self](const engine::Handle<ui::AbstractWindow>&) {
            if (AdBannerView* view = self.Get()) {
                view->ShowOrHideBanner();
            }
        });
    }
    m_screen_resize.Dispose();
    // The hook may be empty, and the banner then works without following resizes.
    if (const auto& resize = foundation::Hooks().screen_resize) {
        m_screen_resize = resize().Subscribe([self](const engine::Unit&) {
            if (AdBannerView* view = self.Get()) {
                view->OnScreenResized();
            }
        });
    }
    GameLogger::debug(std::string(TAG) + "banner requested");
    return true;
}

void AdBannerView::HandleOnAdLoaded() {
    // Only the first loaded signal after a request sets the height; the slot's width is kept.
    if (!m_is_banner_loaded) {
        if (engine::RectTransform* rect = m_banner_rect.Get()) {
            const engine::Vector2 size = rect->SizeDelta();
            rect->SetSizeDelta({size.x, GetBannerHeight(GetBannerHeight())});
        }
    }
    m_is_banner_loaded = true;
    ShowOrHideBanner();
}

float AdBannerView::GetBannerHeight(float banner_height) const {
    if (banner_height <= 0.0f) {
        return 0.0f;
    }
    const auto& main_canvas = foundation::Hooks().main_canvas;
    engine::Canvas* canvas = main_canvas ? main_canvas() : nullptr;
    const auto* rect = canvas != nullptr ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    const float screen = rect != nullptr ? rect->Rect().height : 0.0f;
    if (screen <= 0.0f) {
        return 0.0f;
    }
    const auto canvas_height = static_cast<float>(GetBannerCanvasHeight());
    // Scales the banner from its reference canvas to the main one. With Standard, 50 on a canvas
    // of 800, a main canvas 1600 high gives 1600 / 800 * 50 = 100.
    const float result = screen / canvas_height * banner_height;
    GameLogger::debug(fmt::format("{}screen H: {}, banner canvas H: {}, banner H: {} /// result: {}", TAG, screen,
                                  canvas_height, banner_height, result));
    return result;
}

int AdBannerView::GetBannerCanvasHeight() const {
    switch (BannerSize()) {
    case core::AdSizeType::Standard:
        return 800;
    case core::AdSizeType::AnchoredAdaptive:
        return 1440;
    default:
        return 1980;
    }
}

float AdBannerView::GetBannerHeight() const {
    switch (BannerSize()) {
    case core::AdSizeType::Standard:
        return 50.0f;
    case core::AdSizeType::AnchoredAdaptive:
        return 100.0f;
    // The sizes without a row here get height 0, so the scaled height is 0 too, whatever canvas
    // height the other table gives.
    default:
        return 0.0f;
    }
}

void AdBannerView::ShowOrHideBanner() {
    player::IAdvertisingPartner* partner = GetPartner(nullptr);
    GameLogger::debug(fmt::format("{}ShowOrHideBanner {}", TAG, m_partner_name));
    if (partner == nullptr) {
        return;
    }
    if (!IsBannerAvailableByGameState()) {
        GameLogger::debug(std::string(TAG) + "Banner is not available by game state");
        // A show still waiting out its delay would otherwise bring the banner up after this hide.
        CancelShow();
        // The slot is switched off only when the advert itself is unavailable. When just a window
        // is in the way, the slot stays as it is and only the partner's banner is hidden.
        if (!IsAdAvailable()) {
            if (engine::RectTransform* rect = m_banner_rect.Get()) {
                rect->GetGameObject().SetActive(false);
            }
        }
        partner->BannerHide();
        return;
    }
    GameLogger::debug(std::string(TAG) + "Banner is available by game state");
    // Dropping the pending show restarts the delay, so it counts from the latest call and at most
    // one show is waiting.
    CancelShow();
    ScheduleShow();
}

void AdBannerView::ScheduleShow() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const core::Settings* settings = BannerSettings();
    // Without static data the delay comes from a default-built Settings.
    const double delay = settings != nullptr ? settings->BannerShowDelay : core::Settings().BannerShowDelay;
    engine::Handle<AdBannerView> self(this);
    m_banner_show_delay = StartRoutine(After(delay, [self] {
        AdBannerView* view = self.Get();
        if (view == nullptr) {
            return;
        }
        // The wait is over, so the id is cleared first and a later CancelShow will not try to stop
        // this routine.
        view->m_banner_show_delay = 0;
        player::IAdvertisingPartner* partner = view->GetPartner(nullptr);
        // Checked again because a window may have opened, or the partner or the advert gone,
        // during the delay.
        if (partner == nullptr || !view->IsBannerAvailableByGameState()) {
            return;
        }
        if (engine::RectTransform* rect = view->m_banner_rect.Get()) {
            rect->GetGameObject().SetActive(true);
        }
        partner->BannerShow();
    }));
}

void AdBannerView::CancelShow() {
    if (m_banner_show_delay != 0) {
        StopRoutine(m_banner_show_delay);
        m_banner_show_delay = 0;
    }
}

void AdBannerView::HandleOnAdLoadFailed(player::AdLoadState state) {
    if (state != player::AdLoadState::FAILED) {
        return;
    }
    // A real destroy, not just a hide: RequestBanner loads again only when the partner reports its
    // banner destroyed.
    VisualDestroyBanner(true);
    ScheduleRequest();
}

void AdBannerView::ScheduleRequest() {
    // A failure can still arrive while the view is disabled, because OnDisable keeps the state
    // subscription. No retry is started then, as OnEnable makes its own request. A retry already
    // planned is not doubled.
    if (!IsActiveAndEnabled() || m_banner_reload != 0) {
        return;
    }
    const core::Settings* settings = BannerSettings();
    const double delay = settings != nullptr ? settings->BannerReloadDelay : core::Settings().BannerReloadDelay;
    engine::Handle<AdBannerView> self(this);
    m_banner_reload = StartRoutine(After(delay, [self] {
        if (AdBannerView* view = self.Get()) {
            // Cleared before the request, because subscribing to a partner in the FAILED state
            // reports the failure at once, and ScheduleRequest would refuse to plan the next retry
            // while the id is set.
            view->m_banner_reload = 0;
            view->RequestBanner();
        }
    }));
}

void AdBannerView::OnScreenResized() {
    player::IAdvertisingPartner* partner = GetPartner(nullptr);
    if (!m_is_banner_loaded || partner == nullptr) {
        return;
    }
    CancelShow();
    // Hidden at once, then shown again only through the usual checks and the full show delay.
    partner->BannerHide();
    ShowOrHideBanner();
}

// With false the partner's banner is only hidden and can be shown again later; with true it is
// destroyed, and a new load is needed.
void AdBannerView::VisualDestroyBanner(bool destroy_banner) {
    GameLogger::debug(std::string(TAG) + "VisualDestroyBanner");
    m_screen_resize.Dispose();
    player::IAdvertisingPartner* partner = GetPartner(nullptr);
    if (partner != nullptr) {
        CancelShow();
        partner->BannerHide();
        if (destroy_banner) {
            GameLogger::debug(std::string(TAG) + "VisualDestroyBanner real destroy");
            partner->BannerDestroy();
        }
    }
    // The load-state subscription is left out on purpose of this clean-up: HandleOnAdLoadFailed
    // calls this method from inside that subscription's callback, and later failures must still be
    // heard.
    m_partner_banner_load_observable.Dispose();
    m_window_observable.Dispose();
}

} // namespace hud
