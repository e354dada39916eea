#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rich_text.h"
#include "ui/abstract_window.h"
#include "ui/button_text.h"
#include "ui_views/price_buttons.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace player {
class UserBankPackItem;
}

namespace windows {

// The player's nick: the first change is free while the nick is the generated default, later ones are bought as
// the nick-change pack, which is paid before the nick is sent.
class ChangeNameWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "change_name_title";
    static constexpr const char* PLACEHOLDER = "change_name_placeholder";
    static constexpr const char* RULE = "change_name_rule";
    static constexpr const char* SELECT = "change_name_select";
    static constexpr const char* CHANGE = "change_name_change";
    static constexpr std::size_t MIN_LENGTH = 2;
    static constexpr std::size_t MAX_LENGTH = 10;

    struct Parts {
        engine::InputField* name_input = nullptr;
        ui::ButtonText* select = nullptr;
        ui_views::ButtonTextIcon* change = nullptr;
        engine::RichText* title = nullptr;
        engine::RichText* placeholder = nullptr;
        engine::RichText* rule = nullptr;
    };
    void SetParts(const Parts& parts);

    // Null when the window service refused it.
    static engine::Handle<ChangeNameWindow> Of();
    void Init();

    // From 2 to 10 units of UTF-16 text, as the phone's text field counts them.
    static bool IsNameValid(std::string_view name);
    // Sends the typed nick; the window closes on the answer and stays open, logging, on a failure.
    void SelectName();
    // Buys the nick-change pack, then sends the nick.
    void ChangeName();

    engine::InputField* NameInput() const { return m_name_input.Get(); }
    ui::ButtonText* SelectButton() const { return m_select.Get(); }
    ui_views::ButtonTextIcon* ChangeButton() const { return m_change.Get(); }
    const player::UserBankPackItem* NickNameChangeBankPackItem() const { return m_pack; }

    static void RegisterTemplate(engine::Engine& engine);
    static void BuildTemplate(engine::GameObject& root);

private:
    void OnNameInputChanged(const std::string& name);

    engine::Handle<engine::InputField> m_name_input;
    engine::Handle<ui::ButtonText> m_select;
    engine::Handle<ui_views::ButtonTextIcon> m_change;
    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RichText> m_placeholder;
    engine::Handle<engine::RichText> m_rule;
    const player::UserBankPackItem* m_pack = nullptr;
};

} // namespace windows
