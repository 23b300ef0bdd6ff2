// Replaces the global operator new of the program it is linked into to count
// calls; a library of its own (zest_allocation_counter), so that only the
// programs that count pay for it. A file of its own too, so that no new is
// inlined next to its free.
#include "tests/support/AllocationCounter.h"
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};
}  // namespace

void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The non-throwing form too (std::stable_sort's buffer comes from it): every
// form of new here must pair with the delete below.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Zest::AllocationCounter {
void Start() {
    gAllocations = 0;
    gCounting = true;
}
long Stop() {
    gCounting = false;
    return gAllocations.load();
}
}  // namespace Zest::AllocationCounter
