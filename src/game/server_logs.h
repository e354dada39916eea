#pragma once

#include "engine/json.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// The server-side event log as the start-up uses it: each event is a fire-and-forget "fllogs" action in the request
// service's next batch, sent only while the current player holds a valid uid and never failing its caller.
class ServerLogs {
public:
    static constexpr const char* LOAD_GAME_PROGRESS = "ldpr";

    // False when it was dropped (no player with a valid uid, no request service).
    bool SendLog(const std::string& action, const std::optional<engine::json::Json>& data = std::nullopt);
    // "ldpr" with "action" = the loading step.
    void LoadGameProgress(const std::string& step);
    // "gl_reg" for a player the server registered in this run, "gl" otherwise.
    void LoadGame();

    // Every event handed to the request service, in order.
    const std::vector<std::string>& Sent() const { return m_sent; }

private:
    std::vector<std::string> m_sent;
};

} // namespace game
