#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "ui/abstract_window.h"

#include <cstdint>

namespace player {
class UserOfferFirstPay;
}

namespace ui {
class ButtonText;
}

namespace ui_views {
class ItemCountView;
}

namespace windows {

// The first-payment offer: its reward, and either the way to the shop (before the first purchase) or the claim of the
// reward (after it), chosen when the window opens. A claim shows the granted items and closes; a refused one leaves
// the window open.
class OfferFirstPayWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TAG = "[OfferFirstPayWindow] ";
    static constexpr const char* DESC1 = "offer_first_pay_desc1";
    static constexpr const char* DESC2 = "offer_first_pay_desc2";
    static constexpr const char* TO_SHOP = "main_tab_name_0";
    static constexpr const char* CLAIM = "claim_btn";

    // Null when the window service refused it.
    static engine::Handle<OfferFirstPayWindow> Of(player::UserOfferFirstPay& offer);
    void Init(player::UserOfferFirstPay& offer);

    static void RegisterTemplate(engine::Engine& engine);

    ui::ButtonText* ToShopButton() const;
    ui::ButtonText* GetRewardButton() const;
    ui_views::ItemCountView* Reward() const;

private:
    // The offer as the player's offers hold it now, or null once it has gone.
    player::UserOfferFirstPay* CurrentOffer() const;
    void OnToShop();
    void OnGetReward();

    int32_t m_offer_id = 0;
};

} // namespace windows
