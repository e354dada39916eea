#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// The HTTP server's queue of connections: a thread is started only when a connection finds none idle, up to a
// cap, so a few slow or idle connections do not keep the others waiting while an idle server keeps few threads.
// Connections beyond the cap wait in order. Shutdown runs what is queued, then joins every thread.
class GrowingThreadPool : public httplib::TaskQueue {
public:
    explicit GrowingThreadPool(std::size_t max_threads);
    ~GrowingThreadPool() override;
    GrowingThreadPool(const GrowingThreadPool&) = delete;
    GrowingThreadPool& operator=(const GrowingThreadPool&) = delete;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

    std::size_t ThreadCount() const;

private:
    void Work();

    const std::size_t m_max_threads;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0;
    bool m_shut_down = false;
};

} // namespace server
