/*
 * Answers free-space queries through the engine's file system; a failed query reads the same as a
 * full disk.
 */
#include "foundation/disk_space.h"

namespace foundation {

std::uint64_t DiskSpace::FreeSpece(const engine::FileSystem& files) {
    const auto free = files.FreeBytes(engine::Folder::Persistent);
    return free ? free.Value() : 0;
}

std::uint64_t DiskSpace::FreeMegabytes(const engine::FileSystem& files) {
    return FreeSpece(files) / BYTES_PER_MEGABYTE;
}

} // namespace foundation
