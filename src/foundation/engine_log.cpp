/*
 * Sends the three severities through one helper that looks up the current engine on each call, so
 * no engine pointer is held between messages.
 */
#include "foundation/engine_log.h"

#include "engine/engine.h"

namespace foundation::EngineLog {

namespace {

void Emit(std::string_view message, engine::LogType type) {
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->Log().Emit(message, "", type);
    }
}

} // namespace

void Debug(std::string_view message) {
    Emit(message, engine::LogType::Log);
}

void Warning(std::string_view message) {
    Emit(message, engine::LogType::Warning);
}

void Error(std::string_view message) {
    Emit(message, engine::LogType::Error);
}

} // namespace foundation::EngineLog
