/*
 * Builds two reusable pieces of window UI and binds a pair of purchase buttons to the player's
 * bank packs. BuildMiniCard and PriceButton put rects, images, buttons and labels on engine
 * objects and hand the result to their caller. BindPackOffer takes buttons that already exist,
 * looks up a pack for each one passed, and either wires its click to buy or locks it.
 */
#include "windows/choice_window_parts.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "player/user_bank_packs.h"
#include "ui/basic_button.h"
#include "ui/button_text.h"
#include "ui_views/ad_reward_button.h"
#include "ui_views/price_buttons.h"
#include "windows/window_frames.h"

namespace windows::frames {

ui_views::UnitCardMiniView::Parts BuildMiniCard(engine::GameObject& card, engine::Vector2 size) {
    AddRect(card, size);
    ui_views::UnitCardMiniView::Parts parts;
    parts.card_back = &card.AddComponent<engine::Image>();
    auto& engine_button = card.AddComponent<engine::Button>();
    parts.button = &card.AddComponent<ui::BasicButton>();
    parts.button->SetButton(&engine_button);
    // The icon takes both sides from the width, so it stays square on a card of any shape. For a
    // 200 by 300 card it is 160 by 160 at y 30, the name is 200 by 60 at y -120, and the checker
    // is 60 by 60 at (70, 120).
    engine::GameObject& icon = Box(card, "Icon", {size.x * 0.8f, size.x * 0.8f}, {0.0f, size.y * 0.1f});
    parts.icon = icon.GetComponent<engine::Image>();
    parts.icon->SetRaycastTarget(false);
    parts.name = &Label(card, "Name", {size.x, size.y * 0.2f}, {0.0f, -size.y * 0.4f});
    engine::GameObject& checker = Box(card, "Checker", {size.x * 0.3f, size.x * 0.3f}, {size.x * 0.35f, size.y * 0.4f});
    checker.GetComponent<engine::Image>()->SetRaycastTarget(false);
    checker.SetActive(false);
    parts.checker = &checker;
    return parts;
}

ui_views::ButtonTextIcon& PriceButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position) {
    engine::GameObject& object = parent.GetEngine().CreateObject(name, &parent);
    AddRect(object, {360.0f, 120.0f}, position);
    object.AddComponent<engine::Image>();
    auto& engine_button = object.AddComponent<engine::Button>();
    engine::GameObject& icon = Box(object, "Icon", {80.0f, 80.0f}, {-120.0f, 0.0f});
    icon.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::RichText& label = Label(object, "Text", {220.0f, 100.0f}, {50.0f, 0.0f});
    auto& button = object.AddComponent<ui_views::ButtonTextIcon>();
    button.SetButton(&engine_button);
    button.SetTextFields(&label);
    button.SetIcon(icon.GetComponent<engine::Image>());
    return button;
}

} // namespace windows::frames

namespace windows {

void BindPackOffer(ui::ButtonText* ad, ui_views::ButtonTextIcon* money, const player::UserBankPacks& packs,
                   std::int32_t advert_pack_id, std::int32_t money_pack_id, const std::string& tag,
                   const std::function<void(std::int32_t, const std::optional<network::AdOptions>&)>& buy) {
    // The tag is joined on as it stands, so it must bring its own trailing space: "[Shop] " with
    // id 12 logs "[Shop] No advert pack 12: it is not offered".
    auto refuse = [&tag](ui::BasicButton& button, const std::string& what, std::int32_t id) {
        core::GameLogger::warning(tag + "No " + what + " " + std::to_string(id) + ": it is not offered");
        button.SetLocked(true);
        button.SetTouchable(false);
    };
    if (ad != nullptr) {
        if (const player::UserBankPackItem* pack = packs.Get(advert_pack_id)) {
            // The click keeps copies of buy and of the pack's id, so it does not depend on the
            // pack pointer staying valid after this call.
            ui_views::SetupAdRewardButton(*ad, pack->AdvertId, [buy, id = pack->Id](const network::AdOptions& options) {
                buy(id, options);
            });
        } else {
            refuse(*ad, "advert pack", advert_pack_id);
        }
    }
    if (money != nullptr) {
        const player::UserBankPackItem* pack = packs.Get(money_pack_id);
        // An absent pack and a pack without a price both end as an empty price, so one test covers
        // both, and pack is never null inside the branch below.
        const std::optional<static_data::ItemCount> price = pack != nullptr ? pack->PriceCount() : std::nullopt;
        if (price) {
            money->SetItemCount(*price);
            money->SetOnClick([buy, id = pack->Id] { buy(id, std::nullopt); });
        } else {
            refuse(*money, "priced pack", money_pack_id);
        }
    }
}

} // namespace windows
