#include "engine/pooled_storage.h"

#include <array>

namespace engine {

namespace {

constexpr std::size_t CLASS_BYTES = 16;
constexpr std::size_t CLASSES = 24; // blocks of up to 384 bytes
// Kept per class and thread at most; what a burst frees beyond that goes back to the heap.
constexpr std::size_t KEPT_PER_CLASS = 4096;

struct FreeBlock {
    FreeBlock* next;
};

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
    if (c >= CLASSES || kept.closed || kept.counts[c] >= KEPT_PER_CLASS) {
        ::operator delete(block);
        return;
    }
    auto* free_block = ::new (block) FreeBlock{kept.heads[c]};
    kept.heads[c] = free_block;
    ++kept.counts[c];
}

std::size_t PoolKeptBlocks() noexcept {
    std::size_t total = 0;
    for (std::size_t count : t_kept.counts) {
        total += count;
    }
    return total;
}

} // namespace engine
