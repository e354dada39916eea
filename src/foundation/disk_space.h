#pragma once

#include "engine/files.h"

#include <cstdint>

namespace foundation {

class DiskSpace {
public:
    DiskSpace() = delete;

    // Free bytes of the persistent data folder's file system; 0 when the query fails.
    static std::uint64_t FreeSpece(const engine::FileSystem& files);
    // The same in whole megabytes (rounded down).
    static std::uint64_t FreeMegabytes(const engine::FileSystem& files);

    static constexpr std::uint64_t BYTES_PER_MEGABYTE = 1024 * 1024;
};

} // namespace foundation
