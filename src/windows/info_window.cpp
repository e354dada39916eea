/*
 * Builds and fills message boxes: a base with a title, a text and a row of buttons, and an info
 * window that adds a close button and a form for errors. The template code creates the objects and
 * hands them over as parts, which the window keeps as handles. A caller then opens a window, adds
 * its buttons in a chain and ends with FinishAddingButtons, which lays out the row. An error
 * window waits its turn behind the open ones and holds a lock on new windows until its button is
 * clicked.
 */
#include "windows/info_window.h"

#include "core/buttons_dictionary.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "static_data/item.h"
#include "ui/basic_button.h"
#include "ui/window_closer.h"
#include "ui/windows_controller.h"
#include "windows/standard_buttons.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"
#include "windows/windows_root.h"

#include <fmt/format.h>

namespace windows {

namespace {

constexpr const char* TAG = "[InfoWindow] ";
constexpr engine::Vector2 CONTENT_SIZE{840.0f, 720.0f};

// Asks a standard face for the button it holds; any other face, or a standard one that holds none,
// is searched for the component on its own object.
ui::BasicButton* ButtonOf(core::ButtonFace& face) {
    if (auto* standard = dynamic_cast<StandardButtonFace*>(&face); standard != nullptr && standard->Button()) {
        return standard->Button();
    }
    return face.GetComponent<ui::BasicButton>();
}

} // namespace

// --- the message box ---

void MessageWindow::SetParts(const Parts& parts) {
    m_button_place = engine::Handle<engine::GameObject>(parts.button_place);
    m_title_text = engine::Handle<engine::RichText>(parts.title);
    m_main_text = engine::Handle<engine::RichText>(parts.main);
    m_closer = engine::Handle<ui::WindowCloser>(parts.closer);
}

void MessageWindow::SetTexts(const std::string& title, const std::string& main) {
    // Kept apart from the label because ClassName appends the title, even in a template without a
    // title label.
    m_title = title;
    if (engine::RichText* text = m_title_text.Get()) {
        text->SetText(title);
    }
    if (engine::RichText* text = m_main_text.Get()) {
        text->SetText(main);
    }
}

std::function<void()> MessageWindow::CloseThen(std::function<void()> on_click) {
    engine::Handle<MessageWindow> self(this);
    return [self, on_click = std::move(on_click)] {
        // Closes before running the action, so an action that opens another window runs after this
        // one was told to close. If the window is already gone, the action still runs.
        if (MessageWindow* window = self.Get()) {
            window->Close();
        }
        if (on_click) {
            on_click();
        }
    };
}

MessageWindow& MessageWindow::AddButton(core::ButtonPrefab type, const std::string& text,
                                        const static_data::Item* item_icon, std::function<void()> on_click,
                                        bool is_enabled) {
    IWindowsRoot* root = Root();
    const core::ButtonsDictionary* buttons = root != nullptr ? root->Buttons() : nullptr;
    engine::GameObject* place = m_button_place.Get();
    // A button needs both the templates and the row. When one is missing the error is logged and
    // the window still returned, so a chain of calls goes on without this button.
    if (buttons == nullptr || place == nullptr) {
        core::GameLogger::error(fmt::format("{}{}: no {} to add the button \"{}\" to", TAG, ClassName(),
                                            buttons == nullptr ? "button templates" : "button row", text));
        return *this;
    }
    const std::string icon_path = item_icon != nullptr ? item_icon->IconPath() : std::string();
    core::ButtonFace* face = buttons->InstantiateButton(type, text, icon_path, place);
    if (face == nullptr) {
        return *this;
    }
    face->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    face->GetGameObject().SetActive(true);
    ui::BasicButton* button = ButtonOf(*face);
    if (button == nullptr) {
        core::GameLogger::error(fmt::format("{}{}: the {} template has no button to click", TAG, ClassName(),
                                            core::ButtonPrefabName(type)));
        return *this;
    }
    // CloseThen accepts an empty action; such a button just closes the window.
    button->SetOnClick(CloseThen(std::move(on_click)));
    button->SetEnabledState(is_enabled);
    return *this;
}

MessageWindow& MessageWindow::FinishAddingButtons() {
    if (engine::GameObject* place = m_button_place.Get()) {
        if (auto* rect = place->GetComponent<engine::RectTransform>()) {
            // AddButton puts each new button at the row's origin, so until the layout runs they
            // lie on top of one another. Rebuilding at once, after the last button, spreads them
            // before the row is seen.
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
    return *this;
}

void MessageWindow::Init(const std::string& title, const std::string& main, std::function<void()> on_click,
                         ui::BasicButton* button_instance) {
    SetTexts(title, main);
    engine::GameObject* place = m_button_place.Get();
    // The texts are already set at this point, so without a button or a row the window still shows
    // its message.
    if (button_instance == nullptr || place == nullptr) {
        return;
    }
    button_instance->GetGameObject().SetParent(place, false);
    // Set after the move, since a local position counts from the new parent.
    button_instance->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    button_instance->SetOnClick(CloseThen(std::move(on_click)));
}

MessageWindow::Template MessageWindow::BuildTemplate(engine::GameObject& root) {
    const frames::Popup popup = frames::MakePopup(root, CONTENT_SIZE);
    engine::GameObject& content = *popup.content;
    // The closer is not filled in here: the caller adds one where it wants it and sets
    // parts.closer before SetParts, as InfoWindow::RegisterTemplate does with the shade.
    Template shape;
    shape.shade = popup.shade;
    shape.content = popup.content;
    shape.parts.title = &frames::Label(content, "Title", {760.0f, 100.0f}, {0.0f, 270.0f});
    shape.parts.main = &frames::Label(content, "Text", {760.0f, 300.0f}, {0.0f, 60.0f});
    engine::GameObject& place = root.GetEngine().CreateObject("Buttons", &content);
    frames::AddRect(place, {800.0f, 140.0f}, {0.0f, -250.0f});
    auto& row = place.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(24.0f);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    shape.parts.button_place = &place;
    return shape;
}

std::string MessageWindow::ClassName() const {
    // Adds a space and the title, so log lines tell apart windows of one class. Before SetTexts
    // has run, or with an empty title, the plain class name is returned.
    std::string name = ui::AbstractWindow::ClassName();
    if (!m_title.empty()) {
        name += " " + m_title;
    }
    return name;
}

// --- the info window ---

engine::Handle<InfoWindow> InfoWindow::Of(const std::string& title, const std::string& main, bool can_close,
                                          bool show_close_button, bool close_all_other, bool minimize,
                                          const std::optional<engine::json::Json>& add_log_params) {
    return windows::Of<InfoWindow>(
        close_all_other, minimize,
        [title, main, can_close, show_close_button](InfoWindow& window) {
            window.InitEmpty(title, main, can_close, show_close_button);
        },
        add_log_params);
}

void InfoWindow::InitEmpty(const std::string& title, const std::string& main, bool can_close, bool show_close_button) {
    SetTexts(title, main);
    // The two flags are independent: one shows or hides the close button, the other enables the
    // closer set as a part. With can_close true and show_close_button false, as in the
    // no-free-space notice, the closer works while no close button is shown.
    if (engine::GameObject* close = m_close_button.Get()) {
        close->SetActive(show_close_button);
    }
    if (ui::WindowCloser* closer = Closer()) {
        closer->SetEnabled(can_close);
    }
}

void InfoWindow::SetCloseButton(engine::GameObject* close_button) {
    m_close_button = engine::Handle<engine::GameObject>(close_button);
}

void InfoWindow::OfError(const std::string& key, const std::string& message, std::function<void()> callback,
                         const std::optional<engine::json::Json>& add_log_params) {
    // The call may come after this function has returned, so the lambda owns copies of its
    // arguments. It is mutable because captures are const otherwise, and moving the callback on
    // would silently copy it.
    AfterClosingAll(CONNECTION_ERROR_WIN_LOCK, "InfoWindow",
                    [key, message, callback = std::move(callback), add_log_params]() mutable {
                        ShowError(key, message, std::move(callback), add_log_params);
                    });
}

void InfoWindow::ShowError(const std::string& key, const std::string& message, std::function<void()> callback,
                           const std::optional<engine::json::Json>& add_log_params) {
    IWindowsRoot* root = Root();
    // An error can come before the texts are loaded. The title and button then fall back to
    // built-in words and the text to the caller's message, while with texts both title and
    // description are looked up by the key plus a suffix.
    const bool texts = root != nullptr && root->TextsLoaded();
    const std::string title = texts ? foundation::Localize(key + keys::TITLE_SUFFIX) : keys::FALLBACK_ERROR_TITLE;
    std::string text = texts ? foundation::Localize(key + keys::DESC_SUFFIX) : message;
    const std::string button = texts ? foundation::Localize(keys::OK) : keys::FALLBACK_OK;
    // Covers both an empty translation and an empty message, so the window does not open blank.
    if (text.empty()) {
        text = keys::FALLBACK_SERVER_ERROR;
    }
    engine::Handle<InfoWindow> window = Of(title, text, false, true, false, true, add_log_params);
    if (!window) {
        // Refused: nothing holds the lock, so the next failure may show its window.
        return;
    }
    // Taken only once the window exists, and removed by the button's click below.
    if (ui::WindowsController* service = window->Controller()) {
        service->AddNewWindowsCreationAvailableLockOnce(CONNECTION_ERROR_WIN_LOCK);
    }
    window
        ->AddButton(core::ButtonPrefab::GreenSquareButtonWithText, button, nullptr,
                    [window, callback = std::move(callback)] {
                        // The lock goes before the callback runs, so a retry that fails again can
                        // show its own window.
                        if (ui::WindowsController* service = WindowService()) {
                            service->RemoveAllNewWindowsCreationAvailableLocks(CONNECTION_ERROR_WIN_LOCK);
                        }
                        if (InfoWindow* shown = window.Get()) {
                            // AddButton wraps this action in CloseThen, which has already called
                            // Close while CanClose was still false. Here closing is allowed first
                            // and then asked for again.
                            shown->CanClose().SetValue(true);
                            shown->Close();
                        }
                        if (callback) {
                            callback();
                        }
                    })
        .FinishAddingButtons();
    engine::json::Json params = engine::json::Json::object();
    // The log gets the key, which stays the same whatever language the text is shown in.
    params[keys::LOG_KEY] = key;
    window->SetAdditionalLogParams(params);
    // Closing stays off until the button's click sets CanClose to true, so the back button cannot
    // bypass the callback.
    window->CanClose().SetValue(false);
    window->SetCanCloseByBackButton(false);
}

void InfoWindow::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<InfoWindow>(engine, [](engine::GameObject& root) {
        Template shape = BuildTemplate(root);
        // This closer becomes the window's part, which InitEmpty switches by can_close. The one on
        // the close button below is not kept, so it is governed only by whether its object is
        // shown.
        shape.parts.closer = &shape.shade->AddComponent<ui::WindowCloser>();
        engine::GameObject& close = frames::Box(*shape.content, "Close", {90.0f, 90.0f}, {380.0f, 320.0f});
        close.AddComponent<engine::Button>();
        close.AddComponent<ui::WindowCloser>();
        auto& window = root.AddComponent<InfoWindow>();
        window.SetParts(shape.parts);
        window.SetCloseButton(&close);
    });
}

} // namespace windows
