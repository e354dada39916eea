/*
 * Forwards each backend setting to the service that applies it, reaching the logger, consent flag
 * and push channels through Game's static accessors and the engine, quality record and advertising
 * through m_game. Nothing is stored for later: a setting for the logger instance, advertising or
 * push is dropped silently when that service is null.
 */
#include "game/game_backend_settings.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "mobile/advertising/advertising_controller.h"
#include "game/game.h"
#include "player/push_channels.h"

namespace game {

void GameBackendSettings::InitLogger(int max_crash_for_session, const std::optional<std::string>& crash_url) {
    if (core::GameLogger* logger = Game::GameLogger()) {
        // A missing crash URL reaches Init as an empty string, indistinguishable from one sent
        // empty.
        logger->Init(max_crash_for_session, crash_url.value_or(std::string()));
    }
}

void GameBackendSettings::SetCrashLogDelay(int seconds) {
    core::GameLogger::SetCrashlogDelay(seconds);
}

void GameBackendSettings::SetTargetFrameRate(int frames_per_second) {
    m_game.GetEngine().SetTargetFrameRate(frames_per_second);
    // Game::Quality() reports this copy, so it has to change together with the engine's rate.
    m_game.m_quality.target_frame_rate = frames_per_second;
}

void GameBackendSettings::SetShowConsent(bool show) {
    Game::SetShowConsent(show);
}

void GameBackendSettings::SetTestSuite(bool enabled) {
    if (mobile::IAdvertisingController* advertising = m_game.m_services.advertising.get()) {
        advertising->SetTestSuite(enabled);
    }
}

void GameBackendSettings::SetPingInterval(int seconds) {
    if (player::IPushChannels* push = Game::PushChannels()) {
        push->SetPingInterval(seconds);
    }
}

void GameBackendSettings::StartPushChannels(const network::WebSocketSettings& settings) {
    if (player::IPushChannels* push = Game::PushChannels()) {
        push->Init(settings);
    }
}

} // namespace game
