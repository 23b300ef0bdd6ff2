/*
 * Reports no SSE2 or AVX2 kernel table: both lookups return null.
 */
#include "framework/graphics/PixelKernels.h"

namespace Zest::Pixel {

const Kernels* Sse2Kernels() { return nullptr; }
const Kernels* Avx2Kernels() { return nullptr; }

}  // namespace Zest::Pixel
