/*
 * Shows one offer with two buttons in the same spot, of which Init activates one. The window keeps
 * the offer's id, not a pointer, and a claim looks the offer up again through the player context,
 * so an offer that has gone is noticed before it is used. The shop button selects the shop tab and
 * closes at once; the claim button waits for GetReward and closes in its success handler.
 * RegisterTemplate creates the objects that the path lookups search for.
 */
#include "windows/offer_first_pay_window.h"

#include "core/game_logger.h"
#include "engine/game_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "player/game_root.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_offer_first_pay.h"
#include "player/user_offers.h"
#include "ui/button_text.h"
#include "ui_views/item_count_view.h"
#include "ui_views/views_hooks.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <string>

using core::GameLogger;

namespace windows {

namespace {

// These paths start at the window root and must match the names given in RegisterTemplate. If
// "Reward" were renamed there, Reward() would return null and Init would leave the reward
// unfilled.
constexpr const char* REWARD_PATH = "Content/Reward";
constexpr const char* TO_SHOP_PATH = "Content/BtnToShop";
constexpr const char* GET_REWARD_PATH = "Content/BtnGetReward";

} // namespace

engine::Handle<OfferFirstPayWindow> OfferFirstPayWindow::Of(player::UserOfferFirstPay& offer) {
    // The offer is captured by reference, so it must still exist when the window runs Init.
    return windows::Of<OfferFirstPayWindow>(false, true, [&offer](OfferFirstPayWindow& window) { window.Init(offer); });
}

void OfferFirstPayWindow::Init(player::UserOfferFirstPay& offer) {
    m_offer_id = offer.Id();
    const engine::GameObject& root = GetGameObject();
    frames::SetLabelAt(root, "Content/Title", offer.Name());
    frames::SetLabelAt(root, "Content/Desc1", foundation::Localize(DESC1));
    frames::SetLabelAt(root, "Content/Desc2", foundation::Localize(DESC2));
    if (ui_views::ItemCountView* reward = Reward()) {
        // An offer without a reward passes null. Both handlers are empty, so a failure here does
        // not stop the rest of Init.
        reward->SetItemCount(offer.Reward() ? &*offer.Reward() : nullptr)
            .Done([](const ui_views::ItemCountView::SpritePtr&) {}, [](const engine::Error&) {});
    }
    // By the value at opening: a reward that becomes available later shows on the next opening.
    const bool available = offer.RewardAvailable().Value();
    // The click handlers hold a handle instead of this, so a click that arrives after the window
    // has gone does nothing.
    engine::Handle<OfferFirstPayWindow> self(this);
    if (ui::ButtonText* to_shop = ToShopButton()) {
        to_shop->SetText(foundation::Localize(TO_SHOP));
        to_shop->SetOnClick([self] {
            if (OfferFirstPayWindow* window = self.Get()) {
                window->OnToShop();
            }
        });
        // Both buttons sit at the same position, so their active flags must be opposite: with
        // available true this one is hidden and the claim button is shown.
        to_shop->GetGameObject().SetActive(!available);
    }
    if (ui::ButtonText* claim = GetRewardButton()) {
        claim->SetText(foundation::Localize(CLAIM));
        claim->SetOnClick([self] {
            if (OfferFirstPayWindow* window = self.Get()) {
                window->OnGetReward();
            }
        });
        claim->GetGameObject().SetActive(available);
    }
}

// A missing link anywhere in the chain gives null, and the dynamic_cast also gives null when the
// id now belongs to an offer of another type.
player::UserOfferFirstPay* OfferFirstPayWindow::CurrentOffer() const {
    player::PlayerContext* context = ui_views::Hooks().player;
    player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    player::UserOffers* offers = user != nullptr ? user->Offers() : nullptr;
    return offers != nullptr ? dynamic_cast<player::UserOfferFirstPay*>(offers->GetOffer(m_offer_id)) : nullptr;
}

void OfferFirstPayWindow::OnToShop() {
    if (hud::MainScreen* screen = hud::CurrentMainScreen()) {
        screen->SelectTab(hud::MainScreen::TAB_SHOP, true);
    } else {
        GameLogger::warning(std::string(TAG) + "no lobby to select the shop in");
    }
    // The window closes even when there was no lobby to switch.
    Close();
}

void OfferFirstPayWindow::OnGetReward() {
    player::UserOfferFirstPay* offer = CurrentOffer();
    if (offer == nullptr) {
        GameLogger::warning(std::string(TAG) + "the offer " + std::to_string(m_offer_id) + " is over: nothing to claim");
        // Returns without closing, so the window stays open when the offer has gone.
        return;
    }
    engine::Handle<OfferFirstPayWindow> self(this);
    offer->GetReward().Done(
        [self](const std::vector<static_data::ItemCount>& items) {
            // The player context is fetched again when the answer arrives. The items are shown
            // before the window is checked, so the player sees them even if the window has gone
            // meanwhile.
            player::PlayerContext* context = ui_views::Hooks().player;
            if (player::IGameRoot* root = context != nullptr ? context->Root() : nullptr) {
                root->ShowClaimed(items);
            }
            if (OfferFirstPayWindow* window = self.Get()) {
                window->Close();
            }
        },
        [](const engine::Error& error) {
            // The request service shows its error; the window stays for another try.
            GameLogger::warning(std::string(TAG) + "the reward was not granted: " + error.ToString());
        });
}

ui::ButtonText* OfferFirstPayWindow::ToShopButton() const {
    return frames::ButtonAt(GetGameObject(), TO_SHOP_PATH);
}

ui::ButtonText* OfferFirstPayWindow::GetRewardButton() const {
    return frames::ButtonAt(GetGameObject(), GET_REWARD_PATH);
}

ui_views::ItemCountView* OfferFirstPayWindow::Reward() const {
    engine::GameObject* found = GetGameObject().Find(REWARD_PATH);
    return found != nullptr ? found->GetComponent<ui_views::ItemCountView>() : nullptr;
}

void OfferFirstPayWindow::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<OfferFirstPayWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {900.0f, 1100.0f}).content;
        frames::Label(content, "Title", {820.0f, 100.0f}, {0.0f, 460.0f});
        frames::Label(content, "Desc1", {820.0f, 120.0f}, {0.0f, 330.0f});
        engine::GameObject& reward = frames::Box(content, "Reward", {220.0f, 220.0f}, {0.0f, 120.0f});
        auto& count = frames::Label(reward, "Count", {220.0f, 60.0f}, {0.0f, -140.0f});
        // The icon is the Image on the reward box itself and the count is the label made just
        // before, so both must exist by this call.
        reward.AddComponent<ui_views::ItemCountView>().SetParts(reward.GetComponent<engine::Image>(), &count);
        frames::Label(content, "Desc2", {820.0f, 120.0f}, {0.0f, -150.0f});
        frames::TextButton(content, "BtnToShop", {0.0f, -400.0f});
        frames::TextButton(content, "BtnGetReward", {0.0f, -400.0f});
        // No parts are handed over here, because the window finds its children by path.
        root.AddComponent<OfferFirstPayWindow>();
    });
}

} // namespace windows
