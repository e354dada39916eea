/*
 * Fills the language panel with one switch per offered language and turns a choice into a locale
 * change. Build makes the shape, Init fills and hides it, and a switch's click runs SelectLanguage
 * and then Confirm. The default switch template has to be registered before Init, which
 * instantiates it. The locale host is shared by the whole process and has to be set before a new
 * language is confirmed.
 */
#include "windows/languages_panel.h"

#include "core/game_logger.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/image.h"
#include "foundation/game_hooks.h"
#include "static_data/game_localization.h"
#include "windows/window_frames.h"

using core::GameLogger;

namespace windows {

namespace {

// Returns a reference to the pointer itself, so the setter and the getter work on the same slot.
// It holds null until a host is set.
static_data::LocaleChangeHost*& HostSlot() {
    static static_data::LocaleChangeHost* host = nullptr;
    return host;
}

} // namespace

// The host is borrowed, not owned: call this with null before the host is destroyed, or Confirm
// would use a dangling pointer.
void SetLocaleHost(static_data::LocaleChangeHost* host) {
    HostSlot() = host;
}

static_data::LocaleChangeHost* LocaleHost() {
    return HostSlot();
}

void LanguagesPanel::SetParts(const Parts& parts) {
    m_title = engine::Handle<engine::RichText>(parts.title);
    m_btns_root = engine::Handle<engine::GameObject>(parts.btns_root);
    m_btn_prefab = parts.btn_prefab;
    m_btn_close = engine::Handle<ui::BasicButton>(parts.btn_close);
}

void LanguagesPanel::Init() {
    // Has to come before GenerateButtons, which compares each code with this value to light one
    // mark.
    m_selected_language = static_data::GameLocalization::Locale();
    GenerateButtons();
    if (engine::RichText* title = m_title.Get()) {
        title->SetText(foundation::Localize(TITLE));
    }
    if (ui::BasicButton* close = m_btn_close.Get()) {
        // The click holds a handle instead of this, so it does nothing once the panel is gone.
        engine::Handle<LanguagesPanel> self(this);
        close->SetOnClick([self] {
            if (LanguagesPanel* panel = self.Get()) {
                panel->GetGameObject().SetActive(false);
            }
        });
    }
    GetGameObject().SetActive(false);
}

void LanguagesPanel::GenerateButtons() {
    engine::GameObject* root = m_btns_root.Get();
    if (root == nullptr) {
        return;
    }
    // Clearing the old switches first lets a repeated call replace the row instead of doubling it.
    // A switch that is already gone gives null and is skipped.
    for (const auto& toggle : m_toggles) {
        if (ui::ButtonText* old = toggle.Get()) {
            GetEngine().Destroy(old->GetGameObject());
        }
    }
    m_toggles.clear();
    engine::Handle<LanguagesPanel> self(this);
    for (const std::string& code : static_data::GameLocalization::AvailableLangs()) {
        engine::GameObject* made = GetEngine().Instantiate(m_btn_prefab, root);
        auto* toggle = made != nullptr ? made->GetComponent<ui::ButtonText>() : nullptr;
        // Every language uses the same prefab, so the first failure ends the loop with one log
        // line instead of one per language.
        if (toggle == nullptr) {
            GameLogger::error(std::string(TAG) + "no language switch from " + m_btn_prefab);
            return;
        }
        toggle->SetText(GetLanguageTranslation(code));
        if (engine::GameObject* mark = made->Find(ON_MARK)) {
            mark->SetActive(code == m_selected_language);
        }
        // The code is copied into the click, which outlives the loop. SelectLanguage goes first
        // because Confirm reads the selection it stores.
        toggle->SetOnClick([self, code] {
            if (LanguagesPanel* panel = self.Get()) {
                panel->SelectLanguage(code);
                panel->Confirm();
            }
        });
        m_toggles.emplace_back(toggle);
    }
}

std::string LanguagesPanel::GetLanguageTranslation(const std::string& language) {
    // The key is the prefix plus the code: "en" looks up "language_en".
    return foundation::Localize(LANGUAGE_PREFIX + language);
}

void LanguagesPanel::SelectLanguage(const std::string& language) {
    m_selected_language = language;
}

void LanguagesPanel::Confirm() {
    // Hiding comes before the checks, so the panel goes away on each path, including the early
    // returns.
    GetGameObject().SetActive(false);
    if (m_selected_language == static_data::GameLocalization::Locale()) {
        return;
    }
    static_data::LocaleChangeHost* host = LocaleHost();
    if (host == nullptr) {
        GameLogger::error(std::string(TAG) + "no root to change the language to " + m_selected_language);
        return;
    }
    // The failure callback may run after the panel is gone, so it captures this copy and not the
    // member.
    const std::string language = m_selected_language;
    static_data::GameLocalization::SetLocale(language, *host)
        .Done([] {}, [language](const engine::Error& error) {
            GameLogger::warning(std::string(TAG) + "the language change to " + language + " failed: " +
                                error.ToString());
        });
}

// A switch that no longer exists stays in the result as null, so the positions still line up with
// the order of creation.
std::vector<ui::ButtonText*> LanguagesPanel::Toggles() const {
    std::vector<ui::ButtonText*> toggles;
    for (const auto& toggle : m_toggles) {
        toggles.push_back(toggle.Get());
    }
    return toggles;
}

LanguagesPanel& LanguagesPanel::Build(engine::GameObject& parent, engine::Vector2 position) {
    engine::GameObject& panel = frames::Box(parent, "LanguagesPanel", {700.0f, 800.0f}, position);
    Parts parts;
    parts.title = &frames::Label(panel, "Title", {600.0f, 80.0f}, {0.0f, 340.0f});
    engine::GameObject& row = panel.GetEngine().CreateObject("Buttons", &panel);
    frames::AddRect(row, {600.0f, 560.0f}, {0.0f, -20.0f});
    row.AddComponent<engine::VerticalLayoutGroup>().SetSpacing(10);
    parts.btns_root = &row;
    parts.btn_close = &frames::TextButton(panel, "BtnClose", {0.0f, -340.0f});
    auto& view = panel.AddComponent<LanguagesPanel>();
    view.SetParts(parts);
    return view;
}

void LanguagesPanel::RegisterTemplate(engine::Engine& engine) {
    // A repeated call leaves the template already registered in place.
    if (engine.HasTemplate(TOGGLE_TEMPLATE)) {
        return;
    }
    engine.RegisterTemplate(TOGGLE_TEMPLATE, [](engine::GameObject& root) {
        frames::AddRect(root, {560.0f, 90.0f});
        root.AddComponent<engine::Image>();
        engine::RichText& text = frames::Label(root, "Text", {460.0f, 70.0f}, {-30.0f, 0.0f});
        engine::GameObject& mark = frames::Box(root, ON_MARK, {60.0f, 60.0f}, {230.0f, 0.0f});
        // The mark is drawn over the switch; without this it could take taps meant for the button
        // below it.
        mark.GetComponent<engine::Image>()->SetRaycastTarget(false);
        // Off by default; GenerateButtons turns it on for the selected language.
        mark.SetActive(false);
        auto& engine_button = root.AddComponent<engine::Button>();
        auto& toggle = root.AddComponent<ui::ButtonText>();
        toggle.SetButton(&engine_button);
        toggle.SetTextFields(&text);
    });
}

} // namespace windows
