/*
 * Keeps typed key-value settings in one in-memory JSON object that is read from disk at
 * construction and written back by Save. Setters go through Put, which marks the store dirty only
 * when a value or its type changes; the deletes mark it themselves. A second flag records that an
 * unreadable file still sits at the path, and Save must move that file aside before it writes.
 * Getters check the stored type first and fall back to the caller's default.
 */
#include "engine/prefs.h"

#include "engine/files.h"
#include "engine/json.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Bounds the search for a free name: ".corrupt", then ".corrupt.1" up to ".corrupt.99".
constexpr int MAX_CORRUPT_COPIES = 100;

// True when the value fits int64_t. The unsigned test comes first because is_number_integer() also
// accepts unsigned values: 9223372036854775808 would pass it and then turn negative in
// get<int64_t>().
bool IsInt64(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    }
    return value.is_number_integer();
}

} // namespace

Prefs::Prefs(fs::path path, LogFn log) : m_path(std::move(path)), m_log(std::move(log)) {
    // Runs in the body, once m_path and m_log are set, because Load reads the one and reports
    // through the other.
    Load();
}

void Prefs::Log(const std::string& message) const {
    if (m_log) {
        m_log(message);
    } else {
        std::cerr << "[Prefs] " << message << '\n';
    }
}

void Prefs::Load() {
    std::error_code ec;
    const fs::file_status status = fs::status(m_path, ec);
    if (!fs::exists(status)) {
        return;
    }
    if (!fs::is_regular_file(status)) {
        // Saving will fail on it too and say so; nothing here to set aside.
        Log(m_path.generic_string() + " is not a file; starting with no preferences");
        return;
    }
    std::ifstream in(m_path, std::ios::binary);
    if (!in) {
        // It may hold good values: Save() moves it aside before writing instead of replacing it.
        Log("cannot open " + m_path.generic_string() + "; starting with no preferences");
        m_corrupt_file_pending = true;
        return;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Closed before SetCorruptFileAside may rename it; Windows can refuse to rename an open file.
    in.close();

    std::optional<nlohmann::json> parsed = json::TryParseUnordered(content.str());
    // Valid JSON of another kind, such as an array, is set aside too, since Put indexes m_values
    // by key and that throws on an array.
    if (!parsed || !parsed->is_object()) {
        Log(std::string(!parsed ? "cannot parse " : "not a JSON object: ") + m_path.generic_string() +
            "; starting with no preferences");
        m_corrupt_file_pending = true;
        SetCorruptFileAside();
        return;
    }
    m_values = std::move(*parsed);
}

bool Prefs::SetCorruptFileAside() {
    std::error_code ec;
    // With no file at the path there is nothing to preserve, so Save may go ahead.
    if (!fs::exists(m_path, ec)) {
        m_corrupt_file_pending = false;
        return true;
    }
    for (int n = 0; n < MAX_CORRUPT_COPIES; ++n) {
        fs::path aside = m_path;
        aside += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
        if (fs::exists(aside, ec)) {
            continue;
        }
        fs::rename(m_path, aside, ec);
        if (ec) {
            Log("cannot move " + m_path.generic_string() + " aside: " + ec.message());
            // The pending flag stays set, so the next Save with changes tries the move again.
            return false;
        }
        Log("kept the unreadable file as " + aside.generic_string());
        m_corrupt_file_pending = false;
        return true;
    }
    Log("too many corrupt copies next to " + m_path.generic_string() + "; not replacing it");
    return false;
}

bool Prefs::HasKey(std::string_view key) const {
    return m_values.contains(key);
}

int64_t Prefs::GetInt64(std::string_view key, int64_t default_value) const {
    const auto it = m_values.find(key);
    if (it == m_values.end() || !IsInt64(*it)) {
        return default_value;
    }
    return it->get<int64_t>();
}

int Prefs::GetInt(std::string_view key, int default_value) const {
    const auto it = m_values.find(key);
    if (it == m_values.end() || !IsInt64(*it)) {
        return default_value;
    }
    const auto value = it->get<int64_t>();
    // A stored 3000000000 is returned by GetInt64, but with a 32-bit int it gives the default here
    // instead of a truncated number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return default_value;
    }
    return static_cast<int>(value);
}

float Prefs::GetFloat(std::string_view key, float default_value) const {
    const auto it = m_values.find(key);
    // An integer in the file, such as 5, gives the default. Floats survive a save and reload as
    // floats because the library writes 5.0 with its decimal point.
    if (it == m_values.end() || !it->is_number_float()) {
        return default_value;
    }
    return static_cast<float>(it->get<double>());
}

std::string Prefs::GetString(std::string_view key, std::string default_value) const {
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_string()) {
        return default_value;
    }
    return it->get<std::string>();
}

void Prefs::Put(std::string_view key, nlohmann::json value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        // The type is compared as well because the library treats 1 and 1.0 as equal. Without
        // that, SetFloat of 1.0 over a stored integer 1 would be dropped, and GetFloat would keep
        // returning its default.
        if (*it == value && it->type() == value.type()) {
            return;
        }
        *it = std::move(value);
    } else {
        m_values[std::string(key)] = std::move(value);
    }
    m_dirty = true;
}

void Prefs::SetInt64(std::string_view key, int64_t value) {
    Put(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log("refusing to store a non-finite float under \"" + std::string(key) + "\"");
        return;
    }
    // Widening to double is exact, so GetFloat narrows back to the same float.
    Put(key, static_cast<double>(value));
}

void Prefs::SetString(std::string_view key, std::string value) {
    nlohmann::json json_value = std::move(value);
    try {
        // Only valid UTF-8 can be written to the file; refusing here keeps Save() from failing later.
        (void)json_value.dump();
    } catch (const nlohmann::json::exception&) {
        Log("refusing to store a string that is not valid UTF-8 under \"" + std::string(key) + "\"");
        return;
    }
    Put(key, std::move(json_value));
}

void Prefs::DeleteKey(std::string_view key) {
    const auto it = m_values.find(key);
    if (it != m_values.end()) {
        m_values.erase(it);
        m_dirty = true;
    }
}

void Prefs::DeleteAll() {
    if (!m_values.empty()) {
        m_values = nlohmann::json::object();
        m_dirty = true;
    }
}

bool Prefs::Save() {
    if (!m_dirty) {
        return true;
    }
    // A file that Load could not open is first moved here; one that did not parse gets another try
    // if the move in Load failed.
    if (m_corrupt_file_pending && !SetCorruptFileAside()) {
        Log("not saving preferences over " + m_path.generic_string());
        return false;
    }
    std::string text;
    try {
        text = m_values.dump(2);
    } catch (const nlohmann::json::exception& e) {
        Log(std::string("cannot encode preferences: ") + e.what());
        return false;
    }
    text += '\n';
    std::error_code ec;
    if (m_path.has_parent_path()) {
        // The error code is not checked; the result of the write below decides what Save returns.
        fs::create_directories(m_path.parent_path(), ec);
    }
    // The store holds the player's credentials ("auth_key", "mauth_key").
    const auto written = WriteFileAtomic(m_path, text, FileAccess::OwnerOnly);
    if (!written) {
        Log("cannot save preferences: " + written.GetError().ToString());
        return false;
    }
    m_dirty = false;
    return true;
}

} // namespace engine
