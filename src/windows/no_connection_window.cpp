#include "windows/no_connection_window.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "ui/button_text.h"
#include "ui/windows_controller.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"
#include "windows/windows_root.h"

namespace windows {

void NoConnectionWindow::Of(std::function<void()> btn_click_callback,
                            const std::optional<engine::json::Json>& add_log_params) {
    ui::WindowsController* service = WindowService();
    if (service == nullptr) {
        LogNoWindowService("NoConnectionWindow");
        return;
    }
    service->CloseAllScreensPromise(NO_CONNECTION_WIN_LOCK, false)
        .Done([callback = std::move(btn_click_callback), add_log_params]() mutable {
            engine::Handle<NoConnectionWindow> window = windows::Of<NoConnectionWindow>(
                false, true,
                [callback = std::move(callback)](NoConnectionWindow& shown) mutable { shown.Init(std::move(callback)); },
                add_log_params);
            // Only a window that opened holds the lock: its closing gives it back.
            if (window) {
                if (ui::WindowsController* opened_in = WindowService()) {
                    opened_in->AddNewWindowsCreationAvailableLockOnce(NO_CONNECTION_WIN_LOCK);
                }
            }
        });
}

void NoConnectionWindow::SetParts(const Parts& parts) {
    m_title = engine::Handle<engine::RichText>(parts.title);
    m_desc = engine::Handle<engine::RichText>(parts.desc);
    m_btn = engine::Handle<ui::ButtonText>(parts.btn);
}

void NoConnectionWindow::Init(std::function<void()> btn_click_callback) {
    IWindowsRoot* root = Root();
    const bool texts = root != nullptr && root->TextsLoaded();
    if (engine::RichText* title = m_title.Get()) {
        title->SetText(texts ? foundation::Localize(keys::NO_CONNECTION_TITLE) : keys::FALLBACK_CONNECTION_TITLE);
    }
    if (engine::RichText* desc = m_desc.Get()) {
        desc->SetText(texts ? foundation::Localize(keys::NO_CONNECTION_DESC) : keys::FALLBACK_CONNECTION_DESC);
    }
    ui::ButtonText* button = m_btn.Get();
    if (button == nullptr) {
        return;
    }
    button->SetText(foundation::Localize(keys::OK));
    engine::Handle<NoConnectionWindow> self(this);
    button->SetOnClick([self, callback = std::move(btn_click_callback)] {
        if (callback) {
            callback();
        }
        if (NoConnectionWindow* window = self.Get()) {
            window->Close();
        }
    });
}

engine::Sequence NoConnectionWindow::GetAppearAnimation() {
    return GetScaleAppearAnimation(Content(), GetGameObject(), GetCanvasGroup());
}

void NoConnectionWindow::OnClose() {
    if (ui::WindowsController* service = Controller()) {
        service->RemoveAllNewWindowsCreationAvailableLocks(NO_CONNECTION_WIN_LOCK);
    }
}

void NoConnectionWindow::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<NoConnectionWindow>(engine, [](engine::GameObject& root) {
        const frames::Notice notice = frames::MakeNotice(root);
        root.AddComponent<NoConnectionWindow>().SetParts({notice.title, notice.text, notice.button});
    });
}

} // namespace windows
