#pragma once

// Heap allocations counted by replacing the global operator new (allocations.cpp); a benchmark
// reads the counter before and after its loop. Other allocators (Lua's hook) may add to it.

#include <atomic>

namespace zpv::bench {

extern std::atomic<long long> allocations;

inline void countAllocation()
{
    allocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace zpv::bench
