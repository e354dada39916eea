#pragma once

#include "battle/game_stats_offline_earnings.h"
#include "engine/promise.h"

#include <optional>
#include <string>

namespace network {
class IErrorWindows;
}

namespace game {

// The game's own windows that the root object opens.
class IGameWindows {
public:
    virtual ~IGameWindows() = default;

    // The forced-update window, on top of the others.
    virtual void ShowForcedUpdate() = 0;
    // The information window with one green button; its close promise, or none when no window was opened.
    virtual std::optional<engine::Promise<void>> ShowInfo(const std::string& title, const std::string& text,
                                                          const std::string& button) = 0;
    // The offline-earnings window over the battles played while the player was away (they live until it closes);
    // its close promise.
    virtual engine::Promise<void> ShowOfflineEarnings(const battle::OfflineGames& games) = 0;
    // The window that tells the player the device has no room left for the game's files.
    virtual void ShowNoFreeSpace() = 0;
    // The data-protection consent check: resolves at once, or once the consent window closed with an accept.
    virtual engine::Promise<void> GDPRCheck() = 0;
    // The windows of the request service; null when the game has none, and failed requests then reject at once.
    virtual network::IErrorWindows* ErrorWindows() = 0;
};

} // namespace game
