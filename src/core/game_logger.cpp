#include "core/game_logger.h"

#include "engine/engine.h"

namespace core {

namespace {
void Emit(const std::string& text, engine::LogType type) {
    if (auto* engine = engine::Engine::Current()) {
        engine->Log().Emit(text, "", type);
    }
}
} // namespace

void GameLogger::debug(const std::string& text) {
    Emit(text, engine::LogType::Log);
}
void GameLogger::info(const std::string& text) {
    Emit(text, engine::LogType::Log);
}
void GameLogger::warning(const std::string& text) {
    Emit(text, engine::LogType::Warning);
}
void GameLogger::error(const std::string& text) {
    Emit(text, engine::LogType::Error);
}
void GameLogger::Assert(const std::string& text) {
    Emit(text, engine::LogType::Assert);
}

} // namespace core
