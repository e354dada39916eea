#pragma once

#include "engine/json.h"
#include "engine/object.h"
#include "ui/abstract_window.h"
#include "ui/windows_controller.h"
#include "ui/windows_holder.h"
#include "windows/windows_root.h"

#include <concepts>
#include <functional>
#include <optional>
#include <string>

namespace windows {

// Logs that a window could not be asked for because no window service is installed.
void LogNoWindowService(const std::string& class_name);

// Asks every open window to close (CloseAllScreensPromise with the tag) and runs action once all have; at once
// while a creation lock is held, since then nothing closes. Without a window service it logs for class_name and
// runs nothing.
void AfterClosingAll(const std::string& tag, const std::string& class_name, std::function<void()> action);

// Opens a window of class T through the window service's ScreenChange and fills it with init. The handle reads null
// when the service refused it (a creation lock, or close_all_other while the current window may not close) and
// again once the window is gone, so continuations that outlive the window hold the handle, not the window.
template <class T>
requires std::derived_from<T, ui::AbstractWindow> engine::Handle<T>
Of(bool close_all_other, bool minimize, std::function<void(T&)> init = {},
   const std::optional<engine::json::Json>& log_params = std::nullopt) {
    ui::WindowsController* service = WindowService();
    if (service == nullptr) {
        LogNoWindowService(ui::WindowsHolder::ClassNameOf<T>());
        return {};
    }
    return engine::Handle<T>(service->template ScreenChange<T>(close_all_other, std::move(init), minimize, log_params));
}

} // namespace windows
