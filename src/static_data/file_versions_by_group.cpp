/*
 * Chooses between the built-in and the downloaded copy of a group's files by comparing two version
 * tables, both read from "files_crc" when the store is made. Reads compare the tables first and
 * then go to the resources or to the disk. Saves write the file and then the disk table, so the
 * versions in memory and on disk follow the files. A downloaded copy that fails to parse in
 * LoadJson loses its table entry, which makes later reads turn to the built-in copy.
 */
#include "static_data/file_versions_by_group.h"

#include "core/game_logger.h"
#include "static_data/file_resources_loader.h"

#include <fmt/format.h>
#include <sstream>
#include <stdexcept>

namespace static_data {

namespace {
std::string WithTag(std::string_view text) {
    return std::string(FileVersionsByGroup::TAG) + std::string(text);
}
} // namespace

// The flag must be set before the tables are read, because ResourcePath depends on it. Asking
// HasResources for a non-zero group may create the store of group 0 on the way.
FileVersionsByGroup::FileVersionsByGroup(FileResourcesLoader& loader, std::int64_t group)
    : m_loader(loader), m_group(group), m_uses_group_zero_resources(group != 0 && !loader.HasResources(group)) {
    // These two reads name their source directly: LoadJson would compare versions in the very
    // tables being filled here. A table that can't be read counts as empty.
    m_resource_versions = LoadJsonFromResources<VersionTable>(FileResourcesLoader::CRC_FILE).value_or(VersionTable());
    m_file_versions = LoadJsonFromFile<VersionTable>(FileResourcesLoader::CRC_FILE, true).value_or(VersionTable());
}

std::int64_t FileVersionsByGroup::GetMax(std::string_view name) const {
    return std::max(GetFromFiles(name), GetFromResources(name));
}

// Merges both tables without changing them. With built-in a=3 and downloaded a=5, b=2 the result
// is a=5, b=2; the second loop adds only names the first has not handled.
VersionTable FileVersionsByGroup::GetMaxFilesVersion() const {
    VersionTable result;
    for (const auto& [name, version] : m_resource_versions.Entries()) {
        result.Set(name, std::max(version, m_file_versions.Get(name)));
    }
    for (const auto& [name, version] : m_file_versions.Entries()) {
        if (!m_resource_versions.Contains(name)) {
            result.Set(name, version);
        }
    }
    return result;
}

// Ids of zero or less mean group 0, whose files lie directly in the persistent folder;
// ResourcePath treats them the same way.
std::string FileVersionsByGroup::DiskFolder() const {
    return m_group <= 0 ? std::string() : fmt::format("grp_{}", m_group);
}

std::string FileVersionsByGroup::DiskPath(std::string_view name) const {
    const std::string folder = DiskFolder();
    return (folder.empty() ? std::string() : folder + "/") + std::string(name) + ".json";
}

bool FileVersionsByGroup::UsesGroupZeroResources() const {
    return m_uses_group_zero_resources;
}

// Only the built-in side falls back to group 0. For a group 7 missing from the group table,
// "items" is read from "Static/grp_0/items", while its disk copy is still "grp_7/items.json".
std::string FileVersionsByGroup::ResourcePath(std::string_view name) const {
    const std::int64_t group = m_group <= 0 || UsesGroupZeroResources() ? 0 : m_group;
    return fmt::format("Static/grp_{}/{}", group, name);
}

// A group with its own resources gets no fall-back: a file missing there gives null even if group
// 0 has it. `path_out` is written only on success.
std::optional<std::string> FileVersionsByGroup::ReadResourceText(std::string_view name, std::string* path_out) const {
    const engine::Resources& resources = m_loader.Resources();
    std::string path = ResourcePath(name);
    if (!resources.Exists(path)) {
        // Group 0 may also lie directly under "Static/".
        const bool group_zero = m_group <= 0 || UsesGroupZeroResources();
        const std::string flat = "Static/" + std::string(name);
        if (!group_zero || !resources.Exists(flat)) {
            return std::nullopt;
        }
        path = flat;
    }
    auto asset = resources.Load<engine::TextAsset>(path);
    if (!asset) {
        return std::nullopt;
    }
    if (path_out != nullptr) {
        *path_out = path;
    }
    return asset->text;
}

// Logs the read failure before throwing, as ParseOrThrow does for a parse failure, so callers that
// catch the exception need not log "Bad file" again.
std::string FileVersionsByGroup::ReadDiskTextOrThrow(std::string_view name) {
    const std::string path = DiskPath(name);
    auto result = m_loader.Files().ReadText(engine::Folder::Persistent, path);
    if (!result) {
        LogBadFile(path, result.GetError().ToString());
        throw std::runtime_error(result.GetError().ToString());
    }
    return std::move(result).Value();
}

void FileVersionsByGroup::LogBadFile(const std::string& path, const std::string& message) const {
    core::GameLogger::error(WithTag("Bad file " + path + "\n" + message));
}

// Only the version entry is removed; the file stays on disk. Without its entry the copy no longer
// wins the comparison, and saving the table carries that over to the next start.
void FileVersionsByGroup::DropBrokenDiskCopy(std::string_view name, const std::string& error) {
    m_file_versions.Remove(name);
    SaveFileVersions();
    core::GameLogger::error(WithTag(fmt::format("Dropped the downloaded copy of {}: {}", name, error)));
}

// The table is stored like the other files of the group, as "files_crc.json" in its disk folder,
// where the constructor reads it back.
bool FileVersionsByGroup::SaveFileVersions() {
    return SaveJsonString(FileResourcesLoader::CRC_FILE, m_file_versions.ToText());
}

// Unlike LoadJson, this neither falls back to the built-in copy when the newer disk copy is
// missing or empty, nor changes the version table. An empty built-in file comes back as an empty
// string here, whereas LoadLines gives null for it.
std::optional<std::string> FileVersionsByGroup::LoadText(std::string_view name) {
    if (GetFromResources(name) < GetFromFiles(name)) {
        core::GameLogger::debug(WithTag(fmt::format("Loading {}.json from files", name)));
        auto result = m_loader.Files().ReadText(engine::Folder::Persistent, DiskPath(name));
        if (!result) {
            core::GameLogger::warning(fmt::format("File {}.json doesn't exist", name));
            return std::nullopt;
        }
        if (result.Value().empty()) {
            core::GameLogger::warning(fmt::format("[LoadJsonFromFile] File {}.json exist but empty", name));
            return std::nullopt;
        }
        return std::move(result).Value();
    }
    core::GameLogger::debug(WithTag(fmt::format("Loading {} from resources", name)));
    return ReadResourceText(name);
}

std::optional<std::vector<std::string>> FileVersionsByGroup::LoadLines(std::string_view name) {
    std::optional<std::string> text;
    if (GetFromResources(name) < GetFromFiles(name)) {
        core::GameLogger::debug(WithTag(fmt::format("Loading lines {}.json from files", name)));
        auto result = m_loader.Files().ReadText(engine::Folder::Persistent, DiskPath(name));
        if (!result) {
            core::GameLogger::warning(fmt::format("File lines {}.json doesn't exist", name));
            return std::nullopt;
        }
        if (result.Value().empty()) {
            core::GameLogger::warning(fmt::format("[LoadTextLinesFromFile] File {}.json exist but empty", name));
            return std::nullopt;
        }
        text = std::move(result).Value();
    } else {
        core::GameLogger::debug(WithTag(fmt::format("Loading lines {} from resources", name)));
        text = ReadResourceText(name);
        if (!text || text->empty()) {
            return std::nullopt;
        }
    }
    // Blank lines in the middle are kept, but a final line end adds no extra entry: "a\r\n\r\nb\n"
    // gives "a", "" and "b".
    std::vector<std::string> lines;
    std::istringstream stream(*text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool FileVersionsByGroup::SaveJson(std::string_view name, const engine::json::Json& data) {
    return SaveJsonString(name, engine::json::Dump(data));
}

bool FileVersionsByGroup::SaveJsonString(std::string_view name, std::string_view text) {
    return m_loader.WriteTextToFile(DiskPath(name), text);
}

// The file is written before the table, so a failed file write leaves the table on disk as it was.
// Going from version 4 to 5 with a failed write, memory returns to 4 and the disk still says 4.
void FileVersionsByGroup::SaveFileWithVersion(std::string_view name, std::string_view text, std::int64_t version) {
    const VersionTable previous = m_file_versions;
    m_file_versions.Set(name, version);
    try {
        if (SaveJsonString(name, text)) {
            SaveFileVersions();
        } else {
            m_file_versions = previous;
        }
    } catch (...) {
        // The exception may come from either write, so the table on disk could already hold the
        // new version; the old one is put back in memory and saved again before rethrowing.
        m_file_versions = previous;
        SaveFileVersions();
        throw;
    }
}

void FileVersionsByGroup::SaveFileWithVersion(std::string_view name, const engine::json::Json& data,
                                              std::int64_t version) {
    // The explicit string_view selects the text overload. The dumped string is a temporary that
    // lives until this call returns, which is long enough for the view.
    SaveFileWithVersion(name, std::string_view(engine::json::Dump(data)), version);
}

// Deletes the file only and leaves its entry in the version table. With `need_error` false a
// failed delete passes without a log.
void FileVersionsByGroup::RemoveJson(std::string_view name, bool need_error) {
    const std::string path = DiskPath(name);
    auto result = m_loader.Files().Delete(engine::Folder::Persistent, path);
    if (!result && need_error) {
        core::GameLogger::error("Can't remove " + path + "\n" + result.GetError().ToString());
    }
}

// Looks at the disk alone; neither the version table nor the built-in copy matters.
bool FileVersionsByGroup::IsJsonExist(std::string_view name) const {
    return m_loader.Files().Exists(engine::Folder::Persistent, DiskPath(name));
}

// For group 0 this lists the persistent folder itself. Entries whose size can't be read are left
// out, and a folder that can't be listed gives 0, the same as an empty one.
std::int64_t FileVersionsByGroup::GetGroupSize() const {
    const std::string folder = DiskFolder();
    auto entries = m_loader.Files().List(engine::Folder::Persistent, folder);
    if (!entries) {
        return 0;
    }
    std::int64_t total = 0;
    for (const auto& entry : entries.Value()) {
        const std::string path = folder.empty() ? entry : folder + "/" + entry;
        if (auto size = m_loader.Files().FileSize(engine::Folder::Persistent, path)) {
            total += static_cast<std::int64_t>(size.Value());
        }
    }
    return total;
}

// -1 means the size could not be read, which keeps it apart from an empty file's 0.
std::int64_t FileVersionsByGroup::GetFileSize(std::string_view name) const {
    auto size = m_loader.Files().FileSize(engine::Folder::Persistent, DiskPath(name));
    return size ? static_cast<std::int64_t>(size.Value()) : -1;
}

} // namespace static_data
