#pragma once
// Row kernels behind MemoryImage's hot loops. Level 0 is the plain reference
// written from the blending formulas; the SIMD levels must match it byte for
// byte (tests compare them exhaustively and on random rows).
#include <cstdint>

namespace Zest::Pixel {

struct Kernels {
    // d[i] = c
    void (*fillOpaque)(uint32_t* d, int32_t n, uint32_t c);
    // FillRect blend of c (alpha 1..254) over d.
    void (*fillBlend)(uint32_t* d, int32_t n, uint32_t c);
    // Normal blit, white colour: onto a destination flagged opaque, and onto
    // one that may be transparent.
    void (*overOpaque)(uint32_t* d, const uint32_t* s, int32_t n);
    void (*overBlend)(uint32_t* d, const uint32_t* s, int32_t n);
    // Normal blit with colour c (not white).
    void (*overTint)(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c);
    // Additive blits: white or colour c, source without or with partial alpha.
    void (*addPlain)(uint32_t* d, const uint32_t* s, int32_t n);
    void (*addAlpha)(uint32_t* d, const uint32_t* s, int32_t n);
    void (*addTintPlain)(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c);
    void (*addTintAlpha)(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c);
    // d[i] = premultiplied s[i] (the display copy).
    void (*premultiply)(uint32_t* d, const uint32_t* s, int32_t n);
    // d[i] = row[index[i]]
    void (*gather)(uint32_t* d, const uint32_t* row, const int32_t* index, int32_t n);
    // d[i] = the bilinear sample at 16.16 (u + i du, v + i dv) (Bilinear.h).
    void (*bilinearRow)(uint32_t* d, const uint32_t* bits, int32_t stride, int64_t u, int64_t v, int64_t du, int64_t dv,
                        int32_t n);
    // overOpaque over rows rows of width pixels; strides in pixels.
    void (*overOpaqueRect)(uint32_t* d, intptr_t dStride, const uint32_t* s, intptr_t sStride, int32_t width,
                           int32_t rows);
    // overTint for a wholly opaque source.
    void (*overTintOpaqueSource)(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c);
    // addAlpha over rows rows of width pixels; strides in pixels.
    void (*addAlphaRect)(uint32_t* d, intptr_t dStride, const uint32_t* s, intptr_t sStride, int32_t width,
                         int32_t rows);
};

const Kernels& ScalarKernels();
const Kernels* Sse2Kernels();  // null when not built for this machine
const Kernels* Avx2Kernels();
const Kernels* Avx512Kernels();
// The kernels of the level in effect (see SetPixelKernelLevel).
const Kernels& Active();

}  // namespace Zest::Pixel
