/*
 * Blocks every job on one shared flag to make the pool's growth visible: with a cap of three, five
 * jobs leave three running and two queued until the flag is set and shutdown runs the rest.
 */
#include "server/growing_thread_pool.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace {

using server::GrowingThreadPool;

TEST(GrowingThreadPoolTest, ThreadsStartAsJobsWaitUpToTheCapAndEveryJobRuns) {
    GrowingThreadPool pool(3);
    EXPECT_EQ(pool.ThreadCount(), 0u) << "no thread before there is work";
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int running = 0;
    int done = 0;
    for (int i = 0; i < 5; ++i) {
        pool.enqueue([&] {
            std::unique_lock lock(mutex);
            ++running;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
            ++done;
            changed.notify_all();
        });
    }
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return running == 3; }));
    }
    EXPECT_EQ(pool.ThreadCount(), 3u);
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    pool.shutdown();
    // Needs no lock, because shutdown has already ended the threads that changed the count.
    EXPECT_EQ(done, 5) << "shutdown runs what was queued";
    EXPECT_EQ(pool.ThreadCount(), 0u);
}

} // namespace
