/*
 * Offers the paid pass and starts its purchase, with a second window for the terms. For both
 * windows RegisterTemplate builds the objects, and Init later finds them by path and fills in
 * texts and clicks, so the two must agree on names. The price shown and the product bought both
 * come from HuntPassPack, which goes from the shared hooks to the player's bank and the settings.
 * Nothing found is kept between calls.
 */
#include "windows/pass_buy_windows.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "player/player_context.h"
#include "player/user_bank_pack_item.h"
#include "player/user_bank_packs.h"
#include "player/user_data.h"
#include "static_data/static_bank_item.h"
#include "static_data/static_data.h"
#include "ui/basic_button.h"
#include "ui/button_text.h"
#include "ui/windows_holder.h"
#include "ui_views/views_hooks.h"
#include "windows/bank_store.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

namespace windows {

namespace {

// Any missing link, from the player context to the static data, gives null, so callers need a
// single check.
const core::Settings* GameSettings() {
    const player::PlayerContext* context = ui_views::Hooks().player;
    const static_data::StaticData* data = context != nullptr ? context->Static() : nullptr;
    return data != nullptr ? data->Settings() : nullptr;
}

} // namespace

// Searched anew on every call, so a caller gets the pack of whoever is the current player at that
// moment. Settings are needed only for the id, yet without them the answer is null even when the
// bank is there.
const player::UserBankPackItem* HuntPassPack() {
    const player::PlayerContext* context = ui_views::Hooks().player;
    const player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    const player::UserBankPacks* packs = user != nullptr ? user->BankPacks() : nullptr;
    const core::Settings* settings = GameSettings();
    return packs != nullptr && settings != nullptr ? packs->Get(settings->HuntPassPackId) : nullptr;
}

engine::Handle<BuyPassWindow> BuyPassWindow::Of() {
    return windows::Of<BuyPassWindow>(false, true, [](BuyPassWindow& window) { window.Init(); });
}

// Works without a pack too: the window still opens with its texts, and only the price stays empty.
void BuyPassWindow::Init() {
    const engine::GameObject& root = GetGameObject();
    const player::UserBankPackItem* pack = HuntPassPack();
    const static_data::StaticBankItem* item = pack != nullptr ? pack->BankItem() : nullptr;
    engine::Handle<BuyPassWindow> self(this);
    if (ui::ButtonText* buy = frames::ButtonAt(root, "Content/Buy")) {
        buy->SetText(item != nullptr ? item->Label() : std::string());
        // The click holds a handle and not `this`, because the callback may run after the window
        // is gone; Get then gives null and the click does nothing.
        buy->SetOnClick([self] {
            if (BuyPassWindow* window = self.Get()) {
                window->TryBuyPass();
            }
        });
    }
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(TITLE));
    frames::SetLabelAt(root, "Content/PurchaseTitle", foundation::Localize(PURCHASE_TITLE));
    frames::SetLabelAt(root, "Content/StickerValue", foundation::Localize(STICKER_VALUE));
    frames::SetLabelAt(root, "Content/BuyHint", foundation::Localize(BUY_HINT));
    if (ui::ButtonText* details = frames::ButtonAt(root, "Content/Details")) {
        details->SetText(foundation::Localize(DETAILS));
        details->SetOnClick([] { BuyNotificationWindow::Of(); });
    }
}

// Looks the pack up again instead of relying on what Init saw, so the purchase uses the bank's
// state at the click.
void BuyPassWindow::TryBuyPass() {
    const player::UserBankPackItem* pack = HuntPassPack();
    const static_data::StaticBankItem* item = pack != nullptr ? pack->BankItem() : nullptr;
    IBankStore* store = BankStore();
    // A non-null item also proves that pack is non-null, which is why the else branch reads
    // pack->Id without a check of its own. If both item and store are missing, the log names the
    // pack.
    if (item == nullptr || store == nullptr) {
        core::GameLogger::error(std::string(TAG) + (item == nullptr ? "The bank has no pass pack" : "No store") +
                                ": nothing is bought");
    } else {
        store->MakePurchase(pack->Id, item->ProductId(), std::string(), {});
    }
    // Runs on both paths and does not wait for the store's answer.
    Close();
}

void BuyPassWindow::RegisterTemplate(engine::Engine& engine) {
    ui::WindowsHolder::Register<BuyPassWindow>("Windows/BuyPassWindow");
    // The names here are the last parts of the "Content/..." paths in Init; rename a label or
    // button in both places.
    frames::RegisterWindowTemplate<BuyPassWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {900.0f, 1200.0f}).content;
        frames::Label(content, "Title", {800.0f, 100.0f}, {0.0f, 520.0f});
        frames::Label(content, "PurchaseTitle", {800.0f, 80.0f}, {0.0f, 400.0f});
        frames::Label(content, "StickerPercent", {200.0f, 60.0f}, {300.0f, 280.0f});
        frames::Label(content, "StickerValue", {200.0f, 60.0f}, {300.0f, 220.0f});
        frames::Label(content, "BuyHint", {800.0f, 80.0f}, {0.0f, -300.0f});
        frames::TextButton(content, "Buy", {0.0f, -420.0f});
        frames::TextButton(content, "Details", {0.0f, -530.0f});
        frames::CloseButton(content, {380.0f, 520.0f});
        root.AddComponent<BuyPassWindow>();
    });
}

engine::Handle<BuyNotificationWindow> BuyNotificationWindow::Of() {
    return windows::Of<BuyNotificationWindow>(false, true, [](BuyNotificationWindow& window) { window.Init(); });
}

// Needs no player, pack or store, so the terms can be shown even when nothing can be bought.
void BuyNotificationWindow::Init() {
    frames::SetLabelAt(GetGameObject(), "Content/Title", foundation::Localize(TITLE));
    frames::SetLabelAt(GetGameObject(), "Content/Policy", foundation::Localize(POLICY));
}

void BuyNotificationWindow::RegisterTemplate(engine::Engine& engine) {
    ui::WindowsHolder::Register<BuyNotificationWindow>("Windows/BuyNotificationWindow");
    // "Title" and "Policy" are looked up by Init under these names.
    frames::RegisterWindowTemplate<BuyNotificationWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {900.0f, 1000.0f}).content;
        frames::Label(content, "Title", {800.0f, 100.0f}, {0.0f, 420.0f});
        frames::Label(content, "Policy", {800.0f, 700.0f}, {0.0f, -40.0f});
        frames::CloseButton(content, {380.0f, 420.0f});
        root.AddComponent<BuyNotificationWindow>();
    });
}

} // namespace windows
