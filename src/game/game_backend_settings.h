#pragma once

#include "network/backend_settings_target.h"

namespace game {

class Game;

// Where the backend answer's settings go: the logger, the frame rate, the consent flag, the advertising partners and
// the push connections.
class GameBackendSettings : public network::IBackendSettingsTarget {
public:
    explicit GameBackendSettings(Game& game) : m_game(game) {}

    void InitLogger(int max_crash_for_session, const std::optional<std::string>& crash_url) override;
    void SetCrashLogDelay(int seconds) override;
    void SetTargetFrameRate(int frames_per_second) override;
    void SetShowConsent(bool show) override;
    void SetTestSuite(bool enabled) override;
    void SetPingInterval(int seconds) override;
    void StartPushChannels(const network::WebSocketSettings& settings) override;

private:
    Game& m_game;
};

} // namespace game
