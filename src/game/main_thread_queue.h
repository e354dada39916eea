#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace game {

// The one road from other threads onto the main thread. On the main thread an action runs at once, without the
// lock; from another thread it is appended under the lock and runs at the next drain. A drain runs every action
// present, first in first out, while holding the lock; an action that throws ends the drain with its exception,
// the lock released and the actions behind it still queued.
class MainThreadQueue {
public:
    void SetMainThread(std::thread::id id);
    std::thread::id MainThread() const;
    bool IsMainThread() const { return std::this_thread::get_id() == MainThread(); }

    void Execute(std::function<void()> action);
    void Drain();
    std::size_t Size() const;

private:
    mutable std::mutex m_mutex;
    mutable std::mutex m_thread_mutex;
    std::thread::id m_main_thread;
    std::deque<std::function<void()>> m_actions;
};

} // namespace game
