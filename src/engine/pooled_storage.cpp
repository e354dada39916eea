#include "engine/pooled_storage.h"

#include <algorithm>
#include <array>

// Under the address sanitizer a kept block is poisoned until it is handed out again, so that a use after free of
// pooled storage is still caught while the block waits.
#if defined(__SANITIZE_ADDRESS__)
#define BRANTHOLM_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRANTHOLM_POOL_POISONS 1
#endif
#endif
#ifdef BRANTHOLM_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

constexpr std::size_t CLASS_BYTES = 16;
constexpr std::size_t CLASSES = 64; // blocks of up to 1,024 bytes
// Kept per class and thread at most, in blocks and in bytes; what a burst frees beyond that goes back to the heap.
constexpr std::size_t KEPT_PER_CLASS = 4096;
constexpr std::size_t KEPT_BYTES_PER_CLASS = 256 * 1024;

constexpr std::size_t KeptLimit(std::size_t c) {
    return std::min(KEPT_PER_CLASS, KEPT_BYTES_PER_CLASS / ((c + 1) * CLASS_BYTES));
}

struct FreeBlock {
    FreeBlock* next;
};

// Poisons a block going to wait in the pool (waiting) or unpoisons one leaving it. The link to the next waiting
// block stays readable: the leak checker does not follow pointers kept in poisoned memory, and would report every
// waiting block behind the first as leaked.
void MarkWaiting(void* block, std::size_t c, bool waiting) {
#ifdef BRANTHOLM_POOL_POISONS
    unsigned char* after_link = static_cast<unsigned char*>(block) + sizeof(FreeBlock);
    const std::size_t bytes = (c + 1) * CLASS_BYTES - sizeof(FreeBlock);
    if (waiting) {
        ASAN_POISON_MEMORY_REGION(after_link, bytes);
    } else {
        ASAN_UNPOISON_MEMORY_REGION(after_link, bytes);
    }
#else
    static_cast<void>(block);
    static_cast<void>(c);
    static_cast<void>(waiting);
#endif
}

// Trivially destructible, so that a block freed while the thread's storage goes (a promise held by a static) still
// finds its list; `closed` then sends it to the heap.
struct KeptBlocks {
    std::array<FreeBlock*, CLASSES> heads{};
    std::array<std::size_t, CLASSES> counts{};
    bool closed = false;
};
thread_local KeptBlocks t_kept;

// Frees this thread's kept blocks when the thread ends.
struct Closer {
    Closer() = default;
    Closer(const Closer&) = delete;
    Closer& operator=(const Closer&) = delete;
    ~Closer() {
        t_kept.closed = true;
        for (std::size_t c = 0; c < CLASSES; ++c) {
            while (FreeBlock* block = t_kept.heads[c]) {
                MarkWaiting(block, c, false);
                t_kept.heads[c] = block->next;
                ::operator delete(block);
            }
            t_kept.counts[c] = 0;
        }
    }
};
thread_local Closer t_closer;

std::size_t ClassOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / CLASS_BYTES;
}

} // namespace

void* PoolAllocate(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    if (c >= CLASSES || t_kept.closed) {
        return ::operator new(bytes);
    }
    KeptBlocks& kept = t_kept;
    if (FreeBlock* block = kept.heads[c]) {
        MarkWaiting(block, c, false);
        kept.heads[c] = block->next;
        --kept.counts[c];
        return block;
    }
    // Touched so that the thread's blocks are freed when it ends.
    static_cast<void>(&t_closer);
    return ::operator new((c + 1) * CLASS_BYTES);
}

void PoolFree(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    const std::size_t c = ClassOf(bytes);
    KeptBlocks& kept = t_kept;
    if (c >= CLASSES || kept.closed || kept.counts[c] >= KeptLimit(c)) {
        ::operator delete(block);
        return;
    }
    auto* free_block = ::new (block) FreeBlock{kept.heads[c]};
    kept.heads[c] = free_block;
    ++kept.counts[c];
    MarkWaiting(free_block, c, true);
}

std::size_t PoolKeptBlocks() noexcept {
    std::size_t total = 0;
    for (std::size_t count : t_kept.counts) {
        total += count;
    }
    return total;
}

} // namespace engine
