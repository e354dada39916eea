#pragma once

#include "engine/error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Error kinds of file operations.
inline constexpr std::string_view FILE_ERROR_UNSAFE_PATH = "UnsafePath";
inline constexpr std::string_view FILE_ERROR_NOT_FOUND = "NotFound";
inline constexpr std::string_view FILE_ERROR_IO = "IoError";

// A value or the Error that stopped it; file operations never throw for bad names or I/O failures.
template <class T> class FileResult {
public:
    FileResult(T value) : m_value(std::move(value)) {}     // NOLINT: implicit so operations can return a value
    FileResult(Error error) : m_error(std::move(error)) {} // NOLINT: likewise for errors

    bool Ok() const { return m_value.has_value(); }
    explicit operator bool() const { return Ok(); }
    // Asking a failed result for its value is a programming error.
    const T& Value() const& {
        CheckHasValue();
        return *m_value;
    }
    T Value() && {
        CheckHasValue();
        return std::move(*m_value);
    }
    const Error& GetError() const { return m_error; }

private:
    void CheckHasValue() const {
        if (!m_value) {
            throw std::logic_error("FileResult has no value: " + m_error.ToString());
        }
    }

    std::optional<T> m_value;
    Error m_error;
};

template <> class FileResult<void> {
public:
    FileResult() = default;
    FileResult(Error error) : m_error(std::move(error)), m_failed(true) {} // NOLINT: implicit like the above

    bool Ok() const { return !m_failed; }
    explicit operator bool() const { return Ok(); }
    const Error& GetError() const { return m_error; }

private:
    Error m_error;
    bool m_failed = false;
};

enum class Folder { Persistent, Cache, Streaming };

// Who may read a written file: everyone (0644), or its owner alone (0600) for files that hold credentials.
enum class FileAccess { Shared, OwnerOnly };

// Writes <path>.tmp, flushes it to disk and renames it over path, so readers see the old or the new content
// and never a half-written file. The file gets the given access on every write, whatever an earlier file or a
// left-over temporary had. The parent folder must exist.
FileResult<void> WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                 FileAccess access = FileAccess::Shared);

// The game's files under one root: persistent data, a cache the game may lose, and the built-in assets
// (read-only by convention; tests write there to set them up). Sub-folders are created when first needed.
//
// Every operation takes a relative path that must pass IsSafeRelativePath; anything else fails with
// FILE_ERROR_UNSAFE_PATH before the disk is touched, so a name from the server or a save file cannot reach
// outside the root. Not safe for two writers of the same file at once.
class FileSystem {
public:
    explicit FileSystem(std::filesystem::path root) : m_root(std::move(root)) {}

    std::filesystem::path PersistentPath() const { return FolderPath(Folder::Persistent); }
    std::filesystem::path CachePath() const { return FolderPath(Folder::Cache); }
    std::filesystem::path StreamingPath() const { return FolderPath(Folder::Streaming); }
    // Creates the folder if it is missing, so the path can be handed to code that expects it to exist.
    std::filesystem::path FolderPath(Folder folder) const;

    // One name: non-empty, not "." or "..", no "/", "\", or NUL.
    static bool IsSafeFileName(std::string_view name);
    // Safe names joined by single "/", no leading or trailing "/".
    static bool IsSafeRelativePath(std::string_view path);

    // Text is returned as stored except that a leading UTF-8 byte order mark is dropped.
    FileResult<std::string> ReadText(Folder folder, std::string_view path) const;
    FileResult<std::string> ReadBytes(Folder folder, std::string_view path) const;
    // Atomic (see WriteFileAtomic); creates missing parent folders.
    FileResult<void> WriteText(Folder folder, std::string_view path, std::string_view text,
                               FileAccess access = FileAccess::Shared);
    FileResult<void> WriteBytes(Folder folder, std::string_view path, std::string_view bytes,
                                FileAccess access = FileAccess::Shared);
    bool Exists(Folder folder, std::string_view path) const;
    // Removing a file that is not there succeeds.
    FileResult<void> Delete(Folder folder, std::string_view path);
    // Names of the entries (files and folders) in subdir, sorted; subdir "" is the folder itself.
    FileResult<std::vector<std::string>> List(Folder folder, std::string_view subdir = "") const;
    FileResult<uint64_t> FileSize(Folder folder, std::string_view path) const;
    // Milliseconds since 1970-01-01T00:00:00Z.
    FileResult<int64_t> LastWriteTime(Folder folder, std::string_view path) const;

    // Space left for the folder's file system, or the override when one is set.
    FileResult<uint64_t> FreeBytes(Folder folder) const;
    void SetFreeBytesOverride(std::optional<uint64_t> bytes) { m_free_bytes_override = bytes; }

    // The folder's path, without creating it.
    std::filesystem::path FolderPathNoCreate(Folder folder) const;

private:
    FileResult<std::filesystem::path> Resolve(Folder folder, std::string_view path) const;

    std::filesystem::path m_root;
    std::optional<uint64_t> m_free_bytes_override;
};

} // namespace engine
