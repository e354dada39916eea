/*
 * Builds the standard buttons and connects their faces to what is drawn.
 * RegisterStandardButtonTemplates ties each dictionary path to BuildStandardButton, which
 * assembles the object and hands the label's button and the optional icon to a StandardButtonFace.
 * From then on texts and icon paths set on the face are passed to those parts.
 */
#include "windows/standard_buttons.h"

#include "core/button_prefab.h"
#include "core/buttons_dictionary.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "ui/button_text.h"
#include "ui_views/icon_placer.h"

namespace windows {

namespace {

constexpr engine::Vector2 BUTTON_SIZE{360.0f, 120.0f};
constexpr engine::Vector2 ICON_SIZE{80.0f, 80.0f};
constexpr engine::Color GREEN{0.2f, 0.7f, 0.25f, 1.0f};
constexpr engine::Color RED{0.85f, 0.2f, 0.2f, 1.0f};

// Decides the layout as well as the icon child: the label is narrower and shifted when this is
// true.
bool HasIcon(core::ButtonPrefab kind) {
    return kind == core::ButtonPrefab::GreenSquareButtonWithIconAndText ||
           kind == core::ButtonPrefab::RedSquareButtonWithIconAndText;
}

// Any kind not listed here is drawn green.
bool IsRed(core::ButtonPrefab kind) {
    return kind == core::ButtonPrefab::RedSquareButtonWithText ||
           kind == core::ButtonPrefab::RedSquareButtonWithIconAndText;
}

engine::RectTransform& Rect(engine::GameObject& object, engine::Vector2 size, engine::Vector2 position = {}) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

} // namespace

StandardButtonFace& BuildStandardButton(engine::GameObject& object, core::ButtonPrefab kind) {
    engine::Engine& engine = object.GetEngine();
    const bool has_icon = HasIcon(kind);
    Rect(object, BUTTON_SIZE);
    object.AddComponent<engine::Image>().SetColor(IsRed(kind) ? RED : GREEN);
    auto& button = object.AddComponent<engine::Button>();
    engine::Image* icon = nullptr;
    if (has_icon) {
        engine::GameObject& icon_object = engine.CreateObject(core::ButtonFace::ICON_CHILD, &object);
        // The icon's centre is at -180 + 40 + 20 = -120, so it covers -160 to -80 and leaves 20 at
        // the button's left edge.
        Rect(icon_object, ICON_SIZE, {-BUTTON_SIZE.x / 2.0f + ICON_SIZE.x / 2.0f + 20.0f, 0.0f});
        icon = &icon_object.AddComponent<engine::Image>();
        icon->SetRaycastTarget(false);
    }
    engine::GameObject& label_object = engine.CreateObject(core::ButtonFace::TEXT_CHILD, &object);
    // With an icon the label is 360 - 80 - 40 = 240 wide and moved right by 40, covering -80 to
    // 160, so it starts where the icon ends. Without one it is 320 wide and centred.
    Rect(label_object, {has_icon ? BUTTON_SIZE.x - ICON_SIZE.x - 40.0f : BUTTON_SIZE.x - 40.0f, BUTTON_SIZE.y - 20.0f},
         {has_icon ? ICON_SIZE.x / 2.0f : 0.0f, 0.0f});
    auto& label = label_object.AddComponent<engine::RichText>();
    // Neither label nor icon takes pointer hits, which leaves them to the button beneath.
    label.SetRaycastTarget(false);
    auto& text_button = object.AddComponent<ui::ButtonText>();
    text_button.SetButton(&button);
    text_button.SetTextFields(&label);
    auto& face = object.AddComponent<StandardButtonFace>(has_icon, true);
    face.SetParts(&text_button, icon);
    return face;
}

// The icon may be null, as it is for kinds without one; the loader below checks for that.
void StandardButtonFace::SetParts(ui::ButtonText* button, engine::Image* icon) {
    m_button = engine::Handle<ui::ButtonText>(button);
    m_icon = engine::Handle<engine::Image>(icon);
}

void StandardButtonFace::LoadIconFromAssets(const std::string& path) {
    core::ButtonFace::LoadIconFromAssets(path);
    // IconShown is asked after the base has handled the path, so it reflects this call.
    if (engine::Image* icon = m_icon.Get(); icon != nullptr && IconShown()) {
        ui_views::IconPlacer::LoadFromAssets(icon, path).Done();
    }
}

void StandardButtonFace::SetText(const std::string& text) {
    core::ButtonFace::SetText(text);
    // The handle is empty once the button is destroyed, and the text then goes to the base only.
    if (ui::ButtonText* button = m_button.Get(); button != nullptr && HasText()) {
        button->SetText(text);
    }
}

void RegisterStandardButtonTemplates(engine::Engine& engine, const core::ButtonsDictionary& buttons) {
    for (const auto& [kind, path] : buttons.Entries()) {
        // Kinds without a path are skipped. If two kinds share a path, the first one registered
        // keeps it.
        if (path.empty() || engine.HasTemplate(path)) {
            continue;
        }
        // The kind is copied into the builder, which may run long after this loop has ended.
        engine.RegisterTemplate(path, [kind = kind](engine::GameObject& object) { BuildStandardButton(object, kind); });
    }
}

} // namespace windows
