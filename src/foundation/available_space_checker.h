#pragma once

#include "engine/files.h"
#include "foundation/free_space_host.h"

#include <cstdint>
#include <string_view>

namespace foundation {

// Asks, before a file is written, whether the persistent folder has room for it. One per run of the app (the root
// object owns it), so the no-free-space window opens at most once per run.
class AvailableSpaceChecker {
public:
    AvailableSpaceChecker(const engine::FileSystem& files, FreeSpaceHost& host) : m_files(files), m_host(host) {}

    // True when the check is switched off, or when need_bytes, rounded up to whole megabytes, is below the free whole
    // megabytes (equal fails). Otherwise logs "No available disk space to save logs" and, with show_window, opens the
    // no-free-space window if the game has loaded and the window has not been shown in this run.
    bool CheckAvailableSpace(std::uint64_t need_bytes, bool show_window = true);
    // The same for the text's UTF-8 byte count.
    bool CheckAvailableSpace(std::string_view str, bool show_window = true);

    bool WasWindowShown() const { return m_window_shown; }

private:
    const engine::FileSystem& m_files;
    FreeSpaceHost& m_host;
    bool m_window_shown = false;
};

} // namespace foundation
