/*
 * Loads a folder of game tables at construction and later answers which of them a requester has
 * outdated copies of. The constructor settles the folder path, then reads the version table and
 * the model record through the same lookup that later requests use. Table contents are not cached:
 * each read goes back to disk, while versions stay as they were at construction. Load problems are
 * collected as text instead of thrown, leaving the affected versions empty or zero.
 */
#include "server/data_folder.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace server {

namespace fs = std::filesystem;

namespace {

constexpr const char* VERSION_TABLE = "files_crc";
constexpr const char* MODEL_FILE = "model_data";

// Strips every trailing CR or LF, not just one: "{}\r\n\n" becomes "{}". Lengths in the raw answer
// are measured on this trimmed text, so they match what is sent.
std::optional<std::string> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    std::string text = out.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

} // namespace

DataFolder::DataFolder(const std::string& path) {
    if (path.empty()) {
        return;
    }
    std::error_code ec;
    fs::path root(path);
    if (fs::is_directory(root / "grp_0", ec)) {
        root /= "grp_0";
    }
    if (!fs::is_directory(root, ec)) {
        m_problems.push_back("data folder " + path + " does not exist");
        return;
    }
    // Must be set before the first FindFile call, which finds nothing while the path is empty. The
    // early returns above rely on that to leave an object without files.
    m_path = root.string();
    auto table_text = FindFile(VERSION_TABLE);
    if (!table_text) {
        m_problems.push_back("no version table \"files_crc\" in " + m_path);
    } else {
        std::string error;
        auto table = engine::json::TryParse(*table_text, &error);
        if (!table || !table->is_object()) {
            m_problems.push_back("version table \"files_crc\" is not a JSON object: " + error);
        } else {
            for (const auto& [name, version] : table->items()) {
                if (!IsSafeName(name) || !version.is_number_integer()) {
                    m_problems.push_back("version table entry \"" + name + "\" skipped");
                    continue;
                }
                // Only names stored here can be served by ReadFile and BuildRawAnswer.
                m_versions[name] = version.get<int64_t>();
            }
        }
    }
    if (auto model_text = FindFile(MODEL_FILE)) {
        auto model = engine::json::TryParse(*model_text);
        if (model && model->is_object()) {
            m_model_version = model->value("ver", int64_t{0});
            m_model_time = model->value("time", int64_t{0});
        } else {
            m_problems.push_back("\"model_data\" is not a JSON object");
        }
    }
}

// Dots and slashes are refused, so a name can neither carry its own extension nor step into
// another folder.
bool DataFolder::IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> DataFolder::FindFile(const std::string& name) const {
    if (m_path.empty() || !IsSafeName(name)) {
        return std::nullopt;
    }
    std::error_code ec;
    // The ".json" form wins when both exist. If it is present but cannot be read, the result is
    // nullopt and the plain name is not tried.
    for (const fs::path& candidate : {fs::path(m_path) / (name + ".json"), fs::path(m_path) / name}) {
        if (fs::is_regular_file(candidate, ec)) {
            return ReadWhole(candidate);
        }
    }
    return std::nullopt;
}

std::optional<std::string> DataFolder::ReadFile(const std::string& name) const {
    if (m_versions.count(name) == 0) {
        return std::nullopt;
    }
    return FindFile(name);
}

std::optional<engine::json::Json> DataFolder::ReadJson(const std::string& name, std::string* error) const {
    auto text = FindFile(name);
    if (!text) {
        if (error) {
            *error = "\"" + name + "\" is missing";
        }
        return std::nullopt;
    }
    std::string parse_error;
    auto value = engine::json::TryParse(*text, &parse_error);
    if (!value && error) {
        *error = "\"" + name + "\" is not valid JSON: " + parse_error;
    }
    return value;
}

std::string DataFolder::BuildRawAnswer(const std::vector<RequestedFile>& requested, bool lengths_in_bytes) const {
    std::string answer = std::to_string(m_model_version) + ";" + std::to_string(m_model_time) + "\n";
    std::set<std::string> sent;
    for (const auto& file : requested) {
        auto version = m_versions.find(file.name);
        // With version 7 in the table, a request holding 6 is sent and one holding 7 is skipped.
        // The insert comes last, so an up-to-date entry does not block a later, older duplicate of
        // the same name.
        if (version == m_versions.end() || version->second <= file.version || !sent.insert(file.name).second) {
            continue;
        }
        auto content = ReadFile(file.name);
        if (!content) {
            continue;
        }
        const size_t length = lengths_in_bytes ? content->size() : Utf16Length(*content);
        answer += file.name + ";" + std::to_string(version->second) + ";" + std::to_string(length) + "\n";
        // No separator follows the content; the next header starts right after it, so the length
        // alone tells where it ends.
        answer += *content;
    }
    return answer;
}

size_t Utf16Length(std::string_view text) {
    // Characters as the client counts them: UTF-16 units, so a character outside the basic plane
    // (a four-byte UTF-8 sequence) counts twice.
    size_t count = 0;
    // Unsigned is needed: as a signed char, a lead byte such as 0xF0 would be negative and fail
    // the comparison below.
    for (unsigned char c : text) {
        // Continuation bytes (10xxxxxx) add nothing. C3 A9 counts 1, F0 9F 98 80 counts 2.
        if ((c & 0xC0) != 0x80) {
            count += c >= 0xF0 ? 2 : 1;
        }
    }
    return count;
}

} // namespace server
