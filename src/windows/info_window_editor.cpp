/*
 * Opens and registers the message box whose template leaves the closer empty, so it relies on the
 * buttons added after opening.
 */
#include "windows/info_window_editor.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

namespace windows {

engine::Handle<InfoWindowEditor> InfoWindowEditor::Of(const std::string& title, const std::string& main,
                                                      bool close_all_other, bool minimize,
                                                      const std::optional<engine::json::Json>& add_log_params) {
    // Title and text are captured by value, so the initialiser has its own copies whenever it
    // runs.
    return windows::Of<InfoWindowEditor>(
        close_all_other, minimize, [title, main](InfoWindowEditor& window) { window.InitEmpty(title, main); },
        add_log_params);
}

void InfoWindowEditor::RegisterTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<InfoWindowEditor>(engine, [](engine::GameObject& root) {
        const Template shape = BuildTemplate(root);
        root.AddComponent<InfoWindowEditor>().SetParts(shape.parts);
    });
}

} // namespace windows
