/*
 * Opens the windows that act on a running battle. The playfield is looked up in the root on each
 * call, so no pointer to it is kept here between battles. The missions and mythic openers return
 * null when there is none.
 */
#include "game/game_battle_hud_windows.h"

#include "core/game_logger.h"
#include "game/game.h"
#include "player/user_unit.h"
#include "windows/missions_window.h"
#include "windows/mythic_units_window.h"
#include "windows/pause_window.h"

#include <string>

namespace game {

namespace {

// The root's current battle; none (logged) between battles.
battle::PlayfieldView* CurrentBattle(const char* window) {
    Game* root = Game::Instance();
    // A missing root and an empty playfield end in the same warning, such as "[BattleWindows]
    // MissionsWindow needs a running battle".
    battle::PlayfieldView* playfield = root != nullptr ? root->Playfiled().Get() : nullptr;
    if (playfield == nullptr) {
        core::GameLogger::warning(std::string("[BattleWindows] ") + window + " needs a running battle");
    }
    return playfield;
}

} // namespace

ui::AbstractWindow* OpenMythicUnitsWindow(const static_data::Unit* unit) {
    battle::PlayfieldView* playfield = CurrentBattle("MythicUnitsWindow");
    return playfield != nullptr ? windows::MythicUnitsWindow::Of(playfield, unit).Get() : nullptr;
}

ui::AbstractWindow* GameBattleHudWindows::MissionsWindow() {
    battle::PlayfieldView* playfield = CurrentBattle("MissionsWindow");
    return playfield != nullptr ? windows::MissionsWindow::Of(playfield).Get() : nullptr;
}

ui::AbstractWindow* GameBattleHudWindows::PauseWindow() {
    // Leaving from the pause ends the battle at once, without a level end.
    return windows::PauseWindow::Of(CurrentBattle("PauseWindow"), [] {
               // The root is looked up when the callback runs, not captured, so a root destroyed
               // while the window was open is skipped.
               if (Game* root = Game::Instance()) {
                   root->EndGame();
               }
           })
        .Get();
}

ui::AbstractWindow* GameBattleHudWindows::MythicUnitsWindow(player::UserUnit* unit) {
    // A null unit must not be dereferenced for its data; it is passed on as null.
    return OpenMythicUnitsWindow(unit != nullptr ? &unit->Data() : nullptr);
}

} // namespace game
