/*
 * Fills an AppPaths from the engine's file root and device info; generic_string gives the folders
 * forward slashes on each platform.
 */
#include "foundation/app_paths.h"

#include "engine/engine.h"

#include <stdexcept>

namespace foundation {

AppPaths AppPaths::FromEngine(engine::Engine& engine) {
    engine::FileSystem* files = engine.Files();
    if (files == nullptr) {
        throw std::logic_error("the application's folders need the engine's file root");
    }
    AppPaths paths;
    paths.persistent_data_path = files->PersistentPath().generic_string();
    paths.temporary_cache_path = files->CachePath().generic_string();
    paths.streaming_assets_path = files->StreamingPath().generic_string();
    // One level above the persistent folder: /root/files gives /root.
    paths.data_path = files->PersistentPath().parent_path().generic_string();
    paths.platform = engine.Device().platform;
    paths.is_editor = engine.Device().is_editor;
    return paths;
}

} // namespace foundation
