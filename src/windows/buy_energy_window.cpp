/*
 * Shows two energy offers from the player's bank and keeps them current. Init draws them once and
 * then subscribes to bank updates, and each update leads back to Redraw, which looks up both packs
 * again and passes each to ShowOffer. The subscription lasts until the window closes or is
 * destroyed. Buying itself is left to the bank item views, so no purchase is started here.
 */
#include "windows/buy_energy_window.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/game_object.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"
#include "player/player_context.h"
#include "player/user_bank_pack_item.h"
#include "player/user_bank_packs.h"
#include "player/user_data.h"
#include "static_data/static_data.h"
#include "ui/window_closer.h"
#include "ui_views/views_hooks.h"
#include "windows/bank_views.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <fmt/format.h>

namespace windows {

namespace {

// Looked up afresh on each call instead of being stored, so a redraw works with the current user.
// Null when there is no context, no user or no packs.
player::UserBankPacks* Packs() {
    player::PlayerContext* context = ui_views::Hooks().player;
    player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    return user != nullptr ? user->BankPacks() : nullptr;
}

// Shows the pack on the view and its first item's count on the label; hides both without the pack.
void ShowOffer(BankItemView* view, engine::RichText* count, const player::UserBankPackItem* pack) {
    if (view != nullptr) {
        view->GetGameObject().SetActive(pack != nullptr);
        if (pack != nullptr) {
            view->Init(*pack);
        }
    }
    if (count != nullptr) {
        count->GetGameObject().SetActive(pack != nullptr);
        // A pack without a main item leaves the label visible with its previous text. With a count
        // of 20, the number goes into the localized COUNT text as "20".
        const static_data::ItemCountFormula* main = pack != nullptr ? pack->MainItemCount() : nullptr;
        if (main != nullptr) {
            count->SetText(foundation::Localize(BuyEnergyWindow::COUNT, {fmt::format("{}", main->GetCount())}));
        }
    }
}

} // namespace

void BuyEnergyWindow::SetParts(const Parts& parts) {
    m_title = engine::Handle<engine::RichText>(parts.title);
    m_energy_count = engine::Handle<engine::RichText>(parts.energy_count);
    m_energy_count3 = engine::Handle<engine::RichText>(parts.energy_count3);
    m_advert_btn = engine::Handle<BankItemView>(parts.advert);
    m_money_btn = engine::Handle<BankItemView>(parts.money);
}

engine::Handle<BuyEnergyWindow> BuyEnergyWindow::Of() {
    return windows::Of<BuyEnergyWindow>(false, true, [](BuyEnergyWindow& window) { window.Init(); });
}

void BuyEnergyWindow::Init() {
    if (engine::RichText* title = m_title.Get()) {
        title->SetText(foundation::Localize(TITLE));
    }
    // Drawn once by hand, because the subscription below only reports later updates.
    Redraw();
    // Drops the subscription of an earlier Init, so that one bank update does not redraw the
    // window twice.
    m_bank_update.Dispose();
    if (player::UserBankPacks* packs = Packs()) {
        engine::Handle<BuyEnergyWindow> self(this);
        m_bank_update = packs->OnUpdate().Subscribe([self](const engine::Unit&) {
            if (BuyEnergyWindow* window = self.Get()) {
                window->Redraw();
            }
        });
    }
}

// Can be called at any time, as it keeps nothing between calls. The offers are independent: if one
// pack is missing, the other is still shown.
void BuyEnergyWindow::Redraw() {
    player::UserBankPacks* packs = Packs();
    player::PlayerContext* context = ui_views::Hooks().player;
    const static_data::StaticData* data = context != nullptr ? context->Static() : nullptr;
    const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
    // Missing packs or settings give null here as well, so they end in the same warning and the
    // same hidden offers as an unknown id.
    const player::UserBankPackItem* advert =
        packs != nullptr && settings != nullptr ? packs->Get(settings->EnergyAdvertId) : nullptr;
    const player::UserBankPackItem* money =
        packs != nullptr && settings != nullptr ? packs->Get(settings->EnergyMoneyId) : nullptr;
    if (advert == nullptr || money == nullptr) {
        // The text names what is missing: both packs, only the advert one, or only the purchase
        // one.
        core::GameLogger::warning(std::string(TAG) + "the bank has no " +
                                  (advert == nullptr && money == nullptr ? "energy packs"
                                   : advert == nullptr                   ? "energy advert pack"
                                                                         : "energy purchase pack") +
                                  ": that offer is hidden");
    }
    // Each count label must go with the view of the same pack: m_energy_count belongs to the
    // advert, m_energy_count3 to the purchase.
    ShowOffer(m_advert_btn.Get(), m_energy_count.Get(), advert);
    ShowOffer(m_money_btn.Get(), m_energy_count3.Get(), money);
}

void BuyEnergyWindow::OnClose() {
    ui::AbstractWindow::OnClose();
    // Ends the redraws as soon as the window closes, without waiting for the object to be
    // destroyed.
    m_bank_update.Dispose();
}

void BuyEnergyWindow::OnDestroy() {
    // Covers a window destroyed without OnClose. After a normal close the subscription has already
    // been dropped.
    m_bank_update.Dispose();
    ui::AbstractWindow::OnDestroy();
}

void BuyEnergyWindow::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<BuyEnergyWindow>(engine, BuildTemplate);
}

void BuyEnergyWindow::BuildTemplate(engine::GameObject& root) {
    {
        engine::GameObject& content = *frames::MakePopup(root, {900.0f, 900.0f}).content;
        Parts parts;
        parts.title = &frames::Label(content, "Title", {820.0f, 100.0f}, {0.0f, 360.0f});
        // Builds one offer and returns its view as the base type that Parts holds. Both offers get
        // the same size and parts and differ only in name and position.
        auto offer = [&content](const std::string& name, engine::Vector2 position) -> BankItemView* {
            engine::GameObject& object = content.GetEngine().CreateObject(name, &content);
            frames::AddRect(object, {300.0f, 400.0f}, position);
            auto& view = object.AddComponent<BankItemCommonView>();
            BuildBankItemParts(object, view);
            return &view;
        };
        parts.advert = offer("AdvertBtn", {-200.0f, 0.0f});
        parts.money = offer("MoneyBtn", {200.0f, 0.0f});
        // The counts stand at the same horizontal offsets as their offers, -200 and 200, so moving
        // an offer means moving its label too.
        parts.energy_count = &frames::Label(content, "EnergyCount", {300.0f, 60.0f}, {-200.0f, 240.0f});
        parts.energy_count3 = &frames::Label(content, "EnergyCount3", {300.0f, 60.0f}, {200.0f, 240.0f});
        engine::GameObject& close = frames::Box(content, "Close", {100.0f, 100.0f}, {400.0f, 400.0f});
        // Closing is handled by this component; the window class has no click handler for it.
        close.AddComponent<ui::WindowCloser>();
        root.AddComponent<BuyEnergyWindow>().SetParts(parts);
    }
}

} // namespace windows
