#pragma once

#include "core/ad_size_type.h"
#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/widgets/rect_transform.h"
#include "player/advertising.h"

#include <string>

namespace player {
class UserAdPoint;
class UserPartnersPoint;
} // namespace player

namespace ui {
class AbstractWindow;
}

namespace hud {

// The banner advert's slot at the top of the HUD: it finds the partner that may show the banner point, has it load a
// banner, sizes the slot to the banner in canvas units and shows the banner only while no window is open (after a
// short delay once the screen is clear); a failed load is asked again after a while. The slot stays inactive until a
// banner has been shown.
class AdBannerView : public engine::Component {
public:
    static constexpr const char* TAG = "[ADS]<color=cyan>[BANNER]</color> ";

    void SetBannerRect(engine::RectTransform* rect);
    engine::RectTransform* BannerRect() const { return m_banner_rect.Get(); }
    bool IsBannerLoaded() const { return m_is_banner_loaded; }

    // The player's banner point, or null.
    player::UserAdPoint* AdPoint() const;
    bool IsAdAvailable() const;
    core::AdSizeType BannerSize() const;
    bool IsBannerAvailableByGameState() const;

    bool RequestBanner();
    void ShowOrHideBanner();
    void DestroyBanner() { VisualDestroyBanner(true); }
    void OnScreenResized();

    // The size table: the banner's height and the canvas height it is drawn for, by the banner size.
    int GetBannerCanvasHeight() const;
    float GetBannerHeight() const;
    // The height in the main canvas's units of a banner that high on the reference canvas; 0 when either is 0.
    float GetBannerHeight(float banner_height) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    player::UserPartnersPoint* GetPartnerPoint() const;
    player::IAdvertisingPartner* GetPartner(player::UserPartnersPoint* point);
    void HandleOnAdLoaded();
    void HandleOnAdLoadFailed(player::AdLoadState state);
    void VisualDestroyBanner(bool destroy_banner);
    void CancelShow();
    void ScheduleShow();
    void ScheduleRequest();

    engine::Handle<engine::RectTransform> m_banner_rect;
    bool m_is_banner_loaded = false;
    // The partner found by the first lookup, by its name: partners are remade at every load.
    std::string m_partner_name;
    engine::Disposable m_window_observable;
    engine::Disposable m_partner_banner_load_observable;
    engine::Disposable m_partner_banner_on_load_failed;
    engine::Disposable m_screen_resize;
    engine::RoutineId m_banner_show_delay = 0;
    engine::RoutineId m_banner_reload = 0;
};

} // namespace hud
