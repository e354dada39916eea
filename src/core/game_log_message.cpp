/*
 * Turns a log record into readable text or JSON, both going through the same numeric type codes,
 * so the code and name switches must be kept in step.
 */
#include "core/game_log_message.h"

#include <fmt/format.h>

namespace core {

int LogTypeCode(engine::LogType type) {
    switch (type) {
    case engine::LogType::Error:
        return 0;
    case engine::LogType::Assert:
        return 1;
    case engine::LogType::Warning:
        return 2;
    case engine::LogType::Log:
        return 3;
    case engine::LogType::Exception:
        return 4;
    }
    // A value outside the enumerators is reported as a plain Log.
    return 3;
}

std::string_view LogTypeCodeName(int code) {
    switch (code) {
    case 0:
        return "Error";
    case 1:
        return "Assert";
    case 2:
        return "Warning";
    case 3:
        return "Log";
    case 4:
        return "Exception";
    default:
        return "Unknown";
    }
}

std::string GameLogMessage::ToString() const {
    // Without a stack trace the text still ends with the newline that follows the message.
    return fmt::format("{}\n{}\n{}\n{}", LogTypeCodeName(LogTypeCode(type)), time, message, stacktrace.value_or(""));
}

engine::json::Json GameLogMessage::ToJson() const {
    engine::json::Json record = engine::json::Json::object();
    record["Type"] = LogTypeCode(type);
    record["Time"] = time;
    record["Message"] = message;
    if (stacktrace) {
        record["Stacktrace"] = *stacktrace;
    } else {
        // The key is written even without a trace, so readers can tell null from an empty trace.
        record["Stacktrace"] = nullptr;
    }
    return record;
}

} // namespace core
