#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "ui/basic_button.h"
#include "ui/button_text.h"

#include <string>
#include <vector>

namespace static_data {
class LocaleChangeHost;
}

namespace windows {

// One switch per language the game offers, the current one on. Choosing the language in use only hides the panel;
// another changes the game's language (which reloads the game).
class LanguagesPanel : public engine::Component {
public:
    static constexpr const char* TAG = "[LanguagesPanel] ";
    static constexpr const char* TITLE = "language";
    static constexpr const char* LANGUAGE_PREFIX = "language_";
    static constexpr const char* TOGGLE_TEMPLATE = "Windows/SettingsWindow/LanguageToggle";
    // The mark a switch shows while it is on.
    static constexpr const char* ON_MARK = "On";

    struct Parts {
        engine::RichText* title = nullptr;
        engine::GameObject* btns_root = nullptr;
        std::string btn_prefab = TOGGLE_TEMPLATE;
        ui::BasicButton* btn_close = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    void Init();
    void GenerateButtons();
    static std::string GetLanguageTranslation(const std::string& language);
    void SelectLanguage(const std::string& language);
    void Confirm();

    const std::string& SelectedLanguage() const { return m_selected_language; }
    // The switches in the order of the offered languages.
    std::vector<ui::ButtonText*> Toggles() const;

    // The switch template and the panel's shape under the parent, hidden.
    static LanguagesPanel& Build(engine::GameObject& parent, engine::Vector2 position);
    static void RegisterTemplate(engine::Engine& engine);

private:
    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::GameObject> m_btns_root;
    std::string m_btn_prefab = TOGGLE_TEMPLATE;
    engine::Handle<ui::BasicButton> m_btn_close;
    std::vector<engine::Handle<ui::ButtonText>> m_toggles;
    std::string m_selected_language;
};

// The steps of a language change the root carries out; the root installs it for its life.
void SetLocaleHost(static_data::LocaleChangeHost* host);
static_data::LocaleChangeHost* LocaleHost();

} // namespace windows
