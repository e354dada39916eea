#pragma once

#include "hud/lobby/lobby_windows.h"
#include "player/player_windows.h"
#include "ui_views/views_hooks.h"

#include <optional>

namespace game {

// The lobby's Play: the root's battle service, as a battle outside the tutorials.
class LobbyBattle : public hud::ILobbyBattle {
public:
    engine::Promise<void> StartGame() override;
    // The start of the last battle Play asked for; none before the first.
    const std::optional<engine::Promise<void>>& LastStart() const { return m_last_start; }

private:
    std::optional<engine::Promise<void>> m_last_start;
};

// The windows the player state opens, on the root's services: the shop tab of the lobby, the energy purchase of the
// lobby's opener, the window service's close of every screen, the information, level-up and first-payment offer
// windows.
class GamePlayerWindows : public player::IPlayerWindows {
public:
    explicit GamePlayerWindows(hud::ILobbyWindows& lobby) : m_lobby(lobby) {}

    void ShowInfo(const std::string& title, const std::string& text) override;
    void ShowLevelUp(const std::vector<static_data::ItemCount>& drop, int32_t level_id) override;
    void CloseAllScreens() override;
    void OpenBuyEnergy() override;
    void SelectShopTab() override;
    void OpenOfferFirstPay(player::UserOfferFirstPay& offer) override;

private:
    hud::ILobbyWindows& m_lobby;
};

// A unit card's tap: the unit's information window of the lobby's opener.
class LobbyUnitInfoOpener : public ui_views::IUnitInfoOpener {
public:
    explicit LobbyUnitInfoOpener(hud::ILobbyWindows& lobby) : m_lobby(lobby) {}
    ui::AbstractWindow* Of(player::UserUnit& unit) override { return m_lobby.UnitInfoWindow(unit); }

private:
    hud::ILobbyWindows& m_lobby;
};

} // namespace game
