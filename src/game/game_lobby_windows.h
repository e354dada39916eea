#pragma once

#include "game/defaults/unbuilt_lobby_windows.h"

namespace game {

// The lobby's windows that exist: the hunting offer and the energy purchase; the others still log that they are
// not built.
class GameLobbyWindows : public UnbuiltLobbyWindows {
public:
    hud::HuntingWindowOpen HuntingWindow(const static_data::Monster& monster) override;
    ui::AbstractWindow* BuyEnergyWindow() override;
};

} // namespace game
