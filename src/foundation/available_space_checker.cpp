/*
 * Weighs the size of a coming write against the free space, both in whole megabytes, and reports a
 * shortage by log and window.
 */
#include "foundation/available_space_checker.h"

#include "foundation/disk_space.h"
#include "foundation/engine_log.h"

#include <cmath>

namespace foundation {

bool AvailableSpaceChecker::CheckAvailableSpace(std::uint64_t need_bytes, bool show_window) {
    if (!m_host.ShouldCheckFreeSpace()) {
        return true;
    }
    const std::uint64_t free = DiskSpace::FreeMegabytes(m_files);
    // Single precision, as the limit was tuned with; a file is never near 2^24 MB.
    const auto need = static_cast<std::uint64_t>(std::ceil(static_cast<float>(need_bytes) / 1024.0f / 1024.0f));
    // 1 byte rounds up to 1 MB, so it needs at least 2 MB free to pass.
    if (need < free) {
        return true;
    }
    EngineLog::Debug("No available disk space to save logs");
    if (show_window && !m_window_shown && m_host.IsGameLoaded()) {
        // Set before the call, so that a check made while the window opens cannot open another.
        m_window_shown = true;
        m_host.OpenNoFreeSpaceWindow();
    }
    return false;
}

bool AvailableSpaceChecker::CheckAvailableSpace(std::string_view str, bool show_window) {
    return CheckAvailableSpace(static_cast<std::uint64_t>(str.size()), show_window);
}

} // namespace foundation
