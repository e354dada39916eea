#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/promise.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class CanvasGroup;
class Engine;
class GameObject;
class RichText;
class Slider;
} // namespace engine

namespace game {

// The loading screen: progress bar and percentage, the app version, the player's uid, the update message of the
// version stop, the save-progress prompt and the fade-out at the end. Its parts are child objects found by name
// (see RegisterTemplate); any may be missing except the buttons. The root keeps one and reuses it for every load.
class PreloaderScreen : public engine::Component {
public:
    static constexpr const char* SAVE_BUTTONS_EVENT = "preloader_show_save_buttons";

    // Builds the screen's template at `path`: a canvas group on the screen, and the children "Version", "Progress",
    // "ProgressBar", "Uid", "MessageContainer/Message", "Test", "Cheats", "Editor", "UpdateButton", "SaveButton",
    // "PlayButton" (each button with a "Text" child) and "LanguageButton".
    static void RegisterTemplate(engine::Engine& engine, const std::string& path);

    // Resets the screen for a new load.
    void Initialize();
    int Progress() const { return m_progress; }
    // Never shows less than it shows already.
    void SetProgress(int value);
    void SetUID(const std::string& uid);
    void SetGroup(const std::string& group);
    bool IsSocialLogged() const;
    // Resolved when the screen has faded and is hidden.
    engine::Promise<void> FadeOut();
    // The update message and button in the current language (English when the language has none).
    void OnVersionError();
    // Resolved at once unless the save-progress prompt is due; then when the player presses play.
    engine::Promise<void> CheckSocialSave();
    void OnSaveButtonClick() {}
    void OnPlayButtonClick();
    // A start-up that cannot go on: the message in place of the progress bar.
    void ShowLoadError(const std::string& text);

    // The update message texts of the version stop for a locale code.
    static std::string_view UpdateMessageFor(std::string_view locale);
    static std::string_view UpdateButtonTextFor(std::string_view locale);

    float FadeDuration() const { return m_fade_duration; }
    void SetFadeDuration(float seconds) { m_fade_duration = seconds; }

    // What the screen shows, for tests and the headless program.
    std::string ProgressText() const;
    float ProgressBarValue() const;
    bool IsProgressBarShown() const;
    std::string VersionText() const;
    std::string UidText() const;
    bool IsMessageShown() const;
    std::string MessageText() const;
    bool IsUpdateButtonShown() const;
    std::string UpdateButtonText() const;
    bool IsPlayButtonShown() const;
    bool IsShown() const;
    engine::Button* UpdateButton() const;
    engine::Button* PlayButton() const;
    engine::CanvasGroup* Group() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void FindParts();
    void ShowProgress(int value);
    static void SetShown(engine::GameObject* object, bool shown);
    static std::string TextOf(const engine::Handle<engine::RichText>& text);
    static void SetButtonText(engine::Button* button, const std::string& text);

    engine::Handle<engine::RichText> m_version;
    engine::Handle<engine::RichText> m_progress_text;
    engine::Handle<engine::Slider> m_progress_bar;
    engine::Handle<engine::RichText> m_uid;
    engine::Handle<engine::RichText> m_message;
    engine::Handle<engine::GameObject> m_message_container;
    engine::Handle<engine::GameObject> m_test;
    engine::Handle<engine::GameObject> m_cheats;
    engine::Handle<engine::GameObject> m_editor;
    engine::Handle<engine::Button> m_update_button;
    engine::Handle<engine::Button> m_save_button;
    engine::Handle<engine::Button> m_play_button;
    engine::Handle<engine::Button> m_language_button;
    engine::Handle<engine::CanvasGroup> m_canvas_group;
    float m_fade_duration = 1.0f;
    int m_progress = 0;
    std::optional<engine::Promise<void>> m_check_save_promise;
    std::optional<engine::Promise<void>> m_fade_promise;
};

} // namespace game
