#include "windows/coming_soon_window.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "ui/button_text.h"
#include "windows/window_frames.h"
#include "windows/window_keys.h"
#include "windows/window_kit.h"

namespace windows {

engine::Handle<ComingSoonWindow> ComingSoonWindow::Of() {
    return windows::Of<ComingSoonWindow>(false, true, [](ComingSoonWindow& window) { window.Init(); });
}

void ComingSoonWindow::SetParts(const Parts& parts) {
    m_title = engine::Handle<engine::RichText>(parts.title);
    m_desc = engine::Handle<engine::RichText>(parts.desc);
    m_btn_ok = engine::Handle<ui::ButtonText>(parts.btn_ok);
}

void ComingSoonWindow::Init() {
    if (engine::RichText* title = m_title.Get()) {
        title->SetText(foundation::Localize(keys::COMING_SOON_TITLE));
    }
    if (engine::RichText* desc = m_desc.Get()) {
        desc->SetText(foundation::Localize(keys::COMING_SOON_DESC));
    }
    if (ui::ButtonText* button = m_btn_ok.Get()) {
        button->SetText(keys::FALLBACK_OK);
        engine::Handle<ComingSoonWindow> self(this);
        button->SetOnClick([self] {
            if (ComingSoonWindow* window = self.Get()) {
                window->Close();
            }
        });
    }
}

void ComingSoonWindow::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<ComingSoonWindow>(engine, [](engine::GameObject& root) {
        const frames::Notice notice = frames::MakeNotice(root);
        root.AddComponent<ComingSoonWindow>().SetParts({notice.title, notice.text, notice.button});
    });
}

} // namespace windows
