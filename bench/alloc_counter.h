#pragma once

// Counts heap allocations of the whole benchmark program (the global operator new is replaced
// once, in alloc_counter.cpp), so benchmarks can report allocations per frame.
namespace bench {
long long AllocationCount();
} // namespace bench
