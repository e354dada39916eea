/*
 * Holds callbacks until the operation is done, then runs them once in the order they were added.
 */
#include "engine/async_operation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    if (m_done) {
        callback();
        return;
    }
    m_on_completed.push_back(std::move(callback));
}

void AsyncOperation::MarkDone() {
    if (m_done) {
        return;
    }
    // Set before the callbacks run, so one that calls OnCompleted gets its new callback run at
    // once instead of queued.
    m_done = true;
    m_progress = 1.0f;
    auto callbacks = std::move(m_on_completed);
    m_on_completed.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

} // namespace engine
