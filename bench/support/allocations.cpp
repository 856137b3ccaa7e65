#include "bench/support/allocations.h"

#include <cstdlib>
#include <new>

namespace zpv::bench {
std::atomic<long long> allocations{0};
}

void *operator new(std::size_t size)
{
    zpv::bench::countAllocation();
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
