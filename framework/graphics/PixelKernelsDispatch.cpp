#include <atomic>
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelKernels.h"

namespace Zest {

namespace {

int32_t DetectBest() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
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

int32_t SetPixelKernelLevel(int32_t level) {
    int32_t best = GetBestPixelKernelLevel();
    if (level > best) level = best;
    if (level < 0) level = 0;
    Current().store(ForLevel(level));
    gLevel.store(level);
    return level;
}

int32_t GetPixelKernelLevel() {
    if (gLevel.load() < 0) SetPixelKernelLevel(GetBestPixelKernelLevel());
    return gLevel.load();
}

namespace Pixel {

const Kernels& Active() {
    const Kernels* k = Current().load(std::memory_order_relaxed);
    if (!k) {
        SetPixelKernelLevel(GetBestPixelKernelLevel());
        k = Current().load();
    }
    return *k;
}

}  // namespace Pixel

}  // namespace Zest
