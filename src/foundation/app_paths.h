#pragma once

#include "engine/device_info.h"

#include <string>

namespace engine {
class Engine;
}

namespace foundation {

// The application's folders and platform, as PathUtil chooses between them.
struct AppPaths {
    // The application's own data folder; in the editor the project's asset folder, whose name is 6 characters.
    std::string data_path;
    std::string persistent_data_path;
    std::string temporary_cache_path;
    std::string streaming_assets_path;
    engine::Platform platform = engine::Platform::Android;
    bool is_editor = false;

    // The engine's folders (its file root must be set). The headless build has no install folder of its own, so the
    // data path is the file root.
    static AppPaths FromEngine(engine::Engine& engine);
};

} // namespace foundation
