/*
 * Compares an answer's session key with the held one while the game is loading, then passes the
 * answer on whether or not they differ.
 */
#include "game/answer_application.h"

#include "game/game.h"
#include "network/base_api_response.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"

namespace game {

void AnswerApplication::Update(const network::BaseApiResponse& response) {
    if (!m_game.IsLoaded() && response.Ssk && !response.Fstssk) {
        // With no key held yet there is nothing to differ from.
        const std::optional<int32_t> held = Game::SessionKey();
        if (held && *held != *response.Ssk) {
            m_game.OnSskError();
        }
    }
    m_game.PlayerContext().Updater().Update(response);
}

} // namespace game
