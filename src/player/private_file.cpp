#include "player/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace player::PrivateFile {

namespace {

constexpr mode_t OWNER_ONLY = S_IRUSR | S_IWUSR;

// The engine's atomic write goes through "<path>.tmp" and keeps the mode of an existing file; created here first,
// that file (and so the renamed result) is owner-only from its first byte.
void PrepareTemporary(const std::filesystem::path& path) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, OWNER_ONLY);
    if (fd < 0) {
        return;
    }
    static_cast<void>(::fchmod(fd, OWNER_ONLY));
    ::close(fd);
}

} // namespace

engine::FileResult<void> Write(engine::FileSystem& files, std::string_view path, std::string_view text) {
    if (!engine::FileSystem::IsSafeRelativePath(path)) {
        return files.WriteText(engine::Folder::Persistent, path, text);
    }
    const std::filesystem::path full = files.PersistentPath() / std::filesystem::path(std::string(path));
    PrepareTemporary(full);
    auto written = files.WriteText(engine::Folder::Persistent, path, text);
    if (written) {
        static_cast<void>(::chmod(full.c_str(), OWNER_ONLY));
    }
    return written;
}

void Protect(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    PrepareTemporary(path);
    if (std::filesystem::exists(path, ec)) {
        static_cast<void>(::chmod(path.c_str(), OWNER_ONLY));
    }
}

} // namespace player::PrivateFile
