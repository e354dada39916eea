/*
 * Builds one store per data group on first request and keeps it for the life of the loader. The
 * stores and the loader call each other: a store for a non-zero group asks HasResources, which
 * reads the group table through the store of group 0, and the stores' saves come back to
 * WriteTextToFile. The remaining methods work on the persistent folder directly, listing or
 * deleting the "grp_" folders and adding up the log files, without going through the stores.
 */
#include "static_data/file_resources_loader.h"

#include "core/game_logger.h"
#include "static_data/groups_probability.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fmt/format.h>

namespace static_data {

namespace {
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
constexpr std::string_view LINE_END = "\n";
} // namespace

FileResourcesLoader::FileResourcesLoader(engine::FileSystem& files, engine::Resources& resources)
    : m_files(files), m_resources(resources) {}

FileVersionsByGroup& FileResourcesLoader::GetGroup(std::int64_t group) {
    auto it = m_groups.find(group);
    if (it == m_groups.end()) {
        // The store's constructor may ask for group 0 (its built-in fall-back), so it is made outside the map.
        auto store = std::make_unique<FileVersionsByGroup>(*this, group);
        // The map holds pointers, so the reference returned here stays valid when further groups
        // are added later.
        it = m_groups.emplace(group, std::move(store)).first;
    }
    return *it->second;
}

// An unreadable table gives an empty list. HasResources is then false for non-zero groups, and
// stores made at that moment use the built-in files of group 0.
std::vector<std::int32_t> FileResourcesLoader::AvailableGroups() {
    std::vector<std::int32_t> ids;
    auto table = NoGroup().LoadJson<GroupsProbability>(GroupsProbability::NAME);
    if (table) {
        for (const auto& [name, group] : table->Groups) {
            ids.push_back(group.Id);
        }
    }
    return ids;
}

bool FileResourcesLoader::HasResources(std::int64_t group) {
    // Group 0 is where the table itself is read from, so it is answered without a lookup.
    if (group == 0) {
        return true;
    }
    const auto ids = AvailableGroups();
    return std::find(ids.begin(), ids.end(), group) != ids.end();
}

bool FileResourcesLoader::WriteTextToFile(std::string_view relative_path, std::string_view text) {
    std::string content;
    content.reserve(UTF8_BOM.size() + text.size() + LINE_END.size());
    content.append(UTF8_BOM).append(text).append(LINE_END);
    auto free_bytes = m_files.FreeBytes(engine::Folder::Persistent);
    // Checks the full size, mark and line end included: 100 bytes of text need 104. When the free
    // space can't be determined, the write is tried anyway.
    if (free_bytes && free_bytes.Value() < content.size()) {
        core::GameLogger::error(fmt::format(
            "[WriteTextToFile] Save file '{}' err: {}", relative_path,
            fmt::format("not enough space ({} bytes needed, {} free)", content.size(), free_bytes.Value())));
        return false;
    }
    auto result = m_files.WriteText(engine::Folder::Persistent, relative_path, content);
    if (!result) {
        core::GameLogger::error(
            fmt::format("[WriteTextToFile] Save file '{}' err: {}", relative_path, result.GetError().ToString()));
        return false;
    }
    return true;
}

std::vector<std::int32_t> FileResourcesLoader::GetSavedGroupsNums() {
    std::vector<std::int32_t> groups;
    auto entries = m_files.List(engine::Folder::Persistent);
    if (!entries) {
        return groups;
    }
    for (const auto& name : entries.Value()) {
        if (name.rfind("grp_", 0) != 0) {
            continue;
        }
        const std::string_view rest = std::string_view(name).substr(4);
        std::int32_t number = 0;
        // The whole rest of the name must be a number that fits 32 bits: "grp_12" gives 12, while
        // "grp_", "grp_12a" and "grp_3000000000" are skipped.
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (rest.empty() || ec != std::errc() || ptr != rest.data() + rest.size()) {
            continue;
        }
        if (!std::filesystem::is_directory(m_files.PersistentPath() / name)) {
            continue;
        }
        core::GameLogger::debug(fmt::format("Adding group {}", number));
        groups.push_back(number);
    }
    return groups;
}

// Counts the regular files directly inside "Logs" and does not enter subfolders. An error gives -1
// instead of a partial sum, and so does a missing folder, since opening the iterator then fails.
std::int64_t FileResourcesLoader::GetLogsFolderSize() {
    std::error_code ec;
    const auto folder = m_files.PersistentPath() / "Logs";
    std::int64_t total = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            total += static_cast<std::int64_t>(it->file_size(ec));
        }
        if (ec) {
            return -1;
        }
    }
    return ec ? -1 : total;
}

// Goes by the prefix alone, so a folder such as "grp_old" is deleted too, though
// GetSavedGroupsNums would not list it. The files of group 0 lie outside such folders and stay. A
// folder that can't be deleted is logged and the loop goes on.
void FileResourcesLoader::ClearAllGroups() {
    core::GameLogger::info("[FileResourcesLoader] Clearing all groups.");
    auto entries = m_files.List(engine::Folder::Persistent);
    if (!entries) {
        return;
    }
    for (const auto& name : entries.Value()) {
        const auto path = m_files.PersistentPath() / name;
        std::error_code ec;
        if (name.rfind("grp_", 0) != 0 || !std::filesystem::is_directory(path, ec)) {
            continue;
        }
        std::filesystem::remove_all(path, ec);
        if (ec) {
            core::GameLogger::error("[FileResourcesLoader] Can't clear group " + name + ": " + ec.message());
            continue;
        }
        core::GameLogger::info("[FileResourcesLoader] Cleared group " + name + ".");
    }
}

} // namespace static_data
