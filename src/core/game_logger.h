#pragma once

#include <string>

namespace core {

// One static way to log for every subsystem. Each call writes to the engine's log, from which the
// logger captures it.
class GameLogger {
public:
    static void debug(const std::string& text);
    static void info(const std::string& text);
    static void warning(const std::string& text);
    static void error(const std::string& text);
    // "assert" is a standard macro, so the assert level has this name.
    static void Assert(const std::string& text);
};

} // namespace core
