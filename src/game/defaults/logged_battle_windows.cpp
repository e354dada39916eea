/*
 * Records and logs each window request, then answers null because no window opens.
 */
#include "game/defaults/logged_battle_windows.h"

#include "core/game_logger.h"

namespace game {

ui::AbstractWindow* LoggedBattleWindows::Log(const std::string& window) {
    m_requests.push_back(window);
    core::GameLogger::info(std::string(TAG) + window + " is not in this build: nothing opens");
    return nullptr;
}

} // namespace game
