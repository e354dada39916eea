/*
 * Builds the loading screen's object tree as a template and drives it through a load: progress,
 * version and user lines, update and error messages, the save-progress question and the final
 * fade. The parts are found by child name on Awake and kept in handles that are tested before use,
 * so a screen without some part still works. Initialize resets the screen for a load. The progress
 * bar gives way to a message or to the Play button, and comes back on Initialize or when the
 * screen is disabled. The fade and the question each report their end through a promise.
 */
#include "game/preloader_screen.h"

#include "core/build_settings.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_timing.h"
#include "game/game.h"
#include "player/server_logs.h"
#include "social/social_network.h"
#include "player/user_data.h"
#include "static_data/game_localization.h"

#include <array>
#include <utility>

namespace game {

namespace {

// One row of a text table. The views point at string literals, so texts taken from a table stay
// valid for the whole run.
struct LocaleText {
    std::string_view locale;
    std::string_view text;
};

constexpr std::array<LocaleText, 3> UPDATE_MESSAGES = {{
    {"ru", "Необходимо обновить игру до последней версии!"},
    {"en", "Please update to the latest version to get the best new features."},
    {"pt", "Atualize para a última versão para obter as melhores novas funcionalidades."},
}};

constexpr std::array<LocaleText, 3> UPDATE_BUTTONS = {{
    {"ru", "Обновить"},
    {"en", "Update"},
    {"pt", "Atualizar"},
}};

// An exact match wins, otherwise the English row is the fallback. With the tables above "pt" gives
// the Portuguese text, while "de" or "pt-BR" matches no row and gives the English one. A table
// without an "en" row would give an empty view.
template <std::size_t N> std::string_view TextFor(const std::array<LocaleText, N>& table, std::string_view locale) {
    std::string_view english;
    for (const LocaleText& entry : table) {
        if (entry.locale == locale) {
            return entry.text;
        }
        if (entry.locale == "en") {
            english = entry.text;
        }
    }
    return english;
}

engine::GameObject& Child(engine::Engine& engine, engine::GameObject& parent, const char* name) {
    return engine.CreateObject(name, &parent);
}

// The label sits in a child named "Text", the name by which SetButtonText and UpdateButtonText
// look it up.
void AddButton(engine::Engine& engine, engine::GameObject& parent, const char* name) {
    engine::GameObject& object = Child(engine, parent, name);
    object.AddComponent<engine::Button>();
    Child(engine, object, "Text").AddComponent<engine::RichText>();
}

// Gives an empty handle both when the path leads nowhere and when the object lacks the component,
// so callers need one test for the two cases.
template <class T> engine::Handle<T> PartOf(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = root.Find(path);
    return engine::Handle<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}

} // namespace

// The child names are a contract with FindParts: a name changed on one side only leaves an empty
// handle, and that part silently stops working.
void PreloaderScreen::RegisterTemplate(engine::Engine& engine, const std::string& path) {
    engine.RegisterTemplate(path, [&engine](engine::GameObject& screen) {
        screen.AddComponent<engine::CanvasGroup>();
        Child(engine, screen, "Version").AddComponent<engine::RichText>();
        Child(engine, screen, "Progress").AddComponent<engine::RichText>();
        Child(engine, screen, "ProgressBar").AddComponent<engine::Slider>();
        Child(engine, screen, "Uid").AddComponent<engine::RichText>();
        engine::GameObject& container = Child(engine, screen, "MessageContainer");
        Child(engine, container, "Message").AddComponent<engine::RichText>();
        Child(engine, screen, "Test");
        Child(engine, screen, "Cheats");
        Child(engine, screen, "Editor");
        AddButton(engine, screen, "UpdateButton");
        AddButton(engine, screen, "SaveButton");
        AddButton(engine, screen, "PlayButton");
        Child(engine, screen, "LanguageButton").AddComponent<engine::Button>();
        // Added after the children, so that they already exist when Awake searches for them.
        screen.AddComponent<PreloaderScreen>();
    });
}

void PreloaderScreen::Awake() {
    FindParts();
}

void PreloaderScreen::FindParts() {
    engine::GameObject& root = GetGameObject();
    m_version = PartOf<engine::RichText>(root, "Version");
    m_progress_text = PartOf<engine::RichText>(root, "Progress");
    m_progress_bar = PartOf<engine::Slider>(root, "ProgressBar");
    m_uid = PartOf<engine::RichText>(root, "Uid");
    m_message = PartOf<engine::RichText>(root, "MessageContainer/Message");
    m_message_container = engine::Handle<engine::GameObject>(root.Find("MessageContainer"));
    m_test = engine::Handle<engine::GameObject>(root.Find("Test"));
    m_cheats = engine::Handle<engine::GameObject>(root.Find("Cheats"));
    m_editor = engine::Handle<engine::GameObject>(root.Find("Editor"));
    m_update_button = PartOf<engine::Button>(root, "UpdateButton");
    m_save_button = PartOf<engine::Button>(root, "SaveButton");
    m_play_button = PartOf<engine::Button>(root, "PlayButton");
    m_language_button = PartOf<engine::Button>(root, "LanguageButton");
}

// Takes null so that callers can pass a part that may be missing without testing it first.
void PreloaderScreen::SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

std::string PreloaderScreen::TextOf(const engine::Handle<engine::RichText>& text) {
    return text ? text->Text() : std::string();
}

// Changes nothing when the button, its "Text" child or the rich text on that child is missing.
void PreloaderScreen::SetButtonText(engine::Button* button, const std::string& text) {
    if (button == nullptr) {
        return;
    }
    if (engine::GameObject* label = button->GetGameObject().Find("Text")) {
        if (auto* rich = label->GetComponent<engine::RichText>()) {
            rich->SetText(text);
        }
    }
}

void PreloaderScreen::Initialize() {
    // The group is cached here and not in FindParts, which is why FadeOut and Group have their own
    // lookup for a screen that was never initialized.
    if (!m_canvas_group) {
        m_canvas_group = engine::Handle<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    }
    if (engine::CanvasGroup* group = m_canvas_group.Get()) {
        // Undoes an earlier FadeOut, which ends with alpha 0. The object's active flag, which the
        // fade also clears, is not restored here.
        group->SetAlpha(1.0f);
    }
    // Reset directly, because SetProgress never lowers the value and would keep the percentage of
    // the previous load.
    m_progress = 0;
    ShowProgress(0);
    if (m_uid) {
        m_uid->SetText("");
    }
    if (m_version) {
        m_version->SetText("ver: " + GetEngine().Device().app_version);
    }
    SetShown(m_test.Get(), core::BuildSettings::IsTest());
    SetShown(m_cheats.Get(), false);
    SetShown(m_editor.Get(), core::BuildSettings::IsEditor());
    SetShown(m_progress_bar ? &m_progress_bar->GetGameObject() : nullptr, true);
    SetShown(m_play_button ? &m_play_button->GetGameObject() : nullptr, false);
    // Clears away a message that OnVersionError or ShowLoadError left on the screen.
    SetShown(m_message_container.Get(), false);
    if (engine::Button* update = m_update_button.Get()) {
        update->GetGameObject().SetActive(false);
        SetButtonText(update, foundation::Localize("update"));
        // Initialize can run more than once on the same screen; without the removal each run would
        // add a listener, and one click would call UpdateBuild several times.
        update->OnClick().RemoveAllListeners();
        update->OnClick().AddListener([] { Game::UpdateBuild(); });
    }
}

// Progress only grows between two calls of Initialize: after 40, a late report of 25 still shows
// 40, and 60 then shows 60.
void PreloaderScreen::SetProgress(int value) {
    if (m_progress < value) {
        m_progress = value;
    }
    ShowProgress(m_progress);
}

void PreloaderScreen::ShowProgress(int value) {
    if (m_progress_text) {
        m_progress_text->SetText(std::to_string(value) + "%");
    }
    if (m_progress_bar) {
        // Percent becomes the slider's fraction, so 45 sets 0.45.
        m_progress_bar->SetValueWithoutNotify(static_cast<float>(value) / 100.0f);
    }
}

void PreloaderScreen::SetUID(const std::string& uid) {
    if (m_uid) {
        m_uid->SetText("Uid: " + uid);
    }
}

// Overwrites the version line written by Initialize. For group "3" and a user whose Group() is 7
// the version is followed by " (3/7)"; without a user the second half stays empty, as in " (3/)".
void PreloaderScreen::SetGroup(const std::string& group) {
    if (!m_version) {
        return;
    }
    const player::UserData* user = Game::User();
    const std::string user_group = user != nullptr ? std::to_string(user->Group()) : std::string();
    m_version->SetText(GetEngine().Device().app_version + " (" + group + "/" + user_group + ")");
}

bool PreloaderScreen::IsSocialLogged() const {
    const ISocialNetwork* social = Game::Social();
    return social != nullptr && social->IsLoggedIn();
}

engine::Promise<void> PreloaderScreen::FadeOut() {
    // A second call during a running fade joins it: both callers get the same promise, and no
    // second tween works on the same alpha. Once that promise is settled, a new call starts a new
    // fade.
    if (m_fade_promise && m_fade_promise->IsPending()) {
        return *m_fade_promise;
    }
    engine::Promise<void> done;
    engine::CanvasGroup* group = m_canvas_group.Get();
    if (group == nullptr) {
        group = GetComponent<engine::CanvasGroup>();
    }
    // With nothing to fade, the screen is hidden at once and the promise is already resolved when
    // the caller gets it.
    if (group == nullptr) {
        GetGameObject().SetActive(false);
        done.Resolve();
        return done;
    }
    m_fade_promise = done;
    // The tween ends later, so its callback holds a handle rather than `this`, and its own copy of
    // the promise. It can therefore resolve the promise even if the screen no longer exists at
    // that point.
    engine::Handle<PreloaderScreen> self(this);
    engine::DoFade(*group, 0.0f, m_fade_duration).SetLink(GetGameObject()).OnComplete([self, done] {
        if (PreloaderScreen* screen = self.Get()) {
            // Hidden before the promise resolves, so whoever waits for the fade finds the screen
            // inactive.
            screen->GetGameObject().SetActive(false);
        }
        foundation::Utils::ResolveOnce(done);
    });
    return done;
}

// The version error, the load error and the save question all hide the bar; this brings it back
// for the next time the screen is shown.
void PreloaderScreen::OnDisable() {
    SetShown(m_progress_bar ? &m_progress_bar->GetGameObject() : nullptr, true);
}

std::string_view PreloaderScreen::UpdateMessageFor(std::string_view locale) {
    return TextFor(UPDATE_MESSAGES, locale);
}

std::string_view PreloaderScreen::UpdateButtonTextFor(std::string_view locale) {
    return TextFor(UPDATE_BUTTONS, locale);
}

// Takes its texts from the tables above instead of foundation::Localize, so they need no
// localization entry. The locale alone decides, with English for one the tables lack.
void PreloaderScreen::OnVersionError() {
    const std::string& locale = static_data::GameLocalization::Locale();
    // Both parts are required, so the container is never opened around a missing text.
    if (m_message && m_message_container) {
        m_message_container->SetActive(true);
        m_message->SetText(std::string(UpdateMessageFor(locale)));
    }
    SetShown(m_progress_bar ? &m_progress_bar->GetGameObject() : nullptr, false);
    if (engine::Button* update = m_update_button.Get()) {
        SetButtonText(update, std::string(UpdateButtonTextFor(locale)));
        update->GetGameObject().SetActive(true);
        // Removes the listener that Initialize added, so that one click calls UpdateBuild once.
        update->OnClick().RemoveAllListeners();
        update->OnClick().AddListener([] { Game::UpdateBuild(); });
    }
}

// Shows the caller's text in the same place as the version error. It does not touch the update
// button, and the message stays until Initialize hides it.
void PreloaderScreen::ShowLoadError(const std::string& text) {
    if (m_message && m_message_container) {
        m_message_container->SetActive(true);
        m_message->SetText(text);
    }
    SetShown(m_progress_bar ? &m_progress_bar->GetGameObject() : nullptr, false);
}

// Asks whether to save the progress before play. The promise is already resolved when there is
// nothing to ask; otherwise it stays pending until Play is clicked, so a caller that waits for it
// holds the load at this point.
engine::Promise<void> PreloaderScreen::CheckSocialSave() {
    const ISocialNetwork* social = Game::Social();
    const bool can_save = social != nullptr && social->CanSaveProgress();
    const player::UserData* user = Game::User();
    const core::Settings* settings = Game::Settings();
    const bool registered = user != nullptr && user->WasRegisterFromServer();
    // Each kind of player has its own switch: for one registered from the server only the _REG
    // setting counts, for others only the plain one. A missing user is treated as not registered,
    // and missing settings turn the question off.
    const bool enabled = settings != nullptr && ((registered && settings->NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER_REG) ||
                                                 (!registered && settings->NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER));
    // Both buttons must exist before the question is asked: without Play, no click could resolve
    // the promise and the wait would not end.
    if (!can_save || core::BuildSettings::IsEditor() || !enabled || IsSocialLogged() || !m_save_button ||
        !m_play_button) {
        return engine::Promise<void>::Resolved();
    }
    if (player::ServerLogs* logs = Game::GetServerLogs()) {
        logs->SendLog(SAVE_BUTTONS_EVENT);
    }
    // The buttons' listeners hold a handle, so a click that comes after the component is gone does
    // nothing.
    engine::Handle<PreloaderScreen> self(this);
    SetButtonText(m_save_button.Get(), foundation::Localize("save_progress"));
    m_save_button->OnClick().RemoveAllListeners();
    m_save_button->OnClick().AddListener([self] {
        if (PreloaderScreen* screen = self.Get()) {
            screen->OnSaveButtonClick();
        }
    });
    SetButtonText(m_play_button.Get(), foundation::Localize("play"));
    m_play_button->OnClick().RemoveAllListeners();
    m_play_button->OnClick().AddListener([self] {
        if (PreloaderScreen* screen = self.Get()) {
            screen->OnPlayButtonClick();
        }
    });
    if (m_language_button) {
        m_language_button->OnClick().RemoveAllListeners();
    }
    // A new promise for each question, since the one from an earlier question may already be
    // resolved. It is stored before Play appears because the click resolves whichever promise is
    // stored.
    m_check_save_promise = engine::Promise<void>();
    SetShown(m_progress_bar ? &m_progress_bar->GetGameObject() : nullptr, false);
    m_play_button->GetGameObject().SetActive(true);
    return *m_check_save_promise;
}

// Does nothing if no question was asked. The button is not hidden here, so it can be clicked again
// after the promise is resolved, hence ResolveOnce.
void PreloaderScreen::OnPlayButtonClick() {
    if (m_check_save_promise) {
        foundation::Utils::ResolveOnce(*m_check_save_promise);
    }
}

std::string PreloaderScreen::ProgressText() const {
    return TextOf(m_progress_text);
}

// A missing bar reads as 0, the same as a load that has just begun; IsProgressBarShown tells the
// two apart when the bar is visible.
float PreloaderScreen::ProgressBarValue() const {
    return m_progress_bar ? m_progress_bar->Value() : 0.0f;
}

bool PreloaderScreen::IsProgressBarShown() const {
    return m_progress_bar && m_progress_bar->GetGameObject().ActiveSelf();
}

std::string PreloaderScreen::VersionText() const {
    return TextOf(m_version);
}

std::string PreloaderScreen::UidText() const {
    return TextOf(m_uid);
}

bool PreloaderScreen::IsMessageShown() const {
    return m_message_container && m_message_container->ActiveSelf();
}

std::string PreloaderScreen::MessageText() const {
    return TextOf(m_message);
}

bool PreloaderScreen::IsUpdateButtonShown() const {
    return m_update_button && m_update_button->GetGameObject().ActiveSelf();
}

// Reads the label along the path SetButtonText writes it, through the "Text" child; a missing
// button, child or rich text gives an empty string.
std::string PreloaderScreen::UpdateButtonText() const {
    if (!m_update_button) {
        return {};
    }
    engine::GameObject* label = m_update_button->GetGameObject().Find("Text");
    const auto* rich = label != nullptr ? label->GetComponent<engine::RichText>() : nullptr;
    return rich != nullptr ? rich->Text() : std::string();
}

bool PreloaderScreen::IsPlayButtonShown() const {
    return m_play_button && m_play_button->GetGameObject().ActiveSelf();
}

bool PreloaderScreen::IsShown() const {
    return GetGameObject().ActiveSelf();
}

engine::Button* PreloaderScreen::UpdateButton() const {
    return m_update_button.Get();
}

engine::Button* PreloaderScreen::PlayButton() const {
    return m_play_button.Get();
}

// Before Initialize has cached the group it is looked up on the object, so the result is null only
// if neither way finds one.
engine::CanvasGroup* PreloaderScreen::Group() const {
    return m_canvas_group ? m_canvas_group.Get() : GetComponent<engine::CanvasGroup>();
}

} // namespace game
