#pragma once

#include "core/game_logger.h"
#include "game/game.h"
#include "static_data/game_localization.h"

#include <optional>

namespace bench {

// The statics the root keeps for the whole process, back to a fresh process's values, between two games of one
// benchmark.
inline void ResetProcessState() {
    game::Game::SetSessionKey(std::nullopt);
    game::Game::SetShowConsent(true);
    game::Game::SetAlive(false);
    game::Game::ResetQuitRequest();
    static_data::GameLocalization::ResetStatics();
    static_data::GameLocalization::DEBUG_LOCALE_KEY().reset();
    core::GameLogger::SetCrashlogDelay(core::GameLogger::CRASHLOG_DELAY_DEFAULT);
}

} // namespace bench
