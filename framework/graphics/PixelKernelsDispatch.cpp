/*
 * Chooses which table of pixel kernels the program uses. The best level that both the build and
 * the processor support is found once. The default level is that best, lowered by a single digit
 * 0–3 in ZEST_PIXEL_LEVEL. SetPixelKernelLevel clamps a level to 0..best and publishes its table
 * and level; Active and GetPixelKernelLevel apply the default on first use.
 */
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelKernels.h"

namespace Zest {

namespace {

int32_t DetectBest() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    // A table builder returns null where its code was not built, which skips that level.
    if (Pixel::Avx512Kernels() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return 3;
    if (Pixel::Avx2Kernels() && __builtin_cpu_supports("avx2")) return 2;
    if (Pixel::Sse2Kernels() && __builtin_cpu_supports("sse2")) return 1;
#endif
    return 0;
}

std::atomic<const Pixel::Kernels*>& Current() {
    static std::atomic<const Pixel::Kernels*> current{nullptr};
    return current;
}

std::atomic<int32_t> gLevel{-1};

// Steps down to the next level whose table exists, ending at the scalar kernels, so the result is
// never null.
const Pixel::Kernels* ForLevel(int32_t level) {
    if (level >= 3 && Pixel::Avx512Kernels()) return Pixel::Avx512Kernels();
    if (level >= 2 && Pixel::Avx2Kernels()) return Pixel::Avx2Kernels();
    if (level >= 1 && Pixel::Sse2Kernels()) return Pixel::Sse2Kernels();
    return &Pixel::ScalarKernels();
}

}  // namespace

int32_t GetBestPixelKernelLevel() {
    static const int32_t best = DetectBest();
    return best;
}

int32_t DefaultPixelKernelLevel(const char* environmentValue, int32_t best) {
    const char* v = environmentValue;
    // Only a lone digit counts: "2" with best 3 gives 2, "3" with best 1 gives 1, and "12" gives
    // best.
    if (!v || v[0] < '0' || v[0] > '3' || v[1] != '\0') return best;
    return std::min(best, int32_t(v[0] - '0'));
}

namespace {

int32_t DefaultLevel() {
    static const int32_t level = DefaultPixelKernelLevel(std::getenv("ZEST_PIXEL_LEVEL"), GetBestPixelKernelLevel());
    return level;
}

}  // namespace

int32_t SetPixelKernelLevel(int32_t level) {
    int32_t best = GetBestPixelKernelLevel();
    if (level > best) level = best;
    if (level < 0) level = 0;
    Current().store(ForLevel(level));
    gLevel.store(level);
    return level;
}

int32_t GetPixelKernelLevel() {
    if (gLevel.load() < 0) SetPixelKernelLevel(DefaultLevel());
    return gLevel.load();
}

namespace Pixel {

const Kernels& Active() {
    const Kernels* k = Current().load(std::memory_order_relaxed);
    if (!k) {
        SetPixelKernelLevel(DefaultLevel());
        k = Current().load();
    }
    return *k;
}

}  // namespace Pixel

}  // namespace Zest
