#pragma once

#include "foundation/app_paths.h"

#include <string>
#include <string_view>

namespace foundation {

// Where the game keeps documents and caches on each platform. The file forms join the folder and the file name and
// turn every backslash into a slash; the folder forms are the file forms with an empty name. A file name must be a
// safe relative path (no "..", no absolute path): any other gives an empty path and an error line.
class PathUtil {
public:
    PathUtil() = delete;

    // Editor: the project folder + "_doc_"; Windows player: the data path; elsewhere the persistent data folder.
    static std::string GetDocumentFilePath(const AppPaths& paths, std::string_view file_name);
    static std::string GetDocumentFolderPath(const AppPaths& paths);
    // Editor: the project folder + "_temporaryCachePath_"; Windows player: the data path; elsewhere the cache folder.
    static std::string GetTemporaryCacheFilePath(const AppPaths& paths, std::string_view filename);
    static std::string GetTemporaryCacheFolderPath(const AppPaths& paths);
    // The streaming assets folder as it is.
    static std::string GetStreamingAssetsPath(const AppPaths& paths);
    static std::string GetStreamingAssetsFilePath(const AppPaths& paths, std::string_view file_name);
    // Windows player: the data path + "/../"; elsewhere the cache folder. The folder form keeps its backslashes.
    static std::string GetApplicationPath(const AppPaths& paths);
    static std::string GetApplicationFilePath(const AppPaths& paths, std::string_view file_name);

    // The same for the current engine's folders.
    static std::string GetDocumentFilePath(std::string_view file_name);
    static std::string GetDocumentFolderPath();
    static std::string GetTemporaryCacheFilePath(std::string_view filename);
    static std::string GetTemporaryCacheFolderPath();
    static std::string GetStreamingAssetsPath();
    static std::string GetStreamingAssetsFilePath(std::string_view file_name);
    static std::string GetApplicationPath();
    static std::string GetApplicationFilePath(std::string_view file_name);
};

} // namespace foundation
