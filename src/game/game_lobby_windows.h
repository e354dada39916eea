#pragma once

#include "hud/lobby/lobby_windows.h"

namespace game {

// The lobby's windows: the settings, the recruit scene, the hunting offer, the energy purchase, the unit information,
// the mythic units, the season pass and the quests.
class GameLobbyWindows : public hud::ILobbyWindows {
public:
    ui::AbstractWindow* SettingsWindow() override;
    ui::AbstractWindow* RecruitWindow() override;
    hud::HuntingWindowOpen HuntingWindow(const static_data::Monster& monster) override;
    ui::AbstractWindow* BuyEnergyWindow() override;
    ui::AbstractWindow* UnitInfoWindow(player::UserUnit& unit) override;
    ui::AbstractWindow* MythicUnitsWindow(const static_data::Unit& unit) override;
    ui::AbstractWindow* PassWindow() override;
    ui::AbstractWindow* QuestsWindow() override;
};

} // namespace game
