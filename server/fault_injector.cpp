/*
 * Keeps a queue of armed faults that are taken one hit at a time, and parks threads whose answers
 * are to be held. One mutex guards all state, and one condition variable serves both sides: it
 * wakes held threads on a release and waiting callers when the number of held answers changes.
 */
#include "server/fault_injector.h"

#include <utility>

namespace server {

bool IsFaultBeforeApplying(FaultKind kind) {
    switch (kind) {
    case FaultKind::DropConnection:
    case FaultKind::HoldAnswer:
    case FaultKind::OtherSessionKey:
    case FaultKind::NewerVersion:
        return false;
    case FaultKind::Status500:
    case FaultKind::Status204:
    case FaultKind::Redirect302:
    case FaultKind::NonJsonBody:
    case FaultKind::ErrorText:
    case FaultKind::SequenceError:
        return true;
    }
    return true;
}

void FaultInjector::Add(Fault fault) {
    if (fault.times <= 0) {
        return;
    }
    std::lock_guard lock(m_mutex);
    m_faults.push_back(std::move(fault));
}

void FaultInjector::Clear() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

std::optional<Fault> FaultInjector::Take(const std::string& file, const std::string& action, bool before_applying) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        // A fault of the other phase is passed over but stays armed for a later call with the
        // opposite flag.
        if (IsFaultBeforeApplying(it->kind) != before_applying) {
            continue;
        }
        if (!it->target.empty() && it->target != file && (action.empty() || it->target != action)) {
            continue;
        }
        // Copied first because erase invalidates `it`; the copy still shows the count before this
        // use.
        Fault taken = *it;
        if (--it->times <= 0) {
            m_faults.erase(it);
        }
        return taken;
    }
    return std::nullopt;
}

void FaultInjector::Hold() {
    std::unique_lock lock(m_mutex);
    if (m_shut_down) {
        return;
    }
    // Waiting for the generation to change means that an earlier ReleaseHeld does not let this
    // hold through, while one call frees all threads held at that moment.
    const uint64_t generation = m_release_generation;
    ++m_held;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_shut_down || m_release_generation != generation; });
    --m_held;
    m_changed.notify_all();
}

void FaultInjector::ReleaseHeld() {
    std::lock_guard lock(m_mutex);
    ++m_release_generation;
    m_changed.notify_all();
}

bool FaultInjector::WaitForHeld(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_held >= count; });
}

size_t FaultInjector::HeldCount() const {
    std::lock_guard lock(m_mutex);
    return m_held;
}

void FaultInjector::Shutdown() {
    std::lock_guard lock(m_mutex);
    m_shut_down = true;
    m_changed.notify_all();
}

void FaultInjector::SetRedirect(std::string entry_point) {
    std::lock_guard lock(m_mutex);
    m_redirect = std::move(entry_point);
}

std::string FaultInjector::Redirect() const {
    std::lock_guard lock(m_mutex);
    return m_redirect;
}

} // namespace server
