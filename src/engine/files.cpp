/*
 * Reads, writes and inspects files under a few fixed folders below one root. Calls that take a
 * relative path first pass it through Resolve, which refuses anything that could step outside the
 * folder, and then work on the full path. Failures come back as an Error inside the FileResult,
 * with separate kinds for an unsafe path, a missing file and other I/O trouble. Writes go to a
 * temporary file that is synced and then renamed over the target, so a reader sees either the old
 * content or the new.
 */
#include "engine/files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

Error UnsafePath(std::string_view path) {
    return Error(std::string(FILE_ERROR_UNSAFE_PATH), "refusing unsafe path \"" + std::string(path) + "\"");
}

Error IoError(const std::string& what, const fs::path& path, const std::string& reason) {
    return Error(std::string(FILE_ERROR_IO), what + " " + path.generic_string() + ": " + reason);
}

Error NotFound(const fs::path& path) {
    return Error(std::string(FILE_ERROR_NOT_FOUND), "no such file " + path.generic_string());
}

// Closes the descriptor however the write ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // The descriptor is forgotten before the result is known, so it is closed at most once: the
    // destructor does nothing after an explicit Close, and a failed close is not retried on a
    // number that may since have been reused.
    bool Close() {
        if (m_fd < 0) {
            return true;
        }
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0;
    }

private:
    int m_fd;
};

std::string ErrnoText(int error_number) {
    return std::system_category().message(error_number);
}

// Returns success only once the bytes are written, synced and the descriptor closed. On failure a
// partial file may remain; WriteFileAtomic removes it.
FileResult<void> WriteAndSync(const fs::path& path, std::string_view bytes, FileAccess access) {
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (fd.Get() < 0) {
        return IoError("cannot create", path, ErrnoText(errno));
    }
    // A temporary file left by an earlier run keeps its old mode through O_CREAT; set it before any byte lands.
    if (::fchmod(fd.Get(), mode) != 0) {
        return IoError("cannot set the access of", path, ErrnoText(errno));
    }
    size_t written = 0;
    while (written < bytes.size()) {
        // One call may take fewer bytes than asked. If 4 of 10 are accepted, the next pass writes
        // 6 from offset 4. Empty input skips the loop and leaves an empty file.
        const ssize_t n = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return IoError("cannot write", path, ErrnoText(errno));
        }
        written += static_cast<size_t>(n);
    }
    // Without the sync a crash soon after the rename can leave an empty file where the old one was.
    if (::fsync(fd.Get()) != 0) {
        return IoError("cannot flush", path, ErrnoText(errno));
    }
    // Closed by hand because some write errors surface only here, and the destructor would drop
    // the result.
    if (!fd.Close()) {
        return IoError("cannot close", path, ErrnoText(errno));
    }
    return {};
}

FileResult<std::string> ReadWhole(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        return NotFound(path);
    }
    // On some platforms a directory can be opened as a stream and fails only when read, so it is
    // turned away here with a clear reason.
    if (!fs::is_regular_file(status)) {
        return IoError("cannot read", path, "not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return IoError("cannot open", path, ErrnoText(errno));
    }
    std::ostringstream content;
    // An empty file inserts no characters, which sets the fail bit on content, not on in; the
    // result is still a valid empty string.
    content << in.rdbuf();
    if (in.bad()) {
        return IoError("cannot read", path, "read failed");
    }
    return std::move(content).str();
}

} // namespace

// The target is touched only by the rename, so a failure before it leaves the old file as it was.
// The parent folder must already exist.
FileResult<void> WriteFileAtomic(const fs::path& path, std::string_view bytes, FileAccess access) {
    fs::path temp = path;
    // Appended to the full name, so "save.json" goes through "save.json.tmp". Staying in the same
    // folder keeps both on one file system, which the rename needs. A leftover from an earlier run
    // is simply overwritten.
    temp += ".tmp";
    if (auto written = WriteAndSync(temp, bytes, access); !written) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return written;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return IoError("cannot replace", path, ec.message());
    }
    return {};
}

fs::path FileSystem::FolderPathNoCreate(Folder folder) const {
    switch (folder) {
    case Folder::Persistent:
        return m_root / "persistent";
    case Folder::Cache:
        return m_root / "cache";
    case Folder::Streaming:
        return m_root / "streaming";
    }
    // Reached only by a value outside the enum.
    return m_root / "persistent";
}

// Creates the folder on the way but ignores failure, so the returned path is not proof that the
// folder exists.
fs::path FileSystem::FolderPath(Folder folder) const {
    fs::path path = FolderPathNoCreate(folder);
    std::error_code ignored;
    fs::create_directories(path, ignored);
    return path;
}

bool FileSystem::IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the view would
    // end before it. A NUL inside a name would cut the path short at the system call.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Checks each piece between slashes. "a/b.txt" passes as "a" and "b.txt"; "a/../b" fails on "..",
