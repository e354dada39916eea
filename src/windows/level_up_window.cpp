/*
 * Shows the level reached and the items it brings, with one button that closes the window. Of
 * opens the window and Init fills it, finding its labels and button by path, so the names in
 * RegisterTemplate have to match those paths. The template has to be registered before the window
 * is opened.
 */
#include "windows/level_up_window.h"

#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "ui/button_text.h"
#include "ui/windows_controller.h"
#include "windows/drop_copies.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <string>

namespace windows {

namespace {

constexpr const char* DROP_ITEM_TEMPLATE = "Windows/LevelUpWindow/DropItem";
// Has to match the "Drop" and "DropItem" objects built in RegisterTemplate.
constexpr const char* DROP_PATTERN = "Content/Drop/DropItem";

} // namespace

engine::Handle<LevelUpWindow> LevelUpWindow::Of(const std::vector<static_data::ItemCount>& drop, int32_t level_id) {
    // The lambda borrows the arguments, so it has to run before Of returns.
    return windows::Of<LevelUpWindow>(false, true, [&](LevelUpWindow& window) { window.Init(drop, level_id); });
}

void LevelUpWindow::Init(const std::vector<static_data::ItemCount>& drop, int32_t level_id) {
    const engine::GameObject& root = GetGameObject();
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(TITLE));
    frames::SetLabelAt(root, "Content/Level", std::to_string(level_id));
    if (ui::ButtonText* claim = frames::ButtonAt(root, "Content/Claim")) {
        claim->SetText(foundation::Localize(CLAIM));
        engine::Handle<LevelUpWindow> self(this);
        // The handle turns a click after the window is gone into a no-op.
        claim->SetOnClick([self] {
            if (LevelUpWindow* window = self.Get()) {
                window->Close();
            }
        });
    }
    ShowDropCopies(GetGameObject(), DROP_PATTERN, DROP_ITEM_TEMPLATE, drop);
}

void LevelUpWindow::OnShowPlaySound() {
    ui::WindowsController* service = WindowService();
    // Without a window service or a sound manager the window simply appears in silence.
    if (core::SoundManager* sound = service != nullptr ? service->Sound() : nullptr) {
        sound->PlaySound(SOUND);
    }
}

void LevelUpWindow::RegisterTemplate(engine::Engine& engine) {
    // Uses the same name that Init passes to ShowDropCopies.
    RegisterDropItemTemplate(engine, DROP_ITEM_TEMPLATE);
    frames::RegisterWindowTemplate<LevelUpWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {900.0f, 1000.0f}).content;
        frames::Label(content, "Title", {820.0f, 100.0f}, {0.0f, 400.0f});
        frames::Label(content, "Level", {300.0f, 160.0f}, {0.0f, 220.0f});
        engine::GameObject& drop = root.GetEngine().CreateObject("Drop", &content);
        frames::AddRect(drop, {820.0f, 200.0f}, {0.0f, -40.0f});
        engine::GameObject& pattern = root.GetEngine().CreateObject("DropItem", &drop);
        BuildDropItem(pattern);
        frames::TextButton(content, "Claim", {0.0f, -380.0f});
        root.AddComponent<LevelUpWindow>();
    });
}

} // namespace windows
