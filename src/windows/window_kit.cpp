#include "windows/window_kit.h"

#include "core/game_logger.h"

namespace windows {

void LogNoWindowService(const std::string& class_name) {
    core::GameLogger::error("[Windows] " + class_name + " not opened: there is no window service");
}

} // namespace windows
