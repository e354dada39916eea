/*
 * Runs queued jobs on threads that are started only when the backlog exceeds the idle ones, up to
 * a limit. One mutex guards the queue, idle count and thread list. Threads then stay until
 * shutdown, which lets them drain the queue.
 */
#include "server/growing_thread_pool.h"

#include <algorithm>
#include <utility>

namespace server {

// A limit of 0 becomes 1, as otherwise no job would ever run.
GrowingThreadPool::GrowingThreadPool(std::size_t max_threads) : m_max_threads(std::max<std::size_t>(max_threads, 1)) {}

GrowingThreadPool::~GrowingThreadPool() {
    shutdown();
}

void GrowingThreadPool::enqueue(std::function<void()> fn) {
    std::lock_guard lock(m_mutex);
    if (m_shut_down) {
        return;
    }
    m_jobs.push_back(std::move(fn));
    // Idle threads that were woken but have not taken their job yet still count as idle.
    if (m_jobs.size() > m_idle && m_threads.size() < m_max_threads) {
        m_threads.emplace_back([this] { Work(); });
    }
    m_changed.notify_one();
}

void GrowingThreadPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_shut_down = true;
        // Taken out so the joins run without the lock, which workers need to finish; a second call
        // finds none to join.
        threads = std::move(m_threads);
        m_threads.clear();
    }
    m_changed.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

std::size_t GrowingThreadPool::ThreadCount() const {
    std::lock_guard lock(m_mutex);
    return m_threads.size();
}

void GrowingThreadPool::Work() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            ++m_idle;
            m_changed.wait(lock, [this] { return m_shut_down || !m_jobs.empty(); });
            --m_idle;
            // Empty after the wait means shutdown.
            if (m_jobs.empty()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs unlocked, so other workers proceed and the job may itself enqueue.
        job();
    }
}

} // namespace server
