#pragma once

#include "core/button_prefab.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "ui/abstract_window.h"
#include "ui/window_closer.h"
#include "windows/window_keys.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace static_data {
class Item;
}

namespace ui {
class BasicButton;
}

namespace windows {

// The message box: a title, a text and a row of buttons its caller adds one by one. Each button closes the window
// (when it may close) and then runs its action. Shared by the info window and its variant without close controls.
class MessageWindow : public ui::AbstractWindow {
public:
    struct Parts {
        engine::GameObject* button_place = nullptr;
        engine::RichText* title = nullptr;
        engine::RichText* main = nullptr;
        ui::WindowCloser* closer = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // A standard button of the kind under the button row, with the text and, given an item, the item's icon; its
    // click closes the window and then calls on_click. Returns the window, so that calls chain.
    MessageWindow& AddButton(core::ButtonPrefab type, const std::string& text,
                             const static_data::Item* item_icon = nullptr, std::function<void()> on_click = {},
                             bool is_enabled = true);
    // Lays the button row out at once.
    MessageWindow& FinishAddingButtons();
    // Both labels, and a ready button moved into the row whose click closes the window and then calls on_click.
    void Init(const std::string& title, const std::string& main, std::function<void()> on_click,
              ui::BasicButton* button_instance);

    // The class name, then a blank and the title when there is one: the log's and a battle pause's name of it.
    std::string ClassName() const override;

    const std::string& Title() const { return m_title; }
    engine::GameObject* ButtonPlace() const { return m_button_place.Get(); }
    engine::RichText* TitleText() const { return m_title_text.Get(); }
    engine::RichText* MainText() const { return m_main_text.Get(); }
    ui::WindowCloser* Closer() const { return m_closer.Get(); }

protected:
    // The shape both templates share: a popup with the "Title" and "Text" labels and the "Buttons" row (closer
    // left empty).
    struct Template {
        Parts parts;
        engine::GameObject* shade = nullptr;
        engine::GameObject* content = nullptr;
    };
    static Template BuildTemplate(engine::GameObject& root);

    // Title and text, each empty when not given; the title is kept for ClassName.
    void SetTexts(const std::string& title, const std::string& main);

private:
    std::function<void()> CloseThen(std::function<void()> on_click);

    engine::Handle<engine::GameObject> m_button_place;
    engine::Handle<engine::RichText> m_title_text;
    engine::Handle<engine::RichText> m_main_text;
    engine::Handle<ui::WindowCloser> m_closer;
    std::string m_title;
};

// The game's general notice and question window, with its close cross and its tap-outside closer.
class InfoWindow : public MessageWindow {
public:
    static constexpr const char* CONNECTION_ERROR_WIN_LOCK = keys::CONNECTION_ERROR_WIN_LOCK;

    // Opens an info window with no buttons yet; null when the window service refused it.
    static engine::Handle<InfoWindow> Of(const std::string& title, const std::string& main, bool can_close,
                                         bool show_close_button, bool close_all_other, bool minimize,
                                         const std::optional<engine::json::Json>& add_log_params = std::nullopt);
    // The request service's error window for the text key ("server_not_available", "second_game_copy",
    // "game_logic_error"): once every window has closed, a window only its button closes, which then lets windows
    // open again and calls callback. While another error or no-connection window holds the creation lock nothing
    // opens and callback is not called.
    static void OfError(const std::string& key, const std::string& message, std::function<void()> callback,
                        const std::optional<engine::json::Json>& add_log_params = std::nullopt);

    static void RegisterTemplate(engine::Engine& engine);

    void SetCloseButton(engine::GameObject* close_button);
    // Labels as given; the close cross shown when show_close_button; the tap-outside closer on when can_close (the
    // window's own CanClose stays as it is).
    void InitEmpty(const std::string& title, const std::string& main, bool can_close, bool show_close_button);

    engine::GameObject* CloseButton() const { return m_close_button.Get(); }

private:
    static void ShowError(const std::string& key, const std::string& message, std::function<void()> callback,
                          const std::optional<engine::json::Json>& add_log_params);

    engine::Handle<engine::GameObject> m_close_button;
};

} // namespace windows
