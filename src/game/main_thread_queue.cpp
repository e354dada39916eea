/*
 * Hands actions from other threads to the main thread through a locked queue.
 */
#include "game/main_thread_queue.h"

#include <utility>

namespace game {

void MainThreadQueue::SetMainThread(std::thread::id id) {
    std::lock_guard lock(m_thread_mutex);
    m_main_thread = id;
}

std::thread::id MainThreadQueue::MainThread() const {
    std::lock_guard lock(m_thread_mutex);
    return m_main_thread;
}

void MainThreadQueue::Execute(std::function<void()> action) {
    if (!action) {
        return;
    }
    // Until SetMainThread is called the stored id matches no running thread, so every action is
    // queued.
    if (IsMainThread()) {
        action();
        return;
    }
    std::lock_guard lock(m_mutex);
    m_actions.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    // The mutex is not recursive: an action must not call Drain or Size on this queue. Execute is
    // fine when the drain runs on the main thread, as it then bypasses this lock.
    std::lock_guard lock(m_mutex);
    while (!m_actions.empty()) {
        std::function<void()> action = std::move(m_actions.front());
        // Removed before it runs, so an action that throws is not repeated by the next drain.
        m_actions.pop_front();
        action();
    }
}

std::size_t MainThreadQueue::Size() const {
    std::lock_guard lock(m_mutex);
    return m_actions.size();
}

} // namespace game
