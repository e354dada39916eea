#pragma once

#include "network/query_manager.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace network {

class IRequestContext;

// The network service of the game: owns the request service, created once per process.
class GameNetwork {
public:
    GameNetwork(engine::Engine& engine, IRequestContext& context, QueryManagerSettings settings);

    // Creates the request service when there is none.
    void Init();
    // The request service; null before Init.
    QueryManager* GetQueryManager() { return m_query_manager.get(); }
    bool NetworkReachable() const;
    // A separate request service for the logger's uploads to the crash-log address (the logger's
    // create_uploader hook); it shares the settings but nothing else.
    std::unique_ptr<QueryManager> CreateLogQueryManager(const std::string& server) const;
    void Dispose() {}

private:
    engine::Engine& m_engine;
    IRequestContext& m_context;
    QueryManagerSettings m_settings;
    std::unique_ptr<QueryManager> m_query_manager;
};

} // namespace network
