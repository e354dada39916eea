/*
 * Connects the lobby and the player state to the root's services and to the window classes.
 * Services are fetched at each call, since the root may not have them yet. Requests for windows
 * return nothing to the player state, so a window that fails to open is only logged.
 */
#include "game/lobby_wiring.h"

#include "core/game_logger.h"
#include "game/game.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "ui/windows_controller.h"
#include "windows/info_window.h"
#include "windows/level_up_window.h"
#include "windows/offer_first_pay_window.h"

#include <string>

using core::GameLogger;

namespace game {

namespace {

// Prefix of the log lines below.
constexpr const char* TAG = "[PlayerWindows] ";

} // namespace

// The promise is kept as well as returned, so LastStart can still be asked about a start whose
// caller dropped it. Without a battle service the rejected promise is kept in the same way,
// replacing the previous start.
engine::Promise<void> LobbyBattle::StartGame() {
    IBattleStarter* battle = Game::Battle();
    m_last_start = battle != nullptr ? battle->StartGame(0)
                                     : engine::Promise<void>::Rejected(engine::Error("Battle", "no battle service"));
    return *m_last_start;
}

void GamePlayerWindows::ShowInfo(const std::string& title, const std::string& text) {
    if (!windows::InfoWindow::Of(title, text, true, false, false, true)) {
        GameLogger::warning(std::string(TAG) + "information window not opened: " + title + ": " + text);
    }
}

void GamePlayerWindows::ShowLevelUp(const std::vector<static_data::ItemCount>& drop, int32_t level_id) {
    if (!windows::LevelUpWindow::Of(drop, level_id)) {
        GameLogger::warning(std::string(TAG) + "level-up window not opened: level " + std::to_string(level_id));
    }
}

void GamePlayerWindows::CloseAllScreens() {
    if (ui::WindowsController* windows = Game::Windows()) {
        // The interface returns nothing, so the outcome ends here: the empty error handler takes a
        // rejection that nobody else could receive.
        windows->CloseAllScreensPromise(std::string(), false).Done([] {}, [](const engine::Error&) {});
    }
}

void GamePlayerWindows::OpenBuyEnergy() {
    if (m_lobby.BuyEnergyWindow() == nullptr) {
        GameLogger::error(std::string(TAG) + "Failed to open BuyEnergyWindow");
    }
}

void GamePlayerWindows::SelectShopTab() {
    if (hud::MainScreen* screen = hud::CurrentMainScreen()) {
        // Works on the main screen that exists now; the player state may ask for the shop while no
        // lobby is open.
        screen->SelectTab(hud::MainScreen::TAB_SHOP, true);
    } else {
        GameLogger::warning(std::string(TAG) + "no lobby to select the shop in");
    }
}

void GamePlayerWindows::OpenOfferFirstPay(player::UserOfferFirstPay& offer) {
    if (!windows::OfferFirstPayWindow::Of(offer)) {
        GameLogger::error(std::string(TAG) + "Failed to open OfferFirstPayWindow");
    }
}

} // namespace game
