/*
 * Wraps each of a battle's two server actions in a new operation and hands it to the query
 * manager, whose promise the caller then waits on for the answer.
 */
#include "battle/battle_server.h"

#include "network/operations/level_end_operation.h"
#include "network/query_manager.h"

#include <utility>

namespace battle {

engine::Promise<std::shared_ptr<const network::LevelStartResponse>> QueryBattleServer::LevelStart() {
    return m_queries.RequestPromise(std::make_shared<network::LevelStartOperation>(), true);
}

engine::Promise<std::shared_ptr<const network::BaseApiResponse>> QueryBattleServer::LevelEnd(engine::json::Json stats) {
    return m_queries.RequestPromise(std::make_shared<network::LevelEndOperation>(std::move(stats)), true);
}

} // namespace battle
