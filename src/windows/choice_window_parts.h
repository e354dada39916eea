#pragma once

#include "engine/math_types.h"
#include "network/ad_options.h"
#include "ui_views/unit_card_view.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace player {
class UserBankPacks;
}

namespace ui {
class ButtonText;
}

namespace ui_views {
class ButtonTextIcon;
}

namespace windows::frames {

// Builds a small unit card on the object: its backing (which takes the taps), "Icon", "Name", a hidden "Checker"
// and the select button; answers the parts for the card view.
ui_views::UnitCardMiniView::Parts BuildMiniCard(engine::GameObject& card, engine::Vector2 size);
// A price button named so under the parent: the price item's "Icon" and the amount as its label.
ui_views::ButtonTextIcon& PriceButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position);

} // namespace windows::frames

namespace windows {

// Binds an offer's two buttons to their shop packs: the advert button to the advert pack's ad point, the price
// button to the priced pack's price (greyed while the player cannot pay). A pack that is missing leaves its button
// locked and untouchable, with a warning under the tag. buy gets the pack's id and, for the advert, its options.
void BindPackOffer(ui::ButtonText* ad, ui_views::ButtonTextIcon* money, const player::UserBankPacks& packs,
                   std::int32_t advert_pack_id, std::int32_t money_pack_id, const std::string& tag,
                   const std::function<void(std::int32_t, const std::optional<network::AdOptions>&)>& buy);

} // namespace windows
