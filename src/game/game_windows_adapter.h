#pragma once

#include "game/game_windows.h"
#include "network/error_windows.h"

#include <functional>
#include <memory>

namespace game {

// The game's windows as the root object and the request service open them: the forced update, the information
// window with one green button, the no-free-space notice, and the request service's error and no-connection
// windows, the data-protection consent step, and the offline earnings (resolved once their window has closed, at
// once when the window service refused it).
class GameWindowsAdapter : public IGameWindows, public network::IErrorWindows {
public:
    void ShowForcedUpdate() override;
    std::optional<engine::Promise<void>> ShowInfo(const std::string& title, const std::string& text,
                                                  const std::string& button) override;
    engine::Promise<void> ShowOfflineEarnings(const battle::OfflineGames& games) override;
    void ShowNoFreeSpace() override;
    engine::Promise<void> GDPRCheck() override;
    network::IErrorWindows* ErrorWindows() override { return this; }

    void HolderSetTopOrder() override;
    void HolderSetBaseOrder() override;
    void ShowNoConnection(std::function<void()> on_close, const engine::json::Json& log_params) override;
    void ShowError(const std::string& key, const std::string& message, std::function<void()> on_close,
                   const engine::json::Json& log_params) override;
    void RemoveAllNewWindowsCreationAvailableLocks(const std::string& key) override;

private:
    // The request service's window answers the latest failure: one that came while a window was open shows no
    // window of its own, so the open one's button calls it back instead.
    std::function<void()> AnswerLatest(std::function<void()> on_close);

    std::function<void()> m_latest_close;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace game
