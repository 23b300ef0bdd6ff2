#include "framework/platform/MemoryUse.h"
#include <malloc.h>
#include <unistd.h>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define ZEST_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEST_ASAN_HEAP 1
#endif
#endif
#ifdef ZEST_ASAN_HEAP
// From the sanitizer runtime (GCC ships no header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Zest {

MemoryUse ReadMemoryUse() {
    MemoryUse use;
    if (FILE* f = fopen("/proc/self/statm", "r")) {
        unsigned long size = 0, resident = 0;
        if (fscanf(f, "%lu %lu", &size, &resident) == 2) use.residentBytes = resident * size_t(sysconf(_SC_PAGESIZE));
        fclose(f);
    }
#ifdef ZEST_ASAN_HEAP
    use.heapBytes = __sanitizer_get_current_allocated_bytes();
    use.fromSanitizer = true;
#else
    // Blocks from the arenas plus the large ones malloc maps on their own.
    const struct mallinfo2 info = mallinfo2();
    use.heapBytes = info.uordblks + info.hblkhd;
#endif
    return use;
}

}  // namespace Zest
