/*
 * Builds paths by choosing a base folder from AppPaths and, in the file forms, joining a name to
 * it in Combine. The overloads that take AppPaths hold the rules; those without it fetch the
 * current engine's paths through CurrentPaths and forward. For documents and caches the editor is
 * tested before the platform, so it keeps its own folders on Windows too.
 */
#include "foundation/path_util.h"

#include "engine/engine.h"
#include "engine/files.h"
#include "foundation/engine_log.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace foundation {

namespace {

// The data path without its last 6 characters: the asset folder's name.
std::string ProjectFolder(const AppPaths& paths) {
    // The slash before the folder name stays, so callers append "_doc_" directly: "/game/Assets"
    // gives "/game/". A path of six characters or fewer gives an empty folder.
    const std::string& data = paths.data_path;
    return data.size() > 6 ? data.substr(0, data.size() - 6) : std::string();
}

// The folder and the name joined by one "/", every backslash turned into a slash; empty for an unsafe name.
std::string Combine(std::string folder, std::string_view file_name) {
    // An empty name skips the check and the join, which is how the folder forms get the bare
    // folder.
    if (!file_name.empty()) {
        if (!engine::FileSystem::IsSafeRelativePath(file_name)) {
            EngineLog::Error(fmt::format("[PathUtil] refused the file name \"{}\"", file_name));
            return {};
        }
        // Both slash kinds count as an end because backslashes are replaced only after the join.
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
            folder += '/';
        }
        folder += file_name;
    }
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

// Asks for the engine anew on each call; the overloads without AppPaths throw std::logic_error
// when there is no current one.
AppPaths CurrentPaths() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        throw std::logic_error("PathUtil needs a current engine");
    }
    return AppPaths::FromEngine(*engine);
}

} // namespace

std::string PathUtil::GetDocumentFilePath(const AppPaths& paths, std::string_view file_name) {
    if (paths.is_editor) {
        return Combine(ProjectFolder(paths) + "_doc_", file_name);
    }
    if (paths.platform == engine::Platform::WindowsPlayer) {
        return Combine(paths.data_path, file_name);
    }
    return Combine(paths.persistent_data_path, file_name);
}

std::string PathUtil::GetDocumentFolderPath(const AppPaths& paths) {
    return GetDocumentFilePath(paths, "");
}

std::string PathUtil::GetTemporaryCacheFilePath(const AppPaths& paths, std::string_view filename) {
    if (paths.is_editor) {
        return Combine(ProjectFolder(paths) + "_temporaryCachePath_", filename);
    }
    if (paths.platform == engine::Platform::WindowsPlayer) {
        // The Windows player uses the same folder as for documents, so one name given to both
        // methods means one file.
        return Combine(paths.data_path, filename);
    }
    return Combine(paths.temporary_cache_path, filename);
}

std::string PathUtil::GetTemporaryCacheFolderPath(const AppPaths& paths) {
    return GetTemporaryCacheFilePath(paths, "");
}

std::string PathUtil::GetStreamingAssetsPath(const AppPaths& paths) {
    // Returned without Combine, so backslashes stay, unlike in the file form.
    return paths.streaming_assets_path;
}

std::string PathUtil::GetStreamingAssetsFilePath(const AppPaths& paths, std::string_view file_name) {
    return Combine(paths.streaming_assets_path, file_name);
}

std::string PathUtil::GetApplicationPath(const AppPaths& paths) {
    if (paths.platform == engine::Platform::WindowsPlayer && !paths.is_editor) {
        // Ends in a slash, so Combine adds none: "D:/game/data" gives "D:/game/data/../". Combine
        // checks the file name alone, so this ".." is not refused.
        return paths.data_path + "/../";
    }
    return paths.temporary_cache_path;
}

std::string PathUtil::GetApplicationFilePath(const AppPaths& paths, std::string_view file_name) {
    return Combine(GetApplicationPath(paths), file_name);
}

std::string PathUtil::GetDocumentFilePath(std::string_view file_name) {
    return GetDocumentFilePath(CurrentPaths(), file_name);
}

std::string PathUtil::GetDocumentFolderPath() {
    return GetDocumentFolderPath(CurrentPaths());
}

std::string PathUtil::GetTemporaryCacheFilePath(std::string_view filename) {
    return GetTemporaryCacheFilePath(CurrentPaths(), filename);
}

std::string PathUtil::GetTemporaryCacheFolderPath() {
    return GetTemporaryCacheFolderPath(CurrentPaths());
}

std::string PathUtil::GetStreamingAssetsPath() {
    return GetStreamingAssetsPath(CurrentPaths());
}

std::string PathUtil::GetStreamingAssetsFilePath(std::string_view file_name) {
    return GetStreamingAssetsFilePath(CurrentPaths(), file_name);
}

std::string PathUtil::GetApplicationPath() {
    return GetApplicationPath(CurrentPaths());
}

std::string PathUtil::GetApplicationFilePath(std::string_view file_name) {
    return GetApplicationFilePath(CurrentPaths(), file_name);
}

} // namespace foundation
