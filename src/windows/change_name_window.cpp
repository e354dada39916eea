/*
 * Lets the player enter a new name, and either applies it directly or sells the change through a
 * bank pack first. Init shows one of two buttons depending on whether the user may rename for
 * free, and OnNameInputChanged relocks both as the text changes. The free button calls SelectName,
 * which sends the name to the server; the paid one calls ChangeName, which buys the pack and then
 * goes on to SelectName. Both check the name again before acting, so they do not rely on the
 * button locks.
 */
#include "windows/change_name_window.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "foundation/utf8.h"
#include "network/operations/user_set_operation.h"
#include "network/query_manager.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"
#include "player/user_bank_pack_item.h"
#include "player/user_bank_packs.h"
#include "player/user_data.h"
#include "static_data/item_count_formula.h"
#include "static_data/static_data.h"
#include "ui/window_closer.h"
#include "ui_views/views_hooks.h"
#include "windows/choice_window_parts.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <fmt/format.h>

namespace windows {

namespace {

constexpr const char* TAG = "[ChangeNameWindow] ";

// Read from the hooks at each use, so a late answer finds the context of that moment. May be null.
player::PlayerContext* Player() {
    return ui_views::Hooks().player;
}

void SetText(const engine::Handle<engine::RichText>& text, const std::string& value) {
    if (engine::RichText* label = text.Get()) {
        label->SetText(value);
    }
}

} // namespace

void ChangeNameWindow::SetParts(const Parts& parts) {
    m_name_input = engine::Handle<engine::InputField>(parts.name_input);
    m_select = engine::Handle<ui::ButtonText>(parts.select);
    m_change = engine::Handle<ui_views::ButtonTextIcon>(parts.change);
    m_title = engine::Handle<engine::RichText>(parts.title);
    m_placeholder = engine::Handle<engine::RichText>(parts.placeholder);
    m_rule = engine::Handle<engine::RichText>(parts.rule);
}

engine::Handle<ChangeNameWindow> ChangeNameWindow::Of() {
    return windows::Of<ChangeNameWindow>(false, true, [](ChangeNameWindow& window) { window.Init(); });
}

bool ChangeNameWindow::IsNameValid(std::string_view name) {
    // Length is counted in UTF-16 units, not in bytes or visible characters: "Ann" is 3, a
    // two-byte Cyrillic letter is 1, and an emoji outside the basic plane is 2.
    const std::size_t units = foundation::Utf8::Utf16Length(name);
    // Both limits are themselves allowed.
    return units >= MIN_LENGTH && units <= MAX_LENGTH;
}

// Fills in the texts, connects the handlers, chooses the button and finds the pack. The order
// matters at the end: the first lock update needs m_pack, so it comes last.
void ChangeNameWindow::Init() {
    SetText(m_title, foundation::Localize(TITLE));
    SetText(m_placeholder, foundation::Localize(PLACEHOLDER));
    SetText(m_rule, foundation::Localize(RULE));
    engine::Handle<ChangeNameWindow> self(this);
    ui::ButtonText* select = m_select.Get();
    ui_views::ButtonTextIcon* change = m_change.Get();
    if (select != nullptr) {
        select->SetText(foundation::Localize(SELECT));
        select->SetOnClick([self] {
            if (ChangeNameWindow* window = self.Get()) {
                window->SelectName();
            }
        });
    }
    if (change != nullptr) {
        change->SetText2(foundation::Localize(CHANGE));
        change->SetOnClick([self] {
            if (ChangeNameWindow* window = self.Get()) {
                window->ChangeName();
            }
        });
    }
    if (engine::InputField* input = m_name_input.Get()) {
        input->OnValueChanged().AddListener([self](const std::string& text) {
            if (ChangeNameWindow* window = self.Get()) {
                window->OnNameInputChanged(text);
            }
        });
    }
    player::UserData* user = ui_views::CurrentUser();
    // Exactly one of the two buttons is shown. Without a user the change counts as paid.
    const bool free = user != nullptr && user->CanChangeNameForFree();
    if (select != nullptr) {
        select->GetGameObject().SetActive(free);
    }
    if (change != nullptr) {
        change->GetGameObject().SetActive(!free);
    }
    player::PlayerContext* context = Player();
    const static_data::StaticData* data = context != nullptr ? context->Static() : nullptr;
    const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
    // Kept for OnNameInputChanged and ChangeName, which both treat null as "cannot be bought".
    m_pack = settings != nullptr && user != nullptr && user->BankPacks() != nullptr
                 ? user->BankPacks()->Get(settings->ChangeNickPackId)
                 : nullptr;
    // Logged for a user with a free change too, though the free button does not need the pack. The
    // id is given as 0 when there are no settings.
    if (m_pack == nullptr) {
        core::GameLogger::warning(std::string(TAG) + "No nick-change pack " +
                                  std::to_string(settings != nullptr ? settings->ChangeNickPackId : 0) +
                                  ": a paid change cannot be bought");
    } else if (const static_data::ItemCountFormula* price = m_pack->Price(); price != nullptr && change != nullptr) {
        change->SetItemCount(*price, nullptr, true);
    }
    const engine::InputField* input = m_name_input.Get();
    // The listener reports only later edits, so the locks for the initial text are set here. A
    // missing field counts as an empty name.
    OnNameInputChanged(input != nullptr ? input->Text() : std::string());
}

// Sets the locks of both buttons, including the hidden one, so their state does not depend on
// which is shown.
void ChangeNameWindow::OnNameInputChanged(const std::string& name) {
    const bool locked = !IsNameValid(name);
    if (ui::ButtonText* select = m_select.Get()) {
        select->SetLock(locked, false);
    }
    ui_views::ButtonTextIcon* change = m_change.Get();
    if (change == nullptr) {
        return;
    }
    // An invalid name or a missing pack locks the paid button whatever the price says.
    if (locked || m_pack == nullptr) {
        change->SetLock(true, false);
    } else if (const static_data::ItemCountFormula* price = m_pack->Price()) {
        // The price decides the lock of a valid name.
        change->SetItemCount(*price, nullptr, true);
    } else {
        // A pack without a price has nothing else to decide the lock, so a valid name simply
        // unlocks the button.
        change->SetLock(false, false);
    }
}

// Reached from the free button and from a completed purchase. It reads the field anew, so the name
// sent is the one standing there at that moment.
void ChangeNameWindow::SelectName() {
    const engine::InputField* input = m_name_input.Get();
    const std::string nick = input != nullptr ? input->Text() : std::string();
    if (!IsNameValid(nick)) {
        return;
    }
    player::PlayerContext* context = Player();
    network::QueryManager* queries = context != nullptr ? context->Queries() : nullptr;
    if (queries == nullptr) {
        core::GameLogger::error(fmt::format("Failed to set player name: {0}", "no request service"));
        return;
    }
    engine::Handle<ChangeNameWindow> self(this);
    // Only the name is filled in; the other two values of the operation are left empty.
    queries->RequestPromise(std::make_shared<network::UserSetOperation>(nick, std::nullopt, std::nullopt), true)
        .Done(
            [self](const std::shared_ptr<const network::BaseApiResponse>& answer) {
                // The player data is updated before the window is looked at, so the new name
                // arrives even if the window has gone in the meantime.
                if (player::PlayerContext* current = Player()) {
                    current->Updater().Update(*answer);
                }
                if (ChangeNameWindow* window = self.Get()) {
                    window->Close();
                }
            },
            [](const engine::Error& error) {
                // The window is left open with the typed text, so the player can try again.
                core::GameLogger::error(fmt::format("Failed to set player name: {0}", error.ToString()));
            });
}

// Pays first and renames after. The name is checked before the purchase, so nothing is bought for
// a text that SelectName would turn down.
void ChangeNameWindow::ChangeName() {
    const engine::InputField* input = m_name_input.Get();
    player::UserData* user = ui_views::CurrentUser();
    if (input == nullptr || !IsNameValid(input->Text()) || m_pack == nullptr || user == nullptr ||
        user->BankPacks() == nullptr) {
        return;
    }
    engine::Handle<ChangeNameWindow> self(this);
    user->BankPacks()
        ->Buy(*m_pack, std::nullopt)
        .Done(
            [self](const std::vector<static_data::ItemCount>&) {
                if (ChangeNameWindow* window = self.Get()) {
                    // The rename request goes out only after the purchase has succeeded; a failed
                    // one sends nothing and leaves the window as it is.
                    window->SelectName();
                }
            },
            [](const engine::Error&) {});
}

void ChangeNameWindow::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<ChangeNameWindow>(engine, BuildTemplate);
}

