#pragma once

#include "network/query_manager.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace network {

class IRequestContext;

// The logger's upload channel: a request service of its own for the crash-log address, and the game's request
// service until that address is known. The logger's upload interface binds to SendLog.
class GameLogUploader {
public:
    GameLogUploader(engine::Engine& engine, IRequestContext& context, QueryManagerSettings settings,
                    QueryManager* game_queries)
        : m_engine(engine), m_context(context), m_settings(std::move(settings)), m_game_queries(game_queries) {}

    // Creates the own request service for the crash-log address; an empty address drops it again.
    void SetCrashServer(const std::string& url);
    void SetGameQueryManager(QueryManager* game_queries) { m_game_queries = game_queries; }
    bool HasOwnChannel() const { return m_own != nullptr; }

    void SendLog(QueryManager::LogType type, std::string_view log_text, std::string_view name = {});

private:
    engine::Engine& m_engine;
    IRequestContext& m_context;
    QueryManagerSettings m_settings;
    QueryManager* m_game_queries;
    std::unique_ptr<QueryManager> m_own;
};

} // namespace network
