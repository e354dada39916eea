#pragma once

#include "game/game_windows.h"

#include <string>
#include <vector>

namespace game {

// Stands in for the game's windows until they exist: nothing is shown (the information window reports that none
// opened, so a stop quits at once), the data-protection check passes, and the request service gets no windows, so
// its failures reject at once. Every call is recorded.
class NoGameWindows : public IGameWindows {
public:
    void ShowForcedUpdate() override { m_calls.emplace_back("ForcedUpdate"); }
    std::optional<engine::Promise<void>> ShowInfo(const std::string& title, const std::string& text,
                                                  const std::string& button) override;
    engine::Promise<void> ShowOfflineEarnings(const battle::OfflineGames& games) override;
    void ShowNoFreeSpace() override { m_calls.emplace_back("NoFreeSpace"); }
    engine::Promise<void> GDPRCheck() override;
    network::IErrorWindows* ErrorWindows() override { return nullptr; }

    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    std::vector<std::string> m_calls;
};

} // namespace game
