#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "ui/abstract_window.h"

namespace ui {
class ButtonText;
}

namespace windows {

class LanguagesPanel;

// The player's switches (music, sounds, vibration), the user id and the app version, and the links to the terms of
// use and the privacy policy. It closes every other window and leaves the HUD visible under it.
class SettingsWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "settings";
    static constexpr const char* MUSIC = "music";
    static constexpr const char* SOUND = "sound";
    static constexpr const char* VIBRO = "vibro";
    static constexpr const char* POLICY = "gdpr_term2";
    static constexpr const char* TERMS = "gdpr_term1";
    static constexpr const char* UID_PREFIX = "uid: ";

    SettingsWindow() { SetHideHudAll(false); }

    // Null when the window service refused it.
    static engine::Handle<SettingsWindow> Of();
    virtual void Init();
    // Each switch looks locked while its preference is off, and stays clickable.
    void UpdateValues();

    static void RegisterTemplate(engine::Engine& engine);

    ui::ButtonText* ToggleMusic() const;
    ui::ButtonText* ToggleSound() const;
    ui::ButtonText* ToggleVibro() const;
    // The languages panel of the template (hidden until shown), or null.
    LanguagesPanel* Languages() const;

protected:
    // The settings template's content, for kinds that add to it.
    static void BuildSettingsContent(engine::GameObject& content);
};

} // namespace windows
