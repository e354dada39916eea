#pragma once

#include "engine/json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct RequestedFile {
    std::string name;
    int64_t version = 0;
};

// The game data files the server hands out: one folder of JSON tables ("<name>.json", or "<name>" without an
// extension) with the version table "files_crc" and the model record "model_data". Given the repository's data
// folder, its "grp_0" sub-folder is used when there is one. Only names made of letters, digits and "_" that
// the version table lists are ever opened, so a request can never reach another path.
class DataFolder {
public:
    DataFolder() = default;
    // An empty path or a missing folder gives a folder without files; problems are listed in Problems().
    explicit DataFolder(const std::string& path);

    const std::string& Path() const { return m_path; }
    const std::map<std::string, int64_t>& Versions() const { return m_versions; }
    int64_t ModelVersion() const { return m_model_version; }
    int64_t ModelTime() const { return m_model_time; }
    const std::vector<std::string>& Problems() const { return m_problems; }

    static bool IsSafeName(const std::string& name);
    // The file's bytes (a leading byte-order mark and a trailing line end removed); nullopt when unlisted,
    // unsafe or unreadable.
    std::optional<std::string> ReadFile(const std::string& name) const;
    // The file parsed as JSON; nullopt (with a problem noted in *error) when missing or malformed.
    std::optional<engine::json::Json> ReadJson(const std::string& name, std::string* error = nullptr) const;

    // The raw "getrawfiles" answer: the model line "<ver>;<time>", then for every requested file the server
    // holds a newer version of, the header "<name>;<ver>;<length>" and exactly <length> characters of content.
    // Lengths count characters (UTF-16 units, as the client counts them) of the content, or its bytes when `lengths_in_bytes`.
    std::string BuildRawAnswer(const std::vector<RequestedFile>& requested, bool lengths_in_bytes = false) const;

private:
    std::optional<std::string> FindFile(const std::string& name) const;

    std::string m_path;
    std::map<std::string, int64_t> m_versions;
    int64_t m_model_version = 0;
    int64_t m_model_time = 0;
    std::vector<std::string> m_problems;
};

// Code points of UTF-8 text (a byte that starts no sequence counts as one).
size_t Utf16Length(std::string_view text);

} // namespace server
