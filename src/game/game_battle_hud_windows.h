#pragma once

#include "hud/battle/battle_hud_services.h"

namespace static_data {
class Unit;
}

namespace game {

// The mythic units window on the root's current battle, showing `unit` first (none: the first card); the lobby's
// player panel and the battle HUD's mythic button both open it here. Null without a battle or when refused.
ui::AbstractWindow* OpenMythicUnitsWindow(const static_data::Unit* unit);

// The battle HUD's windows: the missions, the pause and the mythic units.
class GameBattleHudWindows : public hud::IBattleWindowOpeners {
public:
    ui::AbstractWindow* MissionsWindow() override;
    ui::AbstractWindow* PauseWindow() override;
    ui::AbstractWindow* MythicUnitsWindow(player::UserUnit* unit) override;
};

} // namespace game
