#include "engine/promise.h"
#include "engine/pooled_storage.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using engine::FirstInPlaceList;
using engine::InlineCallback;

// A callable held in place and one too big for that: each runs where it was moved to, and what it captured goes
// exactly once, when the last holder goes (a leak or a double free shows in the capture's use count).
TEST(PooledStorageTest, ACallbackRunsAfterMovesAndFreesItsCaptureOnceWhetherHeldInPlaceOrNot) {
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "too big to hold in place" : "held in place");
        auto capture = std::make_shared<int>(0);
        {
            std::array<char, 96> padding{};
            InlineCallback<void(int)> first;
            if (big) {
                first = InlineCallback<void(int)>([capture, padding](int v) mutable { *capture += v + padding[0]; });
            } else {
                first = InlineCallback<void(int)>([capture](int v) { *capture += v; });
            }
            EXPECT_EQ(capture.use_count(), 2);
            InlineCallback<void(int)> second(std::move(first));
            EXPECT_FALSE(static_cast<bool>(first));
            second(2);
            std::vector<InlineCallback<void(int)>> moved;
            moved.push_back(std::move(second));
            moved.emplace_back([capture](int v) { *capture += 10 * v; });
            moved.reserve(64); // moves both again
            moved[0](1);
            moved[1](1);
            EXPECT_EQ(*capture, 13);
            EXPECT_EQ(capture.use_count(), 3);
            moved[1] = std::move(moved[0]);
            EXPECT_EQ(capture.use_count(), 2);
        }
        EXPECT_EQ(capture.use_count(), 1);
    }
}

TEST(PooledStorageTest, AListKeepsItsEntriesInOrderAcrossTheFirstAndTheRestAndMovesWhole) {
    FirstInPlaceList<std::string> list;
    EXPECT_TRUE(list.empty());
    for (const char* text : {"a", "b", "c"}) {
        list.push_back(text);
    }
    FirstInPlaceList<std::string> moved(std::move(list));
    EXPECT_EQ(list.size(), 0U);
    ASSERT_EQ(moved.size(), 3U);
    EXPECT_EQ(moved[0] + moved[1] + moved[2], "abc");
}

// A freed block is handed out again by the next request of its size, and blocks freed on a thread that then ends
// do not stay with it.
TEST(PooledStorageTest, FreedBlocksAreReusedAndAThreadsKeptBlocksGoWithIt) {
    void* first = engine::PoolAllocate(40);
    const std::size_t kept = engine::PoolKeptBlocks();
    engine::PoolFree(first, 40);
    EXPECT_EQ(engine::PoolKeptBlocks(), kept + 1);
    void* again = engine::PoolAllocate(33); // same size class
    EXPECT_EQ(again, first);
    engine::PoolFree(again, 33);

    std::size_t kept_on_thread = 0;
    std::thread worker([&kept_on_thread] {
        engine::Promise<int> promise;
        int seen = 0;
        promise.Then([&seen](int v) { seen = v; });
        promise.Resolve(7);
        kept_on_thread = seen == 7 ? engine::PoolKeptBlocks() : 0;
    });
    worker.join();
    EXPECT_GT(kept_on_thread, 0U);
}

// The largest blocks are kept only up to a quarter megabyte per size class: a burst of frees beyond that goes back to
// the heap instead of staying with the thread.
TEST(PooledStorageTest, KeptBlocksOfTheLargestClassStayWithinTheirByteBudget) {
    constexpr std::size_t BYTES = 1000;
    std::vector<void*> blocks(400);
    for (void*& block : blocks) {
        block = engine::PoolAllocate(BYTES);
    }
    const std::size_t kept = engine::PoolKeptBlocks();
    for (void* block : blocks) {
        engine::PoolFree(block, BYTES);
    }
    const std::size_t added = engine::PoolKeptBlocks() - kept;
    EXPECT_GT(added, 0U);
    EXPECT_LE(added * 1008, 256U * 1024U);
    // What was kept is handed out again.
    for (void*& block : blocks) {
        block = engine::PoolAllocate(BYTES);
    }
    EXPECT_EQ(engine::PoolKeptBlocks(), kept);
    for (void* block : blocks) {
        engine::PoolFree(block, BYTES);
    }
}

#if defined(__SANITIZE_ADDRESS__)
// A block waiting in the pool is poisoned, so a use after free of pooled storage (a component read after its object
// went) is still reported by the sanitizer build.
TEST(PooledStorageDeathTest, AUseOfABlockWaitingInThePoolIsReported) {
    EXPECT_DEATH(
        {
            auto* block = static_cast<volatile char*>(engine::PoolAllocate(48));
            engine::PoolFree(const_cast<char*>(block), 48);
            block[8] = 1;
        },
        "use-after-poison");
}
#endif

} // namespace
