/*
 * Creates request services from one stored engine, context and settings. Init makes the main one
 * and does nothing on later calls.
 */
#include "network/game_network.h"

#include "network/request_context.h"

namespace network {

GameNetwork::GameNetwork(engine::Engine& engine, IRequestContext& context, QueryManagerSettings settings)
    : m_engine(engine), m_context(context), m_settings(std::move(settings)) {}

void GameNetwork::Init() {
    if (!m_query_manager) {
        // The settings are copied, not moved, because CreateLogQueryManager still needs them
        // afterwards.
        m_query_manager = std::make_unique<QueryManager>(m_engine, m_context, m_settings);
    }
}

// Works before Init too; each call builds a new service that the caller owns.
std::unique_ptr<QueryManager> GameNetwork::CreateLogQueryManager(const std::string& server) const {
    QueryManagerSettings settings = m_settings;
    settings.server = server;
    return std::make_unique<QueryManager>(m_engine, m_context, std::move(settings));
}

bool GameNetwork::NetworkReachable() const {
    return m_context.NetworkReachable();
}

} // namespace network
