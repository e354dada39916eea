/*
 * Sends an operation through the query manager and updates the player state in the first
 * continuation, so later ones already see the new state.
 */
#include "player/server_action.h"

#include "network/base_api_response.h"
#include "network/operation.h"
#include "network/query_manager.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"

namespace player {

engine::Promise<Answer> RequestAndApply(PlayerContext& context, std::shared_ptr<network::IOperation> operation) {
    network::QueryManager* queries = context.Queries();
    if (queries == nullptr) {
        return engine::Promise<Answer>::Rejected(engine::Error("Player", "no request service"));
    }
    return queries->RequestPromiseBase(std::move(operation), true)
        .Then([&context](const std::shared_ptr<const network::BaseResponse>& response) {
            // The cast is unchecked, so the operation must be one that produces a BaseApiResponse.
            // The context is captured by reference and must outlive the request.
            auto answer = std::static_pointer_cast<const network::BaseApiResponse>(response);
            context.Updater().Update(*answer);
            return answer;
        });
}

} // namespace player
