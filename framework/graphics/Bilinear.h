#pragma once
// The bilinear sample of the rotated and sub-pixel blits, one pixel at a time:
// the form every faster sampler must match.
#include <cstddef>
#include <cstdint>
#include "framework/graphics/Blend.h"

namespace Zest::Blend {
// Internal linkage, as in Blend.h.
namespace {

// Weight (0..255) of the right or lower neighbour for a 16.16 coordinate.
inline uint32_t BilinearFrac(int64_t c) { return ((uint32_t(c & 0xFFFF) & 0xFFFE) | 1) >> 8; }

// The sample at 16.16 (u, v), whose 2 x 2 neighbourhood lies inside the
// picture. A sample that comes out wholly transparent is 0.
inline uint32_t BilinearSample(const uint32_t* bits, int32_t stride, int64_t u, int64_t v) {
    const uint32_t* r0 = bits + std::size_t(int32_t(v >> 16)) * std::size_t(stride) + std::size_t(int32_t(u >> 16));
    const uint32_t* r1 = r0 + stride;
    const uint32_t p00 = r0[0], p10 = r0[1], p01 = r1[0], p11 = r1[1];
    const uint32_t fx = BilinearFrac(u), fy = BilinearFrac(v);
    const uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
    const uint32_t a00 = p00 >> 24, a10 = p10 >> 24, a01 = p01 >> 24, a11 = p11 >> 24;
    if (a00 == a10 && a00 == a01 && a00 == a11) {
        // Equal alphas weigh out: the plain bilinear mix, exactly.
        if (a00 == 0) return 0;
        auto channel = [&](int shift) {
            return (w00 * ((p00 >> shift) & 0xFF) + w10 * ((p10 >> shift) & 0xFF) + w01 * ((p01 >> shift) & 0xFF) +
                    w11 * ((p11 >> shift) & 0xFF)) >>
                   16;
        };
        return Pack(a00, channel(16), channel(8), channel(0));
    }
    const uint32_t q00 = w00 * a00, q10 = w10 * a10, q01 = w01 * a01, q11 = w11 * a11;
    const uint32_t sum = q00 + q10 + q01 + q11;
    const uint32_t sa = sum >> 16;
    if (sa == 0) return 0;
    // At most 65536 * 255 * 255: fits 32 bits.
    auto channel = [&](int shift) {
        uint32_t t = q00 * ((p00 >> shift) & 0xFF) + q10 * ((p10 >> shift) & 0xFF) + q01 * ((p01 >> shift) & 0xFF) +
                     q11 * ((p11 >> shift) & 0xFF);
        return t / sum;
    };
    return Pack(sa, channel(16), channel(8), channel(0));
}

inline void BilinearRow(uint32_t* out, const uint32_t* bits, int32_t stride, int64_t u, int64_t v, int64_t du,
                        int64_t dv, int32_t n) {
    for (int32_t k = 0; k < n; ++k, u += du, v += dv) out[k] = BilinearSample(bits, stride, u, v);
}

}  // namespace
}  // namespace Zest::Blend