void ChangeNameWindow::BuildTemplate(engine::GameObject& root) {
    frames::Popup popup = frames::MakePopup(root, {900.0f, 800.0f});
    engine::GameObject& content = *popup.content;
    Parts parts;
    parts.title = &frames::Label(content, "Title", {820.0f, 100.0f}, {0.0f, 320.0f});
    engine::GameObject& input = frames::Box(content, "NameInput", {700.0f, 120.0f}, {0.0f, 120.0f});
    parts.placeholder = &frames::Label(input, "Placeholder", {660.0f, 100.0f});
    // Has the same size as the placeholder and lies in the same place; the input field is given
    // both, one for the typed text and one for the hint.
    engine::RichText& typed = frames::Label(input, "Text", {660.0f, 100.0f});
    auto& field = input.AddComponent<engine::InputField>();
    field.SetTextComponent(&typed);
    field.SetPlaceholder(parts.placeholder);
    parts.name_input = &field;
    parts.rule = &frames::Label(content, "Rule", {820.0f, 80.0f}, {0.0f, -20.0f});
    parts.select = &frames::TextButton(content, "Select", {0.0f, -250.0f});
    // Shares its position with Select, which works because Init activates only one of them.
    ui_views::ButtonTextIcon& change = frames::PriceButton(content, "Change", {0.0f, -250.0f});
    // The button has two labels. The second, placed 45 above, takes the caption that Init sets
    // through SetText2, which leaves the first one free.
    change.SetTextFields(frames::LabelAt(change.GetGameObject(), "Text"),
                         &frames::Label(change.GetGameObject(), "Text2", {300.0f, 40.0f}, {0.0f, 45.0f}));
    parts.change = &change;
    engine::GameObject& close = frames::Box(content, "Close", {90.0f, 90.0f}, {380.0f, 320.0f});
    close.AddComponent<engine::Button>();
    close.AddComponent<ui::WindowCloser>();
    // Added last, when all the parts it is given have been built.
    root.AddComponent<ChangeNameWindow>().SetParts(parts);
}

} // namespace windows
