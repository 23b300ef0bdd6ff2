#pragma once
#include <cstddef>

namespace Zest {

// What the process holds in memory, for long runs that look for growth.
struct MemoryUse {
    size_t residentBytes = 0;  // the resident set; 0 when it cannot be read
    // The bytes of live heap allocations. Under AddressSanitizer the resident
    // set is swollen by its quarantine of freed blocks, so the heap figure
    // comes from the sanitizer's allocator there and from malloc otherwise.
    size_t heapBytes = 0;
    bool fromSanitizer = false;  // heapBytes is the sanitizer allocator's
};

MemoryUse ReadMemoryUse();

}  // namespace Zest
