/*
 * Helpers that put together the objects of the code-built HUD, each resting on the one below:
 * Place sets a rect, Child makes an object and places it, and pictures, labels and buttons add
 * their components to such a child. The caller gets a reference to the new part and no ownership.
 */
#include "hud/battle/hud_widgets.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "ui/button_text.h"

namespace hud::widgets {

engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 size, engine::Vector2 position) {
    // An existing rect is reused, so Place may be called again to move or resize an object.
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = &object.AddComponent<engine::RectTransform>();
    }
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 position) {
    engine::GameObject& object = parent.GetEngine().CreateObject(name, &parent);
    Place(object, size, position);
    return object;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                       engine::Vector2 position) {
    return Child(parent, name, size, position).AddComponent<engine::Image>();
}

engine::RichText& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                        engine::Vector2 position) {
    auto& text = Child(parent, name, size, position).AddComponent<engine::RichText>();
    // A label often lies over a button, and would otherwise take the tap meant for it.
    text.SetRaycastTarget(false);
    return text;
}

void WireTextButton(engine::GameObject& object, ui::ButtonText& button, engine::Vector2 size, bool second_line) {
    object.AddComponent<engine::Image>();
    auto& engine_button = object.AddComponent<engine::Button>();
    button.SetButton(&engine_button);
    // With two lines each label gets half the height, centred a quarter above or below the middle:
    // for 320 by 160 they are 300 by 80 at 40 and -40. A single line takes the full height at 0.
    const float line = second_line ? size.y / 2.0f : size.y;
    engine::RichText& text = Label(object, "Text", {size.x - 20.0f, line}, {0.0f, second_line ? size.y / 4.0f : 0.0f});
    engine::RichText* text2 =
        second_line ? &Label(object, "Text2", {size.x - 20.0f, line}, {0.0f, -size.y / 4.0f}) : nullptr;
    button.SetTextFields(&text, text2);
}

} // namespace hud::widgets

namespace hud::widgets {

ui::BasicButton& PlainButton(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 position) {
    engine::GameObject& object = Child(parent, name, size, position);
    object.AddComponent<engine::Image>();
    auto& engine_button = object.AddComponent<engine::Button>();
    auto& button = object.AddComponent<ui::BasicButton>();
    button.SetButton(&engine_button);
    return button;
}

} // namespace hud::widgets

namespace hud::widgets {

engine::RectTransform& Fill(engine::GameObject& object) {
    // The size is what is added to the span of the anchors. With anchors at opposite corners and 0
    // added, the rect equals its parent and follows its changes.
    engine::RectTransform& rect = Place(object, {0.0f, 0.0f});
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    return rect;
}

} // namespace hud::widgets
