#pragma once

#include "engine/json.h"
#include "static_data/file_read_report.h"
#include "static_data/record_table.h"
#include "static_data/version_table.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {

class FileResourcesLoader;

template <> struct JsonTextReader<VersionTable> {
    static VersionTable Read(std::string_view text) { return VersionTable::FromText(text); }
};

// The files of one data group: the built-in copy among the resources and the downloaded copy in the persistent
// folder, each with its version table. A read takes the copy with the higher version, the built-in one on a tie.
class FileVersionsByGroup {
public:
    static constexpr std::string_view TAG = "[FileResourcesLoader] ";

    FileVersionsByGroup(FileResourcesLoader& loader, std::int64_t group);

    std::int64_t Group() const { return m_group; }
    std::int64_t GetFromFiles(std::string_view name) const { return m_file_versions.Get(name); }
    std::int64_t GetFromResources(std::string_view name) const { return m_resource_versions.Get(name); }
    std::int64_t GetMax(std::string_view name) const;
    std::int64_t GetFileVersion(std::string_view name) const { return GetMax(name); }
    // Built-in names first, then disk-only names, each with the larger version.
    VersionTable GetMaxFilesVersion() const;
    const VersionTable& FileVersions() const { return m_file_versions; }
    const VersionTable& ResourceVersions() const { return m_resource_versions; }

    // A reason to refuse a downloaded copy that parsed (for example an essential table that came empty); none to
    // accept it.
    template <class T> using Refusal = std::function<std::optional<std::string>(const T&)>;

    // The newer copy parsed as T; null for a missing or unreadable file (after a "Bad file" error). A broken
    // downloaded copy that claimed to be newer (or one `refuse` refuses) is dropped from the disk table, which is
    // saved, and the built-in copy is read instead. `report`, when given, says which copy was read and why one
    // did not read.
    template <class T>
    std::optional<T> LoadJson(std::string_view name, FileReadReport* report = nullptr, const Refusal<T>& refuse = {}) {
        if (GetFromResources(name) < GetFromFiles(name)) {
            const std::string path = DiskPath(name);
            try {
                T value = ParseOrThrow<T>(ReadDiskTextOrThrow(name), path);
                if (refuse) {
                    if (std::optional<std::string> reason = refuse(value)) {
                        LogBadFile(path, *reason);
                        throw std::runtime_error(*reason);
                    }
                }
                if (report != nullptr) {
                    report->Path = path;
                    report->Downloaded = true;
                }
                return value;
            } catch (const std::exception& e) {
                DropBrokenDiskCopy(name, e.what());
                if (report != nullptr) {
                    report->DroppedPath = path;
                    report->DroppedDownload = e.what();
                }
            }
        }
        return LoadJsonFromResources<T>(name, report);
    }

    // Reads the disk copy; on failure logs "Bad file", then gives null (safely) or rethrows.
    template <class T> std::optional<T> LoadJsonFromFile(std::string_view name, bool safely = true) {
        try {
            return ParseOrThrow<T>(ReadDiskTextOrThrow(name), DiskPath(name));
        } catch (const std::exception&) {
            if (!safely) {
                throw;
            }
            return std::nullopt;
        }
    }

    template <class T> std::optional<T> LoadJsonFromResources(std::string_view name, FileReadReport* report = nullptr) {
        std::string path;
        std::optional<std::string> text = ReadResourceText(name, &path);
        if (report != nullptr) {
            report->Path = text ? path : std::string();
            report->Downloaded = false;
        }
        if (!text || text->empty()) {
            if (text && report != nullptr) {
                report->Error = "the file is empty";
            }
            return std::nullopt;
        }
        try {
            return ParseOrThrow<T>(*text, path);
        } catch (const std::exception& e) {
            if (report != nullptr) {
                report->Error = e.what();
            }
            return std::nullopt;
        }
    }

    // Raw text of the newer copy; a missing or empty disk copy that claims to be newer gives null with a warning.
    std::optional<std::string> LoadText(std::string_view name);
    std::optional<std::vector<std::string>> LoadLines(std::string_view name);

    bool SaveJson(std::string_view name, const engine::json::Json& data);
    template <class T> bool SaveJsonRecord(std::string_view name, const T& record) {
        return SaveJson(name, engine::json::Write(record));
    }
    bool SaveJsonString(std::string_view name, std::string_view text);
    // Stores a downloaded file and its version. When the file cannot be written, the version table keeps the old
    // version in memory too, so the next read does not ask for a copy that is not there.
    void SaveFileWithVersion(std::string_view name, std::string_view text, std::int64_t version);
    void SaveFileWithVersion(std::string_view name, const engine::json::Json& data, std::int64_t version);
    void RemoveJson(std::string_view name, bool need_error = true);
    bool IsJsonExist(std::string_view name) const;
    std::int64_t GetGroupSize() const;
    std::int64_t GetFileSize(std::string_view name) const;

    // Relative to the persistent folder: "name.json" for group 0, "grp_N/name.json" otherwise.
    std::string DiskPath(std::string_view name) const;
    std::string DiskFolder() const;
    // The built-in resource path of the file.
    std::string ResourcePath(std::string_view name) const;

private:
    template <class T> T ParseOrThrow(std::string_view text, const std::string& path) {
        try {
            return JsonTextReader<T>::Read(text);
        } catch (const std::exception& e) {
            LogBadFile(path, e.what());
            throw;
        }
    }

    std::string ReadDiskTextOrThrow(std::string_view name);
    // The built-in text; `path`, when given, gets the resource path it was read from.
    std::optional<std::string> ReadResourceText(std::string_view name, std::string* path = nullptr) const;
    void DropBrokenDiskCopy(std::string_view name, const std::string& error);
    void LogBadFile(const std::string& path, const std::string& message) const;
    bool SaveFileVersions();
    bool UsesGroupZeroResources() const;

    FileResourcesLoader& m_loader;
    std::int64_t m_group = 0;
    // Decided once, from "reg_groups", when the store is made.
    bool m_uses_group_zero_resources = false;
    VersionTable m_resource_versions;
    VersionTable m_file_versions;
};

} // namespace static_data
