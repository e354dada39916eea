/*
 * Opens the lobby's windows through each window type's Of and returns a plain pointer taken from
 * the resulting handle. The hunting window also returns a promise, and the mythic one goes through
 * the opener shared with the battle HUD, so it needs a running battle.
 */
#include "game/game_lobby_windows.h"

#include "core/settings.h"
#include "game/game.h"
#include "game/game_battle_hud_windows.h"
#include "windows/battle_start_windows.h"
#include "windows/buy_energy_window.h"
#include "windows/pass_window.h"
#include "windows/quests_window.h"
#include "windows/recruit_window.h"
#include "windows/settings_window.h"
#include "windows/unit_info_window.h"

namespace game {

ui::AbstractWindow* GameLobbyWindows::RecruitWindow() {
    return windows::RecruitWindow::Of().Get();
}

hud::HuntingWindowOpen GameLobbyWindows::HuntingWindow(const static_data::Monster& monster) {
    const core::Settings* settings = Game::Settings();
    // Game::Settings() can be null, and the hunt duration is then 0.
    engine::Handle<windows::HuntingWindow> window =
        windows::HuntingWindow::Of(monster, settings != nullptr ? settings->HuntDuration : 0);
    // An empty handle has no OnStartHunt() to call, so the caller gets a null window and a
    // default-constructed promise, not a Resolved() one.
    if (!window) {
        return {nullptr, engine::Promise<void>()};
    }
    return {window.Get(), window->OnStartHunt()};
}

ui::AbstractWindow* GameLobbyWindows::SettingsWindow() {
    return windows::SettingsWindow::Of().Get();
}

ui::AbstractWindow* GameLobbyWindows::BuyEnergyWindow() {
    return windows::BuyEnergyWindow::Of().Get();
}

ui::AbstractWindow* GameLobbyWindows::UnitInfoWindow(player::UserUnit& unit) {
    return windows::UnitInfoWindow::Of(unit).Get();
}

ui::AbstractWindow* GameLobbyWindows::MythicUnitsWindow(const static_data::Unit& unit) {
    // The reference guarantees a unit, so the first-card choice for null does not arise from the
    // lobby.
    return OpenMythicUnitsWindow(&unit);
}

ui::AbstractWindow* GameLobbyWindows::PassWindow() {
    return windows::PassWindow::Of().Get();
}

ui::AbstractWindow* GameLobbyWindows::QuestsWindow() {
    return windows::QuestsWindow::Of().Get();
}

} // namespace game
