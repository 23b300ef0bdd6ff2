// Replaces the global operator new of game_bench to count calls.
#include <atomic>
#include <cstdlib>
#include <new>

namespace GameBench {
// Off until set; while it is true, each counted call adds one. Relaxed order is enough because
// only the total is read.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace GameBench

void* operator new(std::size_t n) {
    if (GameBench::counting.load(std::memory_order_relaxed))
        GameBench::allocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-size request is raised to 1 byte so success gives a non-null pointer; failure throws
    // std::bad_alloc.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (GameBench::counting.load(std::memory_order_relaxed))
        GameBench::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
// Forwards to the nothrow single form, so these calls are counted too.
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
