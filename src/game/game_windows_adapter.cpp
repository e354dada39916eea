/*
 * Opens the game's windows for the root object and the request service, and turns a refused window
 * into an answer the caller can use: no promise, or one already resolved. Calls on the window
 * service look it up each time and do nothing while there is none. The two failure windows share
 * one callback slot, so the button of an open one answers the latest failure.
 */
#include "game/game_windows_adapter.h"

#include "ui/windows_controller.h"
#include "windows/forced_update_window.h"
#include "windows/gdpr_window.h"
#include "windows/info_screen_extensions.h"
#include "windows/info_window.h"
#include "windows/no_connection_window.h"
#include "windows/offline_earnings_window.h"
#include "windows/windows_root.h"

namespace game {

void GameWindowsAdapter::ShowForcedUpdate() {
    windows::ForcedUpdateWindow::Of();
}

std::optional<engine::Promise<void>> GameWindowsAdapter::ShowInfo(const std::string& title, const std::string& text,
                                                                  const std::string& button) {
    engine::Handle<windows::InfoWindow> window = windows::InfoWindow::Of(title, text, false, true, false, true);
    if (!window) {
        return std::nullopt;
    }
    window->AddButton(core::ButtonPrefab::GreenSquareButtonWithText, button).FinishAddingButtons();
    return window->ClosePromise();
}

engine::Promise<void> GameWindowsAdapter::ShowOfflineEarnings(const battle::OfflineGames& games) {
    engine::Handle<windows::OfflineEarningsWindow> window = windows::OfflineEarningsWindow::Of(games);
    if (!window) {
        // A refused window counts as closed, so a caller waiting for the close goes on instead of
        // waiting for a window that never appeared.
        return engine::Promise<void>::Resolved();
    }
    return window->ClosePromise();
}

void GameWindowsAdapter::ShowNoFreeSpace() {
    windows::InfoScreenExtensions::OfNoFreeSpace();
}

engine::Promise<void> GameWindowsAdapter::GDPRCheck() {
    return windows::GDPRWindow::GDPRCheck();
}

void GameWindowsAdapter::HolderSetTopOrder() {
    if (ui::WindowsController* service = windows::WindowService()) {
        service->HolderSetTopOrder();
    }
}

void GameWindowsAdapter::HolderSetBaseOrder() {
    if (ui::WindowsController* service = windows::WindowService()) {
        service->HolderSetBaseOrder();
    }
}

// The returned closure reads the slot when it is called, not when it is made. If failure A opens a
// window and failure B comes before its button is pressed, that button calls B's callback and A's
// is dropped.
std::function<void()> GameWindowsAdapter::AnswerLatest(std::function<void()> on_close) {
    m_latest_close = std::move(on_close);
    // A window can outlive the adapter; the weak pointer lets the closure notice that before it
    // touches a member through `this`.
    std::weak_ptr<int> life = m_life;
    return [this, life] {
        if (life.expired()) {
            return;
        }
        // The slot is emptied before the call because the callback may fail again and store a new
        // callback, which clearing afterwards would erase. A second press finds the slot empty and
        // does nothing.
        std::function<void()> close = std::move(m_latest_close);
        m_latest_close = nullptr;
        if (close) {
            close();
        }
    };
}

void GameWindowsAdapter::ShowNoConnection(std::function<void()> on_close, const engine::json::Json& log_params) {
    windows::NoConnectionWindow::Of(AnswerLatest(std::move(on_close)), log_params);
}

void GameWindowsAdapter::ShowError(const std::string& key, const std::string& message, std::function<void()> on_close,
                                   const engine::json::Json& log_params) {
    windows::InfoWindow::OfError(key, message, AnswerLatest(std::move(on_close)), log_params);
}

void GameWindowsAdapter::RemoveAllNewWindowsCreationAvailableLocks(const std::string& key) {
    if (ui::WindowsController* service = windows::WindowService()) {
        service->RemoveAllNewWindowsCreationAvailableLocks(key);
    }
}

} // namespace game
