#pragma once

#include "engine/files.h"
#include "engine/resources.h"
#include "static_data/file_versions_by_group.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {

// The data group stores and the one place where this layer writes text to disk. Paths are relative to the
// persistent folder of `files`; built-in copies come from `resources` ("Static/grp_N/<name>").
class FileResourcesLoader {
public:
    static constexpr std::string_view CRC_FILE = "files_crc";
    static constexpr std::string_view MODEL_DATA_FILE = "model_data";

    FileResourcesLoader(engine::FileSystem& files, engine::Resources& resources);
    FileResourcesLoader(const FileResourcesLoader&) = delete;
    FileResourcesLoader& operator=(const FileResourcesLoader&) = delete;

    // The store of the group, made (with its two version tables read) on first request.
    FileVersionsByGroup& GetGroup(std::int64_t group);
    FileVersionsByGroup& NoGroup() { return GetGroup(0); }
    // The ids of "reg_groups" of group 0, read afresh each time.
    std::vector<std::int32_t> AvailableGroups();
    bool HasResources(std::int64_t group);

    // UTF-8 with a byte-order mark and one line end, replacing the file atomically. False, after an error log,
    // when the disk lacks the space or the write fails.
    bool WriteTextToFile(std::string_view relative_path, std::string_view text);
    std::vector<std::int32_t> GetSavedGroupsNums();
    std::int64_t GetLogsFolderSize();
    void ClearAllGroups();

    engine::FileSystem& Files() { return m_files; }
    const engine::FileSystem& Files() const { return m_files; }
    engine::Resources& Resources() { return m_resources; }
    const engine::Resources& Resources() const { return m_resources; }

private:
    engine::FileSystem& m_files;
    engine::Resources& m_resources;
    std::map<std::int64_t, std::unique_ptr<FileVersionsByGroup>> m_groups;
};

} // namespace static_data
