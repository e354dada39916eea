#pragma once

#include "engine/math_types.h"
#include "ui_views/unit_card_view.h"

#include <string>

namespace engine {
class GameObject;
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
