/*
 * Builds the common pieces of window layouts in code and looks labels and buttons up again by
 * path. Box is the base for Mark, CloseButton, the portrait containers of PlayerPanel and both
 * layers of MakePopup, so a change to it reaches all of them. The builders create children under
 * the object they are given and return references or plain pointers into that tree, which the
 * caller does not own.
 */
#include "windows/window_frames.h"

#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "ui/basic_button.h"
#include "ui/button_text.h"
#include "ui/window_closer.h"
#include "ui_views/player_panels.h"
#include "windows/standard_buttons.h"

namespace windows::frames {

namespace {

// Black at 0.6 leaves 40 percent of what lies behind: with ordinary alpha blending a brightness of
// 200 shows as 80.
constexpr float SHADE_ALPHA = 0.6f;

} // namespace

engine::RectTransform& AddRect(engine::GameObject& object, engine::Vector2 size, engine::Vector2 position) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// With the anchors on the parent's corners the size delta is the difference from the parent's
// size, so zero means exactly as large. The rect then follows the parent when that is resized.
void Fill(engine::RectTransform& rect) {
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                        engine::Vector2 position) {
    engine::GameObject& object = parent.GetEngine().CreateObject(name, &parent);
    AddRect(object, size, position);
    object.AddComponent<engine::Image>();
    return object;
}

engine::GameObject& Mark(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                         engine::Vector2 position) {
    engine::GameObject& mark = Box(parent, name, size, position);
    // Box has just added the image, so the lookup needs no null check.
    mark.GetComponent<engine::Image>()->SetRaycastTarget(false);
    return mark;
}

void CloseButton(engine::GameObject& parent, engine::Vector2 position) {
    engine::GameObject& close = Box(parent, "Close", {100.0f, 100.0f}, position);
    auto& button = close.AddComponent<engine::Button>();
    close.AddComponent<ui::BasicButton>().SetButton(&button);
    close.AddComponent<ui::WindowCloser>();
}

engine::RichText& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                        engine::Vector2 position) {
    engine::GameObject& object = parent.GetEngine().CreateObject(name, &parent);
    AddRect(object, size, position);
    auto& text = object.AddComponent<engine::RichText>();
    text.SetRaycastTarget(false);
    return text;
}

// Null covers two cases, no object at the path and an object without a rich text, and the caller
// cannot tell them apart.
engine::RichText* LabelAt(const engine::GameObject& object, std::string_view path) {
    engine::GameObject* found = object.Find(path);
    return found != nullptr ? found->GetComponent<engine::RichText>() : nullptr;
}

void SetLabelAt(const engine::GameObject& object, std::string_view path, const std::string& text) {
    if (engine::RichText* label = LabelAt(object, path)) {
        label->SetText(text);
    }
}

ui::ButtonText* ButtonAt(const engine::GameObject& object, std::string_view path) {
    engine::GameObject* found = object.Find(path);
    return found != nullptr ? found->GetComponent<ui::ButtonText>() : nullptr;
}

ui::ButtonText& TextButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position) {
    engine::GameObject& object = parent.GetEngine().CreateObject(name, &parent);
    ui::ButtonText* button = BuildStandardButton(object, core::ButtonPrefab::GreenSquareButtonWithText).Button();
    // The position comes after the standard builder because this function adds no rect itself: it
    // relies on the builder to have put one on the object.
    object.GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
    return *button;
}

ui_views::PlayerInfoPanel& PlayerPanel(engine::GameObject& parent, const std::string& name, engine::Vector2 position) {
    engine::GameObject& panel = parent.GetEngine().CreateObject(name, &parent);
    AddRect(panel, {400.0f, 200.0f}, position);
    // Frame and avatar share the centre x of -120, so the 140 wide frame spans -190 to -50 and
    // shows 10 units on each side of the 120 wide avatar, which spans -180 to -60.
    engine::GameObject& frame = Box(panel, "Frame", {140.0f, 140.0f}, {-120.0f, 0.0f});
    engine::GameObject& avatar = Box(panel, "Avatar", {120.0f, 120.0f}, {-120.0f, 0.0f});
    engine::RichText& level = Label(panel, "Level", {80.0f, 50.0f}, {-120.0f, -80.0f});
    engine::RichText& nick = Label(panel, "Nick", {240.0f, 60.0f}, {80.0f, 0.0f});
    auto& view = panel.AddComponent<ui_views::PlayerInfoPanel>();
    view.SetParts({&frame, &avatar, &level});
    // Only the nick is built here, so the other two info parts are passed as null.
    view.SetInfoParts({&nick, nullptr, nullptr});
    return view;
}

Popup MakePopup(engine::GameObject& root, engine::Vector2 content_size) {
    // The rect and the canvas group are added here, so pass a root that does not have them yet.
    Fill(root.AddComponent<engine::RectTransform>());
    root.AddComponent<engine::CanvasGroup>();
    Popup popup;
    // The shade is created before the content so that it comes first among the root's children and
    // lies beneath. Its empty size does not matter, as Fill replaces it.
    popup.shade = &Box(root, "Shade", {});
    Fill(*popup.shade->GetComponent<engine::RectTransform>());
    popup.shade->GetComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, SHADE_ALPHA});
    popup.content = &Box(root, "Content", content_size);
    return popup;
}

} // namespace windows::frames
