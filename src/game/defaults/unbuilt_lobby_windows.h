#pragma once

#include "core/game_logger.h"
#include "hud/lobby/lobby_windows.h"

#include <string>

namespace game {

// Stands in for the lobby's windows until they exist: each request is logged and answers no window, so the lobby
// buttons do nothing more.
class UnbuiltLobbyWindows : public hud::ILobbyWindows {
public:
    ui::AbstractWindow* SettingsWindow() override { return Refuse("SettingsWindow"); }
    ui::AbstractWindow* PassWindow() override { return Refuse("PassWindow"); }
    ui::AbstractWindow* QuestsWindow() override { return Refuse("QuestsWindow"); }
    ui::AbstractWindow* RecruitWindow() override { return Refuse("RecruitWindow"); }
    ui::AbstractWindow* BuyEnergyWindow() override { return Refuse("BuyEnergyWindow"); }
    hud::HuntingWindowOpen HuntingWindow(const static_data::Monster&) override {
        return {Refuse("HuntingWindow"), engine::Promise<void>()};
    }
    ui::AbstractWindow* UnitInfoWindow(player::UserUnit&) override { return Refuse("UnitInfoWindow"); }
    ui::AbstractWindow* MythicUnitsWindow(const static_data::Unit&) override { return Refuse("MythicUnitsWindow"); }

private:
    static ui::AbstractWindow* Refuse(const char* name) {
        core::GameLogger::warning(std::string("[LobbyWindows] ") + name + " is not built yet: nothing opens");
        return nullptr;
    }
};

} // namespace game
