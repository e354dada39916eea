#pragma once

#include "engine/json.h"
#include "engine/promise.h"
#include "network/base_api_response.h"
#include "network/operations/level_start_operation.h"

#include <memory>

namespace network {
class QueryManager;
}

namespace battle {

// The two server actions of a battle. Both take the input lock while they are on their way; a failure is the
// request service's to show (its error window), and rejects the promise only when the service gives up.
class IBattleServer {
public:
    virtual ~IBattleServer() = default;
    // "level_start"; its answer carries the partner chosen by the server.
    virtual engine::Promise<std::shared_ptr<const network::LevelStartResponse>> LevelStart() = 0;
    // "level_end" with the battle statistics as "stats"; its answer carries the drop.
    virtual engine::Promise<std::shared_ptr<const network::BaseApiResponse>> LevelEnd(engine::json::Json stats) = 0;
};

// The battle's server actions through the request service.
class QueryBattleServer : public IBattleServer {
public:
    explicit QueryBattleServer(network::QueryManager& queries) : m_queries(queries) {}
    engine::Promise<std::shared_ptr<const network::LevelStartResponse>> LevelStart() override;
    engine::Promise<std::shared_ptr<const network::BaseApiResponse>> LevelEnd(engine::json::Json stats) override;

private:
    network::QueryManager& m_queries;
};

} // namespace battle
