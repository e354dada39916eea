#pragma once

#include "engine/json.h"
#include "engine/object.h"
#include "windows/info_window.h"

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace windows {

// The message box without close controls: only its buttons close it.
class InfoWindowEditor : public MessageWindow {
public:
    // Null when the window service refused it.
    static engine::Handle<InfoWindowEditor> Of(const std::string& title, const std::string& main, bool close_all_other,
                                               bool minimize,
                                               const std::optional<engine::json::Json>& add_log_params = std::nullopt);

    static void RegisterTemplate(engine::Engine& engine);

    void InitEmpty(const std::string& title, const std::string& main) { SetTexts(title, main); }
};

} // namespace windows
