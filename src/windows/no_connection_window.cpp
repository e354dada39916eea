/*
 * Opens a one-button notice through AfterClosingAll and ties a window-creation lock to its
 * lifetime. Of hands the click callback down to Init, which fills in the texts and the button.
 * Once the window has a controller the lock is added under NO_CONNECTION_WIN_LOCK, and OnClose
 * removes it by that same key, so the two places must stay in step.
 */
#include "windows/no_connection_window.h"

#include "foundation/game_hooks.h"
#include "ui/windows_controller.h"
#include "windows/window_kit.h"
#include "windows/windows_root.h"

namespace windows {

void NoConnectionWindow::Of(std::function<void()> btn_click_callback,
                            const std::optional<engine::json::Json>& add_log_params) {
    // Mutable lets the callback be moved on into the inner lambda; through a const capture,
    // std::move would make a copy.
    AfterClosingAll(NO_CONNECTION_WIN_LOCK, "NoConnectionWindow",
                    [callback = std::move(btn_click_callback), add_log_params]() mutable {
                        engine::Handle<NoConnectionWindow> window = windows::Of<NoConnectionWindow>(
                            false, true,
                            [callback = std::move(callback)](NoConnectionWindow& shown) mutable {
                                shown.Init(std::move(callback));
                            },
                            add_log_params);
                        // Only a window that opened holds the lock: its closing gives it back.
                        if (window && window->Controller() != nullptr) {
                            window->Controller()->AddNewWindowsCreationAvailableLockOnce(NO_CONNECTION_WIN_LOCK);
                        }
                    });
}

void NoConnectionWindow::Init(std::function<void()> btn_click_callback) {
    IWindowsRoot* root = Root();
    // With no root or no loaded texts, the title and description come from the fallback constants;
    // the button label goes through Localize in both cases.
    const bool texts = root != nullptr && root->TextsLoaded();
    engine::Handle<NoConnectionWindow> self(this);
    Fill(texts ? foundation::Localize(keys::NO_CONNECTION_TITLE) : keys::FALLBACK_CONNECTION_TITLE,
         texts ? foundation::Localize(keys::NO_CONNECTION_DESC) : keys::FALLBACK_CONNECTION_DESC,
         foundation::Localize(keys::OK), [self, callback = std::move(btn_click_callback)] {
             if (callback) {
                 callback();
             }
             // The handle is resolved after the callback has run, because the callback may itself
             // have ended the window.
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

} // namespace windows
