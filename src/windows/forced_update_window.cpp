#include "windows/forced_update_window.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "ui/button_text.h"
#include "windows/window_frames.h"
#include "windows/window_keys.h"
#include "windows/window_kit.h"
#include "windows/windows_root.h"

namespace windows {

void ForcedUpdateWindow::Of() {
    windows::Of<ForcedUpdateWindow>(true, true, [](ForcedUpdateWindow& window) { window.Init(); });
}

void ForcedUpdateWindow::SetParts(const Parts& parts) {
    m_attention = engine::Handle<engine::RichText>(parts.attention);
    m_message = engine::Handle<engine::RichText>(parts.message);
    m_btn = engine::Handle<ui::ButtonText>(parts.btn);
}

void ForcedUpdateWindow::Init() {
    CanClose().SetValue(false);
    SetCanCloseByBackButton(false);
    if (engine::RichText* attention = m_attention.Get()) {
        attention->SetText(foundation::Localize(keys::UPDATE_GAME_TITLE));
    }
    if (engine::RichText* message = m_message.Get()) {
        message->SetText(foundation::Localize(keys::UPDATE_GAME_DESC));
    }
    if (ui::ButtonText* button = m_btn.Get()) {
        button->SetText(foundation::Localize(keys::UPDATE));
        button->SetOnClick([] {
            if (IWindowsRoot* root = Root()) {
                root->UpdateBuild();
            }
        });
    }
}

void ForcedUpdateWindow::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<ForcedUpdateWindow>(engine, [](engine::GameObject& root) {
        const frames::Notice notice = frames::MakeNotice(root);
        root.AddComponent<ForcedUpdateWindow>().SetParts({notice.title, notice.text, notice.button});
    });
}

} // namespace windows
