#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The game's small key-value settings, kept in one JSON object file. Each value keeps the type it was set
// with; a getter of another type returns its default instead of converting or throwing. Values of other JSON
// types found in the file (hand edits, newer versions) are kept and written back untouched.
//
// Changes stay in memory until Save(), which writes only when something changed and replaces the file
// atomically, owner-only on every save (the store holds credentials). A file that cannot be parsed is moved aside to
// "<name>.corrupt" (or "<name>.corrupt.N" when that exists) and the store starts empty; the broken file is never
// overwritten.
class Prefs {
public:
    using LogFn = std::function<void(const std::string& message)>;

    // An empty log writes to stderr.
    explicit Prefs(std::filesystem::path path, LogFn log = {});

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int default_value = 0) const;
    int64_t GetInt64(std::string_view key, int64_t default_value = 0) const;
    float GetFloat(std::string_view key, float default_value = 0.0f) const;
    std::string GetString(std::string_view key, std::string default_value = "") const;

    void SetInt(std::string_view key, int value) { SetInt64(key, value); }
    void SetInt64(std::string_view key, int64_t value);
    // NaN, infinities and strings that are not UTF-8 have no JSON form; they are refused with a log line.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // True when the file holds every change (including when nothing needed writing); false with a log line
    // when writing failed, in which case the changes stay pending for the next Save().
    bool Save();
    bool IsDirty() const { return m_dirty; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    void Load();
    bool SetCorruptFileAside();
    void Log(const std::string& message) const;
    void Put(std::string_view key, nlohmann::json value);

    std::filesystem::path m_path;
    LogFn m_log;
    nlohmann::json m_values = nlohmann::json::object();
    bool m_dirty = false;
    // A corrupt file that could not be moved aside yet; Save() must not replace it.
    bool m_corrupt_file_pending = false;
};

} // namespace engine
