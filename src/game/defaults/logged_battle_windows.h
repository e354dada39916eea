#pragma once

#include "hud/battle/battle_hud_services.h"

#include <string>
#include <vector>

namespace game {

// Stands in for the missions, pause and mythic-units windows of the battle HUD until they exist: each request is
// logged and recorded, and no window opens.
class LoggedBattleWindows : public hud::IBattleWindowOpeners {
public:
    static constexpr const char* TAG = "[BattleWindows] ";

    ui::AbstractWindow* MissionsWindow() override { return Log("MissionsWindow"); }
    ui::AbstractWindow* PauseWindow() override { return Log("PauseWindow"); }
    ui::AbstractWindow* MythicUnitsWindow(player::UserUnit* unit) override {
        return Log(unit == nullptr ? "MythicUnitsWindow" : "MythicUnitsWindow with a unit");
    }
    const std::vector<std::string>& Requests() const { return m_requests; }

private:
    ui::AbstractWindow* Log(const std::string& window);

    std::vector<std::string> m_requests;
};

} // namespace game
