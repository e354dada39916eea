/*
 * Stores, copies, deletes and verifies small files in the persistent folder, and forwards
 * free-space questions to an installed checker. File operations first pass their names through
 * FilesFor, which yields the file system or null, so a refused name and a missing file root fail
 * in the same way. The JSON variants add the extension and delegate to the plain ones. Saved
 * records travel in an envelope that WriteSaveFile builds and ReadSaveFile takes apart, so the two
 * must agree on its keys and on what is hashed.
 */
#include "foundation/utils_files.h"

#include "engine/engine.h"
#include "engine/hash.h"
#include "foundation/engine_log.h"

#include <fmt/format.h>

namespace foundation::Utils {

namespace {

using engine::Folder;
using engine::json::Json;

constexpr std::string_view JSON_EXTENSION = ".json";

// The current engine's files when the name is one plain file name; nullptr (with an error line) otherwise.
engine::FileSystem* FilesFor(std::string_view operation, std::string_view file_name) {
    engine::Engine* engine = engine::Engine::Current();
    engine::FileSystem* files = engine != nullptr ? engine->Files() : nullptr;
    if (files == nullptr) {
        EngineLog::Error(fmt::format("[{}] no file root is set", operation));
        return nullptr;
    }
    if (!engine::FileSystem::IsSafeFileName(file_name)) {
        EngineLog::Error(
            fmt::format("[{}] refused the file name \"{}\": one plain name expected", operation, file_name));
        return nullptr;
    }
    return files;
}

// The extension is appended without looking at the name: "save" becomes "save.json", and
// "save.json" becomes "save.json.json". Callers pass the bare name.
std::string WithJsonExtension(std::string_view file_name) {
    std::string name(file_name);
    name += JSON_EXTENSION;
    return name;
}

// Returns a reference to the pointer itself, so the setter and both space checks share one slot.
// The slot does not own the checker: whoever installs it keeps it alive until another one or null
// is installed.
AvailableSpaceChecker*& InstalledChecker() {
    static AvailableSpaceChecker* checker = nullptr;
    return checker;
}

} // namespace

bool IsFileExists(std::string_view file_name) {
    engine::FileSystem* files = FilesFor("IsFileExists", file_name);
    return files != nullptr && files->Exists(Folder::Persistent, file_name);
}

bool IsJsonExists(std::string_view file_name) {
    // The temporary string lives until the end of the full expression, long enough for the
    // string_view parameter that refers to it.
    return IsFileExists(WithJsonExtension(file_name));
}

void RemoveFile(std::string_view file_name) {
    engine::FileSystem* files = FilesFor("RemoveFile", file_name);
    if (files == nullptr) {
        return;
    }
    // A failed delete is logged but not reported to the caller, who can find out with
    // IsFileExists.
    if (auto removed = files->Delete(Folder::Persistent, file_name); !removed) {
        EngineLog::Error("[RemoveFile] " + removed.GetError().ToString());
    }
}

void RemoveJson(std::string_view file_name) {
    RemoveFile(WithJsonExtension(file_name));
}

bool CloneFile(std::string_view from, std::string_view to) {
    engine::FileSystem* files = FilesFor("CloneFile", from);
    // The second name is examined only when the first has passed, so one call logs at most one
    // refusal.
    if (files == nullptr || FilesFor("CloneFile", to) == nullptr) {
        return false;
    }
    if (!files->Exists(Folder::Persistent, from)) {
        return false;
    }
    // This test has to come before the write, because WriteBytes is given no instruction to spare
    // an existing file.
    if (files->Exists(Folder::Persistent, to)) {
        EngineLog::Error(fmt::format("[CloneFile] {} exists already", to));
        return false;
    }
    // The whole content is held in memory between the read and the write, so this suits small
    // files.
    auto bytes = files->ReadBytes(Folder::Persistent, from);
    if (!bytes) {
        EngineLog::Error("[CloneFile] " + bytes.GetError().ToString());
        return false;
    }
    if (auto written = files->WriteBytes(Folder::Persistent, to, bytes.Value()); !written) {
        EngineLog::Error("[CloneFile] " + written.GetError().ToString());
        return false;
    }
    return true;
}

bool CloneJson(std::string_view from, std::string_view to) {
    return CloneFile(WithJsonExtension(from), WithJsonExtension(to));
}

namespace detail {

bool WriteSaveFile(std::string_view file_name, std::string_view type, const std::string& data_text) {
    engine::FileSystem* files = FilesFor("SaveFile", file_name);
    if (files == nullptr) {
        return false;
    }
    EngineLog::Warning(fmt::format("Save file {}/{}", files->PersistentPath().string(), file_name));
    Json envelope = Json::object();
    envelope["type"] = std::string(type);
    envelope["md5"] = engine::Md5Hex(data_text);
    // The record goes in as a string, not as a nested object: {"a":1} is stored as "{\"a\":1}".
    // Parsing the envelope therefore returns exactly the text that was hashed, whatever the layout
    // of the envelope itself.
    envelope["data"] = data_text;
    if (auto written = files->WriteText(Folder::Persistent, file_name, engine::json::Dump(envelope)); !written) {
        EngineLog::Error("[SaveFile] " + written.GetError().ToString());
        return false;
    }
    return true;
}

// Also called by the ReadFile template when the envelope is sound but the record inside does not
// decode, so both stages log in one format.
void LogUnreadableSaveFile(std::string_view file_name, std::string_view reason) {
    EngineLog::Error(fmt::format("[ReadFile] {} is unreadable: {}", file_name, reason));
}

std::optional<std::string> ReadSaveFile(std::string_view file_name, std::string_view type) {
    engine::FileSystem* files = FilesFor("ReadFile", file_name);
    if (files == nullptr) {
        return std::nullopt;
    }
    if (!files->Exists(Folder::Persistent, file_name)) {
        EngineLog::Warning(fmt::format("[ReadFile] {} not found", file_name));
        return std::nullopt;
    }
    auto text = files->ReadText(Folder::Persistent, file_name);
    if (!text) {
        LogUnreadableSaveFile(file_name, text.GetError().ToString());
        return std::nullopt;
    }
    std::string error;
    std::optional<Json> envelope = engine::json::TryParse(text.Value(), &error);
    if (!envelope) {
        LogUnreadableSaveFile(file_name, error);
        return std::nullopt;
    }
    const Json* stored_type = engine::json::Find(*envelope, "type");
    const Json* md5 = engine::json::Find(*envelope, "md5");
    const Json* data = engine::json::Find(*envelope, "data");
    // The kinds are tested before the get_ref calls below, which require the value to be a string.
    if (stored_type == nullptr || !stored_type->is_string() || md5 == nullptr || !md5->is_string() || data == nullptr ||
        !data->is_string()) {
        LogUnreadableSaveFile(file_name, "not a saved record");
        return std::nullopt;
    }
    // The type is compared before the checksum, so an intact file of another kind is reported by
    // its kind.
    if (stored_type->get_ref<const std::string&>() != type) {
        LogUnreadableSaveFile(file_name, "it holds \"" + stored_type->get<std::string>() + "\", not \"" +
                                             std::string(type) + "\"");
        return std::nullopt;
    }
    // This refers into the local envelope; the return statement copies the text into the optional
    // before the envelope is destroyed.
    const std::string& data_text = data->get_ref<const std::string&>();
    if (engine::Md5Hex(data_text) != md5->get_ref<const std::string&>()) {
        LogUnreadableSaveFile(file_name, "checksum mismatch");
        return std::nullopt;
    }
    return data_text;
}

} // namespace detail

void SetAvailableSpaceChecker(AvailableSpaceChecker* checker) {
    InstalledChecker() = checker;
}

bool CheckAvailableSpace(std::uint64_t need_bytes, bool show_window) {
    AvailableSpaceChecker* checker = InstalledChecker();
    // With no checker installed the left side is already true and the pointer is not followed.
    return checker == nullptr || checker->CheckAvailableSpace(need_bytes, show_window);
}

bool CheckAvailableSpace(std::string_view str, bool show_window) {
    AvailableSpaceChecker* checker = InstalledChecker();
    // The text itself is passed on, so how many bytes it needs is for the checker to work out.
    return checker == nullptr || checker->CheckAvailableSpace(str, show_window);
}

} // namespace foundation::Utils
