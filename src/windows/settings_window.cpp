/*
 * Shows the player's settings and lets each switch flip its preference at once. Init fills the
 * texts and wires the buttons; a click changes the current user's settings and then calls
 * UpdateValues, which redraws the switches from those settings, so the window keeps no copy of
 * their state. Parts are found by path under "Content", which ties Init and the getters to the
 * names given in BuildSettingsContent. RegisterTemplate has to run before the window can be opened
 * from that template.
 */
#include "windows/settings_window.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_settings.h"
#include "ui/button_text.h"
#include "ui_views/views_hooks.h"
#include "windows/gdpr_window.h"
#include "windows/languages_panel.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <functional>
#include <string>

namespace windows {

namespace {

// The last part of each path must equal the button name used in BuildSettingsContent.
constexpr const char* MUSIC_PATH = "Content/ToggleMusic";
constexpr const char* SOUND_PATH = "Content/ToggleSound";
constexpr const char* VIBRO_PATH = "Content/ToggleVibro";

// Looked up afresh on each use, so a change of user is followed. Null when there is no player
// context, no current user or no settings.
player::UserSettings* CurrentSettings() {
    player::PlayerContext* context = ui_views::Hooks().player;
    player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    return user != nullptr ? user->Settings() : nullptr;
}

} // namespace

engine::Handle<SettingsWindow> SettingsWindow::Of() {
    return windows::Of<SettingsWindow>(true, true, [](SettingsWindow& window) { window.Init(); });
}

void SettingsWindow::Init() {
    const engine::GameObject& root = GetGameObject();
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(TITLE));
    // Buttons are optional: a template without one only loses that link.
    if (ui::ButtonText* policy = frames::ButtonAt(root, "Content/BtnPolicy")) {
        policy->SetText(foundation::Localize(POLICY));
        policy->SetOnClick([] { GDPRWindow::OpenPrivacyPolicy(); });
    }
    if (ui::ButtonText* terms = frames::ButtonAt(root, "Content/BtnTermsOfUse")) {
        terms->SetText(foundation::Localize(TERMS));
        terms->SetOnClick([] { GDPRWindow::OpenTermsOfService(); });
    }
    player::PlayerContext* context = ui_views::Hooks().player;
    player::UserData* user = context != nullptr ? context->CurrentUser() : nullptr;
    // With no current user the label shows the bare prefix "uid: ".
    frames::SetLabelAt(root, "Content/Uid", UID_PREFIX + (user != nullptr ? user->Uid() : std::string()));
    frames::SetLabelAt(root, "Content/Version", GetEngine().Device().app_version);

    engine::Handle<SettingsWindow> self(this);
    // Wires one switch. The click handler keeps its own copies of self and flip because it
    // outlives this call, while the key is needed only now.
    auto bind = [&self](ui::ButtonText* toggle, const char* key, std::function<void(player::UserSettings&)> flip) {
        if (toggle == nullptr) {
            return;
        }
        toggle->SetText(foundation::Localize(key));
        toggle->SetOnClick([self, flip] {
            // Settings are fetched at the click, not when the window opens. Without them nothing
            // is flipped.
            if (player::UserSettings* settings = CurrentSettings()) {
                flip(*settings);
            }
            // Checked after the flip, since the window may be gone by then; the preference has
            // been changed all the same.
            if (SettingsWindow* window = self.Get()) {
                window->UpdateValues();
            }
        });
    };
    // Each flip writes the opposite of the value read at that moment, so two clicks bring back the
    // first state.
    bind(ToggleMusic(), MUSIC, [](player::UserSettings& s) { s.SetMusic(!s.IsMusic()); });
    bind(ToggleSound(), SOUND, [](player::UserSettings& s) { s.SetSound(!s.IsSound()); });
    bind(ToggleVibro(), VIBRO, [](player::UserSettings& s) { s.SetVibration(!s.IsVibration()); });
    UpdateValues();
    if (LanguagesPanel* languages = Languages()) {
        languages->Init();
    }
}

void SettingsWindow::UpdateValues() {
    const player::UserSettings* settings = CurrentSettings();
    // With no settings to read, the switches keep the look they have.
    if (settings == nullptr) {
        return;
    }
    const std::pair<ui::ButtonText*, bool> toggles[] = {
        {ToggleMusic(), settings->IsMusic()}, {ToggleSound(), settings->IsSound()},
        {ToggleVibro(), settings->IsVibration()}};
    for (const auto& [toggle, on] : toggles) {
        if (toggle != nullptr) {
            // The lock is the inverse of the preference: music off gives SetLock(true, true),
            // music on gives SetLock(false, true).
            toggle->SetLock(!on, true);
        }
    }
}

ui::ButtonText* SettingsWindow::ToggleMusic() const {
    return frames::ButtonAt(GetGameObject(), MUSIC_PATH);
}

ui::ButtonText* SettingsWindow::ToggleSound() const {
    return frames::ButtonAt(GetGameObject(), SOUND_PATH);
}

ui::ButtonText* SettingsWindow::ToggleVibro() const {
    return frames::ButtonAt(GetGameObject(), VIBRO_PATH);
}

// Null both when the child is missing and when it has no LanguagesPanel, so Init can skip it.
LanguagesPanel* SettingsWindow::Languages() const {
    engine::GameObject* found = GetGameObject().Find("Content/LanguagesPanel");
    return found != nullptr ? found->GetComponent<LanguagesPanel>() : nullptr;
}

// The three switches share one row, 280 apart around the middle. Renaming a child here means
// changing the path that looks it up, or the part stays empty or dead.
void SettingsWindow::BuildSettingsContent(engine::GameObject& content) {
    frames::Label(content, "Title", {820.0f, 100.0f}, {0.0f, 560.0f});
    frames::TextButton(content, "ToggleMusic", {-280.0f, 420.0f});
    frames::TextButton(content, "ToggleSound", {0.0f, 420.0f});
    frames::TextButton(content, "ToggleVibro", {280.0f, 420.0f});
    frames::TextButton(content, "BtnTermsOfUse", {-200.0f, -480.0f});
    frames::TextButton(content, "BtnPolicy", {200.0f, -480.0f});
    frames::Label(content, "Uid", {400.0f, 50.0f}, {-200.0f, -580.0f});
    frames::Label(content, "Version", {400.0f, 50.0f}, {200.0f, -580.0f});
    LanguagesPanel::RegisterTemplate(content.GetEngine());
    LanguagesPanel::Build(content, {0.0f, 0.0f});
}

void SettingsWindow::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<SettingsWindow>(engine, [](engine::GameObject& root) {
        // The content is built first and the window component added to the root afterwards, when
        // its parts exist.
        BuildSettingsContent(*frames::MakePopup(root, {900.0f, 1300.0f}).content);
        root.AddComponent<SettingsWindow>();
    });
}

} // namespace windows
