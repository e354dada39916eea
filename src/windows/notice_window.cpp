/*
 * Keeps handles to two labels and a button and writes texts and a click handler into them.
 * RegisterNotice stores a builder that lays out the popup, attaches the concrete window component
 * through add, and gives that component its parts. Fill works on those parts later and skips one
 * whose handle is empty.
 */
#include "windows/notice_window.h"

#include "engine/game_object.h"
#include "engine/widgets/rect_transform.h"
#include "windows/standard_buttons.h"
#include "windows/window_frames.h"

namespace windows {

void NoticeWindow::SetParts(const Parts& parts) {
    m_title = engine::Handle<engine::RichText>(parts.title);
    m_text = engine::Handle<engine::RichText>(parts.text);
    m_button = engine::Handle<ui::ButtonText>(parts.button);
}

void NoticeWindow::Fill(const std::string& title, const std::string& text, const std::string& button,
                        std::function<void()> on_click) {
    if (engine::RichText* label = m_title.Get()) {
        label->SetText(title);
    }
    if (engine::RichText* label = m_text.Get()) {
        label->SetText(text);
    }
    if (ui::ButtonText* shown = m_button.Get()) {
        shown->SetText(button);
        shown->SetOnClick(std::move(on_click));
    }
}

void NoticeWindow::RegisterNotice(engine::Engine& engine, const std::optional<std::string>& path,
                                  NoticeWindow& (*add)(engine::GameObject& root)) {
    // A class without a path registers nothing, and a second call for the same path does nothing.
    if (!path || engine.HasTemplate(*path)) {
        return;
    }
    // The builder holds add by value, a plain function pointer, so it can run after RegisterNotice
    // has returned.
    engine.RegisterTemplate(*path, [add](engine::GameObject& root) {
        const frames::Popup popup = frames::MakePopup(root, {840.0f, 640.0f});
        engine::GameObject& content = *popup.content;
        Parts parts;
        parts.title = &frames::Label(content, "Title", {760.0f, 100.0f}, {0.0f, 230.0f});
        parts.text = &frames::Label(content, "Text", {760.0f, 280.0f}, {0.0f, 40.0f});
        engine::GameObject& button = content.GetEngine().CreateObject("Button", &content);
        parts.button = BuildStandardButton(button, core::ButtonPrefab::GreenSquareButtonWithText).Button();
        button.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, -220.0f});
        // The component comes back as NoticeWindow&, so one builder serves each derived class.
        add(root).SetParts(parts);
    });
}

} // namespace windows
