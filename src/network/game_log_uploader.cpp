/*
 * Routes log uploads to one of two request services. SendLog prefers the own service, falls back
 * to the game's, and with neither only writes a warning, so that log is dropped.
 */
#include "network/game_log_uploader.h"

#include "core/game_logger.h"

namespace network {

void GameLogUploader::SetCrashServer(const std::string& url) {
    if (url.empty()) {
        m_own.reset();
        return;
    }
    // Works on a copy, so m_settings keeps its original server for later calls.
    QueryManagerSettings settings = m_settings;
    settings.server = url;
    m_own = std::make_unique<QueryManager>(m_engine, m_context, std::move(settings));
}

void GameLogUploader::SendLog(QueryManager::LogType type, std::string_view log_text, std::string_view name) {
    if (m_own) {
        m_own->SendLog(type, log_text, name);
    } else if (m_game_queries != nullptr) {
        m_game_queries->SendLog(type, log_text, name);
    } else {
        core::GameLogger::warning("[GameLogUploader] No request service for log upload");
    }
}

} // namespace network
