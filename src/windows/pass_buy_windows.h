#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "ui/abstract_window.h"

namespace player {
class UserBankPackItem;
}

namespace windows {

// The pass pack of the current player's bank (the settings' HuntPassPackId); null when there is none.
const player::UserBankPackItem* HuntPassPack();

// The offer of the paid pass track: its price on the buy button, which starts the store purchase and closes the
// window; the details button shows the purchase terms. The pass turns paid when the server confirms the purchase.
class BuyPassWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TAG = "[BuyPassWindow] ";
    static constexpr const char* TITLE = "buy_pass_window_title";
    static constexpr const char* PURCHASE_TITLE = "buy_pass_window_purchase_title";
    static constexpr const char* STICKER_VALUE = "buy_pass_window_sticker_value";
    static constexpr const char* BUY_HINT = "buy_pass_window_buy_hint";
    static constexpr const char* DETAILS = "buy_pass_window_details_btn";

    // Null when the window service refused it.
    static engine::Handle<BuyPassWindow> Of();
    void Init();
    void TryBuyPass();

    static void RegisterTemplate(engine::Engine& engine);
};

// The terms of the pass purchase.
class BuyNotificationWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "buy_notification_window_title";
    static constexpr const char* POLICY = "buy_notification_window_policy";

    // Null when the window service refused it.
    static engine::Handle<BuyNotificationWindow> Of();
    void Init();

    static void RegisterTemplate(engine::Engine& engine);
};

} // namespace windows
