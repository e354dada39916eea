/*
 * Holds the parts of the window helpers that do not depend on a window class: the shared log line
 * and the wait for closed screens.
 */
#include "windows/window_kit.h"

#include "core/game_logger.h"

namespace windows {

void LogNoWindowService(const std::string& class_name) {
    core::GameLogger::error("[Windows] " + class_name + " not opened: there is no window service");
}

void AfterClosingAll(const std::string& tag, const std::string& class_name, std::function<void()> action) {
    ui::WindowsController* service = WindowService();
    if (service == nullptr) {
        LogNoWindowService(class_name);
        return;
    }
    // The action is moved into the callback because it may run after this function has returned.
    service->CloseAllScreensPromise(tag, false).Done([action = std::move(action)] {
        if (action) {
            action();
        }
    });
}

} // namespace windows
