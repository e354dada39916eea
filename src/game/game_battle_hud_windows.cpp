#include "game/game_battle_hud_windows.h"

#include "core/game_logger.h"
#include "game/game.h"
#include "player/user_unit.h"
#include "windows/mythic_units_window.h"

namespace game {

ui::AbstractWindow* OpenMythicUnitsWindow(const static_data::Unit* unit) {
    Game* root = Game::Instance();
    battle::PlayfieldView* playfield = root != nullptr ? root->Playfiled().Get() : nullptr;
    if (playfield == nullptr) {
        core::GameLogger::warning("[BattleWindows] The mythic units window needs a running battle");
        return nullptr;
    }
    return windows::MythicUnitsWindow::Of(playfield, unit).Get();
}

ui::AbstractWindow* GameBattleHudWindows::MythicUnitsWindow(player::UserUnit* unit) {
    return OpenMythicUnitsWindow(unit != nullptr ? &unit->Data() : nullptr);
}

} // namespace game