// and "/a", "a//b" and "a/" fail because each has an empty piece.
bool FileSystem::IsSafeRelativePath(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!IsSafeFileName(segment)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

// The check must come before the join: appending an absolute path with / would replace the folder
// instead of extending it. Works on the text alone and creates nothing.
FileResult<fs::path> FileSystem::Resolve(Folder folder, std::string_view path) const {
    if (!IsSafeRelativePath(path)) {
        return UnsafePath(path);
    }
    return FolderPathNoCreate(folder) / fs::path(path);
}

FileResult<std::string> FileSystem::ReadBytes(Folder folder, std::string_view path) const {
    auto full = Resolve(folder, path);
    if (!full) {
        return full.GetError();
    }
    return ReadWhole(full.Value());
}

FileResult<std::string> FileSystem::ReadText(Folder folder, std::string_view path) const {
    auto content = ReadBytes(folder, path);
    if (!content) {
        return content;
    }
    std::string text = std::move(content).Value();
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    // Drops a leading UTF-8 byte order mark so that parsers don't meet it as content; ReadBytes
    // keeps it.
    if (text.starts_with(BOM)) {
        text.erase(0, BOM.size());
    }
    return text;
}

FileResult<void> FileSystem::WriteBytes(Folder folder, std::string_view path, std::string_view bytes,
                                        FileAccess access) {
    auto full = Resolve(folder, path);
    if (!full) {
        return full.GetError();
    }
    std::error_code ec;
    // Folders that already exist are not an error, so only ec tells whether this failed.
    fs::create_directories(full.Value().parent_path(), ec);
    if (ec) {
        return IoError("cannot create folder", full.Value().parent_path(), ec.message());
    }
    return WriteFileAtomic(full.Value(), bytes, access);
}

FileResult<void> FileSystem::WriteText(Folder folder, std::string_view path, std::string_view text, FileAccess access) {
    return WriteBytes(folder, path, text, access);
}

bool FileSystem::Exists(Folder folder, std::string_view path) const {
    auto full = Resolve(folder, path);
    std::error_code ec;
    // An unsafe path counts as absent, and the short circuit keeps Value() from being read on an
    // error.
    return full && fs::exists(full.Value(), ec);
}

// Deleting a file that isn't there succeeds, because remove reports that through its return value
// and not through ec. A folder is removed only when empty.
FileResult<void> FileSystem::Delete(Folder folder, std::string_view path) {
    auto full = Resolve(folder, path);
    if (!full) {
        return full.GetError();
    }
    std::error_code ec;
    fs::remove(full.Value(), ec);
    if (ec) {
        return IoError("cannot delete", full.Value(), ec.message());
    }
    return {};
}

FileResult<std::vector<std::string>> FileSystem::List(Folder folder, std::string_view subdir) const {
    fs::path dir = FolderPathNoCreate(folder);
    // Resolve refuses an empty path, so listing the folder itself has to go around it.
    if (!subdir.empty()) {
        auto full = Resolve(folder, subdir);
        if (!full) {
            return full.GetError();
        }
        dir = full.Value();
    }
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        // A top folder that was never created lists as empty, while a named subfolder that is
        // missing is an error.
        if (subdir.empty()) {
            return std::vector<std::string>{};
        }
        return NotFound(dir);
    }
    std::vector<std::string> names;
    // Uses increment(ec) because ++ would throw. An error ends the loop and is reported below, so
    // a partial list is not returned. Names of files and subfolders are both included, without
    // descending.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) {
        return IoError("cannot list", dir, ec.message());
    }
    // Directory order is unspecified; sorting gives callers a stable result.
    std::sort(names.begin(), names.end());
    return names;
}

FileResult<uint64_t> FileSystem::FileSize(Folder folder, std::string_view path) const {
    auto full = Resolve(folder, path);
    if (!full) {
        return full.GetError();
    }
    std::error_code ec;
    const uintmax_t size = fs::file_size(full.Value(), ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory) {
            return NotFound(full.Value());
        }
        return IoError("cannot size", full.Value(), ec.message());
    }
    return static_cast<uint64_t>(size);
}

FileResult<int64_t> FileSystem::LastWriteTime(Folder folder, std::string_view path) const {
    auto full = Resolve(folder, path);
    if (!full) {
        return full.GetError();
    }
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(full.Value(), ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory) {
            return NotFound(full.Value());
        }
        return IoError("cannot stat", full.Value(), ec.message());
    }
    // The file clock's epoch depends on the implementation, so the time is moved to the system
    // clock first. The result is milliseconds since the Unix epoch: 1.5 seconds after it gives
    // 1500.
    const auto system_time = std::chrono::file_clock::to_sys(time);
    return static_cast<int64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(system_time.time_since_epoch()).count());
}

FileResult<uint64_t> FileSystem::FreeBytes(Folder folder) const {
    // A set override is returned without looking at the disk, even when it is zero.
    if (m_free_bytes_override) {
        return *m_free_bytes_override;
    }
    // The folder may not exist yet; the nearest existing ancestor is on the same file system.
    fs::path probe = FolderPathNoCreate(folder);
    std::error_code ec;
    // With only "/data" present, "/data/app/cache" steps up to "/data/app" and then "/data". The
    // last test stops at the root, which is its own parent.
    while (!fs::exists(probe, ec) && probe.has_parent_path() && probe.parent_path() != probe) {
        probe = probe.parent_path();
    }
    if (probe.empty()) {
        probe = ".";
    }
    const fs::space_info space = fs::space(probe, ec);
    if (ec) {
        return IoError("cannot query free space of", probe, ec.message());
    }
    // Uses available, the space open to an unprivileged process, which can be less than the total
    // free.
    return static_cast<uint64_t>(space.available);
}

} // namespace engine
