/*
 * Queues start-up events for the server through the request service; both loading helpers go
 * through SendLog, which drops an event instead of failing its caller.
 */
#include "game/server_logs.h"

#include "game/game.h"
#include "network/operations/log_operation.h"
#include "network/query_manager.h"
#include "player/user_data.h"

#include <memory>

namespace game {

bool ServerLogs::SendLog(const std::string& action, const std::optional<engine::json::Json>& data) {
    const player::UserData* user = Game::User();
    network::QueryManager* queries = Game::QueryManager();
    if (user == nullptr || queries == nullptr || !user->RegisterData().HasValidUid()) {
        return false;
    }
    // Recorded only past the checks above, so a dropped event leaves no trace in Sent.
    m_sent.push_back(action);
    queries->MultiRequest(std::make_shared<network::LogOperation>(action, data));
    return true;
}

void ServerLogs::LoadGameProgress(const std::string& step) {
    engine::json::Json data = engine::json::Json::object();
    data["action"] = step;
    SendLog(LOAD_GAME_PROGRESS, data);
}

void ServerLogs::LoadGame() {
    const player::UserData* user = Game::User();
    // Without a user this picks "gl", and SendLog then drops it.
    SendLog(user != nullptr && user->WasRegisterFromServer() ? "gl_reg" : "gl");
}

} // namespace game
