#pragma once

#include "engine/json.h"
#include "engine/json_fields.h"
#include "foundation/available_space_checker.h"
#include "foundation/no_logs_converter.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Small files in the current engine's persistent data folder, and the free-space check before writing one.
//
// Every helper takes one plain file name: a name with a separator, "..", or an absolute path is refused with an error
// line and treated as a missing file, so a name from outside cannot reach another folder.
namespace foundation::Utils {

bool IsFileExists(std::string_view file_name);
bool IsJsonExists(std::string_view file_name);
// Deletes the file when it is there.
void RemoveFile(std::string_view file_name);
void RemoveJson(std::string_view file_name);
// Copies from to a new file to. False when from is missing, or (with an error line) when to exists already (it is
// never overwritten) or the copy fails.
bool CloneFile(std::string_view from, std::string_view to);
bool CloneJson(std::string_view from, std::string_view to);

// A record that SaveFile may store: it has a JSON form and names its kind, which ReadFile checks, so a file never
// loads as another type:
//   static constexpr std::string_view SAVE_FILE_TYPE = "offline_rewards";
template <class T>
concept SaveFileRecord = engine::json::HasValueCodec<T> && requires {
    { T::SAVE_FILE_TYPE } -> std::convertible_to<std::string_view>;
};

namespace detail {
bool WriteSaveFile(std::string_view file_name, std::string_view type, const std::string& data_text);
// The stored record's JSON text when the file holds one of that type with a matching checksum; nullopt otherwise,
// after the warning "[ReadFile] <name> not found" or an error line saying what is wrong.
std::optional<std::string> ReadSaveFile(std::string_view file_name, std::string_view type);
void LogUnreadableSaveFile(std::string_view file_name, std::string_view reason);
} // namespace detail

// Logs the warning "Save file " + the full path, then writes the record: a JSON object {"type", "md5", "data"} whose
// data is the record's JSON text and md5 that text's hash. Replaces the file atomically. False with an error line when
// the file cannot be written.
template <SaveFileRecord T> bool SaveFile(std::string_view file_name, const T& data) {
    return detail::WriteSaveFile(file_name, T::SAVE_FILE_TYPE, engine::json::WriteText(data));
}

// The record saved by SaveFile. A missing file logs the warning "[ReadFile] " + file_name + " not found"; a file of
// another type, a checksum mismatch or a record that does not read logs an error. Either gives nullopt and leaves the
// file as it is.
template <SaveFileRecord T> std::optional<T> ReadFile(std::string_view file_name) {
    std::optional<std::string> text = detail::ReadSaveFile(file_name, T::SAVE_FILE_TYPE);
    if (!text) {
        return std::nullopt;
    }
    try {
        return engine::json::ReadText<T>(*text);
    } catch (const engine::json::JsonError& e) {
        detail::LogUnreadableSaveFile(file_name, e.what());
        return std::nullopt;
    }
}

// The object's JSON form for a log line: fields that carry NoLogsConverter are written as null.
template <class T> engine::json::Json ToJTokenForLogs(const T& o) {
    struct Restore {
        bool previous = NoLogsConverter::UseForConvert();
        ~Restore() { NoLogsConverter::SetUseForConvert(previous); }
    } restore;
    NoLogsConverter::SetUseForConvert(false);
    return engine::json::Write(o);
}

// The root object installs its checker at start-up; without one every check passes (no settings to switch it on).
void SetAvailableSpaceChecker(AvailableSpaceChecker* checker);
bool CheckAvailableSpace(std::uint64_t need_bytes, bool show_window = true);
bool CheckAvailableSpace(std::string_view str, bool show_window = true);

} // namespace foundation::Utils
