#pragma once

#include "engine/promise.h"

namespace player {
class UserUnit;
}

namespace static_data {
class Monster;
class Unit;
} // namespace static_data

namespace ui {
class AbstractWindow;
}

namespace hud {

// The hunt window as its opener hands it back: the window, and the promise that resolves when the player starts the
// hunt in it (never, when the window closes without a start).
struct HuntingWindowOpen {
    ui::AbstractWindow* window = nullptr;
    engine::Promise<void> OnStartHunt;
};

// Opens the windows the lobby and the HUD's player panels open, each through the window service (not closing the
// others, minimising the top one). Every call answers the window, or none when the service refused it (a creation
// lock, a window that cannot open); the callers then do nothing more.
class ILobbyWindows {
public:
    virtual ~ILobbyWindows() = default;

    virtual ui::AbstractWindow* SettingsWindow() = 0;
    virtual ui::AbstractWindow* PassWindow() = 0;
    virtual ui::AbstractWindow* QuestsWindow() = 0;
    virtual ui::AbstractWindow* RecruitWindow() = 0;
    virtual ui::AbstractWindow* BuyEnergyWindow() = 0;
    virtual HuntingWindowOpen HuntingWindow(const static_data::Monster& monster) = 0;
    virtual ui::AbstractWindow* UnitInfoWindow(player::UserUnit& unit) = 0;
    virtual ui::AbstractWindow* MythicUnitsWindow(const static_data::Unit& unit) = 0;
};

// Starts a battle from the lobby's Play button, once the energy check passed.
class ILobbyBattle {
public:
    virtual ~ILobbyBattle() = default;
    virtual engine::Promise<void> StartGame() = 0;
};

} // namespace hud
