#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "ui/abstract_window.h"
#include "ui/button_text.h"
#include "ui/windows_holder.h"

#include <functional>
#include <optional>
#include <string>

namespace windows {

// A window of two labels and one button: the shape of the no-connection, forced-update and coming-soon windows.
class NoticeWindow : public ui::AbstractWindow {
public:
    struct Parts {
        engine::RichText* title = nullptr;
        engine::RichText* text = nullptr;
        ui::ButtonText* button = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    engine::RichText* TitleText() const { return m_title.Get(); }
    engine::RichText* Text() const { return m_text.Get(); }
    ui::ButtonText* Button() const { return m_button.Get(); }

protected:
    // The labels and the button's text, each where the template has it; every click listener of the button is
    // replaced by on_click.
    void Fill(const std::string& title, const std::string& text, const std::string& button,
              std::function<void()> on_click);

    // The template of a notice window of class T at T's path: the popup with the "Title" and "Text" labels and
    // a green "Button" under them.
    template <class T> static void RegisterNoticeTemplate(engine::Engine& engine) {
        RegisterNotice(engine, ui::WindowsHolder::TryGetPath<T>(),
                       [](engine::GameObject& root) -> NoticeWindow& { return root.AddComponent<T>(); });
    }

private:
    static void RegisterNotice(engine::Engine& engine, const std::optional<std::string>& path,
                               NoticeWindow& (*add)(engine::GameObject& root));

    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RichText> m_text;
    engine::Handle<ui::ButtonText> m_button;
};

} // namespace windows
