#pragma once

#include <functional>

namespace battle {
class PlayfieldHolder;
}

namespace player {
class PlayerContext;
class UserData;
} // namespace player

namespace static_data {
class StaticData;
}

namespace ui {
class WindowsController;
}

namespace hud {

class ILobbyBattle;
class ILobbyWindows;
class MainScreen;

// What the lobby's views reach above themselves. The root object installs them while it lives; each may be absent
// (then the views show no player, open nothing and start nothing, with a log line where a person pressed something).
// The player comes from the views' own hooks (ui_views::Hooks().player).
struct LobbyHooks {
    const battle::PlayfieldHolder* playfield = nullptr;
    ILobbyWindows* windows = nullptr;
    ILobbyBattle* battle = nullptr;
    // The window service (made after the HUD), looked up when it is needed.
    std::function<ui::WindowsController*()> window_service;
};

LobbyHooks& Lobby();

// The current player, or null.
player::UserData* LobbyUser();
// The game data the player's views read, or null.
const static_data::StaticData* LobbyStatic();
// The lobby main screen of the built HUD, or null (set and cleared by the main screen itself).
MainScreen* CurrentMainScreen();

} // namespace hud
