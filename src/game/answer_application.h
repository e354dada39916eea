#pragma once

#include "network/server_data_updater.h"

namespace game {

class Game;

// The answers of the game's own requests on their way to the player state. Before loading has completed the player
// state does not compare session keys; a foreign key then only gets the session-key stop's warning and the load
// goes on. Once loaded, the player state's own check stops the game at the first foreign key.
class AnswerApplication : public network::IServerDataUpdater {
public:
    explicit AnswerApplication(Game& game) : m_game(game) {}

    void Update(const network::BaseApiResponse& response) override;

private:
    Game& m_game;
};

} // namespace game
