/*
 * Carries out the server's log requests: a "gamelogs" message writes the current player's flying
 * rewards to the log and then has the logger send it.
 */
#include "player/user_messages.h"

#include "core/game_logger.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_items.h"

namespace player {

void UserMessages::Update(const std::optional<std::vector<Message>>& messages) {
    if (!messages) {
        return;
    }
    for (const auto& message : *messages) {
        auto action = message.find("action");
        if (action == message.end() || action->second != "gamelogs") {
            continue;
        }
        UserData* user = m_context.CurrentUser();
        if (user != nullptr && user->Items() != nullptr) {
            // Comes before SendLogs, so that these lines are written by the time the upload is
            // asked for.
            user->Items()->LogAllForDebug();
        }
        if (core::GameLogger* logger = m_context.Logger()) {
            logger->SendLogs(false, core::LogUploadKind::Common, true);
        } else {
            core::GameLogger::warning("[UserMessages] the server asked for the log, but there is no logger");
        }
    }
}

} // namespace player
