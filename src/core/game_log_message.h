#pragma once

#include "engine/json.h"
#include "engine/log_sink.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

// The number a log type is stored under in saved and uploaded logs. The order differs from engine::LogType's,
// and the server reads these numbers, so the mapping is spelled out rather than cast.
int LogTypeCode(engine::LogType type);
// "Error", "Assert", "Warning", "Log", "Exception" for the codes above, "Unknown" for any other value.
std::string_view LogTypeCodeName(int code);

// One captured log message.
struct GameLogMessage {
    engine::LogType type = engine::LogType::Log;
    // Seconds of game time since the application started, when the message was captured.
    float time = 0.0f;
    std::string message;
    // None for plain messages and for an empty trace.
    std::optional<std::string> stacktrace;

    // "{type name}\n{time}\n{message}\n{stacktrace}".
    std::string ToString() const;
    // {"Type": code, "Time": seconds, "Message": text, "Stacktrace": text or null}.
    engine::json::Json ToJson() const;
};

} // namespace core
