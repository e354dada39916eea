#pragma once

#include <string_view>

// Log lines of the shared helpers, written to the current engine's log (dropped while no engine is current). The
// layers above log through the game's logger instead.
namespace foundation::EngineLog {

void Debug(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

} // namespace foundation::EngineLog
