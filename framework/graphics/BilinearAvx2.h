#pragma once
// The bilinear row sampler in AVX2. Included by the kernel file built for
// AVX2, after <immintrin.h>.
#include <cstddef>
#include <cstdint>

namespace Zest::Pixel {
namespace {

// Eight pixels a step, one a 32-bit lane, as the AVX-512 sampler does: each
// pixel's left and right neighbours are one 64-bit load; the
// weights are 32-bit products. Groups of one alpha per neighbourhood take the
// plain mix; the others divide the alpha-weighted sums by the alpha sum
// through a reciprocal estimate (within 0.1 of the quotient, at most 255),
// truncated and made exact on the integer remainder r = t - q * sum, which
// lies in (-sum, 2 sum) and never wraps. t may pass 2^31, so its estimate
// comes from t / 2.
struct BilinearLanes8 {
    __m256i p00, p10, p01, p11;
    __m256i w00, w10, w01, w11;
};

inline __m256i BilinearChannel8(__m256i p, int shift) {
    return _mm256_and_si256(_mm256_srli_epi32(p, shift), _mm256_set1_epi32(0xFF));
}

inline __m256i BilinearDot8(const BilinearLanes8& l, __m256i k00, __m256i k10, __m256i k01, __m256i k11, int shift) {
    return _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(k00, BilinearChannel8(l.p00, shift)),
                                             _mm256_mullo_epi32(k10, BilinearChannel8(l.p10, shift))),
                            _mm256_add_epi32(_mm256_mullo_epi32(k01, BilinearChannel8(l.p01, shift)),
                                             _mm256_mullo_epi32(k11, BilinearChannel8(l.p11, shift))));
}

inline __m256i BilinearPack8(__m256i a, __m256i r, __m256i g, __m256i b) {
    const __m256i px = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(a, 24), _mm256_slli_epi32(r, 16)),
                                       _mm256_or_si256(_mm256_slli_epi32(g, 8), b));
    // Wholly transparent samples are 0.
    return _mm256_andnot_si256(_mm256_cmpeq_epi32(a, _mm256_setzero_si256()), px);
}

inline __m256i BilinearPlain8(const BilinearLanes8& l) {
    const __m256i b = _mm256_srli_epi32(BilinearDot8(l, l.w00, l.w10, l.w01, l.w11, 0), 16);
    const __m256i g = _mm256_srli_epi32(BilinearDot8(l, l.w00, l.w10, l.w01, l.w11, 8), 16);
    const __m256i r = _mm256_srli_epi32(BilinearDot8(l, l.w00, l.w10, l.w01, l.w11, 16), 16);
    return BilinearPack8(_mm256_srli_epi32(l.p00, 24), r, g, b);
}

inline __m256i BilinearQuotient8(__m256i t, __m256i sum, __m256 inverse) {
    const __m256 half = _mm256_cvtepi32_ps(_mm256_srli_epi32(t, 1));
    __m256i q = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_mul_ps(_mm256_add_ps(half, half), inverse),
                                                  _mm256_set1_ps(256.0f)));
    const __m256i r = _mm256_sub_epi32(t, _mm256_mullo_epi32(q, sum));
    // -1 where r < 0, and -1 where r >= sum.
    q = _mm256_add_epi32(q, _mm256_cmpgt_epi32(_mm256_setzero_si256(), r));
    return _mm256_sub_epi32(q, _mm256_cmpgt_epi32(r, _mm256_sub_epi32(sum, _mm256_set1_epi32(1))));
}

inline __m256i BilinearWeighted8(const BilinearLanes8& l) {
    const __m256i q00 = _mm256_mullo_epi32(l.w00, _mm256_srli_epi32(l.p00, 24));
    const __m256i q10 = _mm256_mullo_epi32(l.w10, _mm256_srli_epi32(l.p10, 24));
    const __m256i q01 = _mm256_mullo_epi32(l.w01, _mm256_srli_epi32(l.p01, 24));
    const __m256i q11 = _mm256_mullo_epi32(l.w11, _mm256_srli_epi32(l.p11, 24));
    const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(q00, q10), _mm256_add_epi32(q01, q11));
    // A zero sum (a transparent sample, cleared below) makes the estimate
    // infinite or not a number; the clamp keeps the lane harmless.
    const __m256 inverse = _mm256_rcp_ps(_mm256_cvtepi32_ps(sum));
    const __m256i b = BilinearQuotient8(BilinearDot8(l, q00, q10, q01, q11, 0), sum, inverse);
    const __m256i g = BilinearQuotient8(BilinearDot8(l, q00, q10, q01, q11, 8), sum, inverse);
    const __m256i r = BilinearQuotient8(BilinearDot8(l, q00, q10, q01, q11, 16), sum, inverse);
    return BilinearPack8(_mm256_srli_epi32(sum, 16), r, g, b);
}

inline void BilinearRowAvx2(uint32_t* out, const uint32_t* bits, int32_t stride, int64_t u, int64_t v, int64_t du,
                            int64_t dv, int32_t n) {
    if (n <= 0) return;
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane k holds u + k du; the arithmetic wraps alike in every lane, so a
    // lane inside the picture holds its true coordinate.
    __m256i ul = _mm256_add_epi32(_mm256_set1_epi32(int32_t(uint32_t(u))),
                                  _mm256_mullo_epi32(steps, _mm256_set1_epi32(int32_t(uint32_t(du)))));
    __m256i vl = _mm256_add_epi32(_mm256_set1_epi32(int32_t(uint32_t(v))),
                                  _mm256_mullo_epi32(steps, _mm256_set1_epi32(int32_t(uint32_t(dv)))));
    const __m256i ustep = _mm256_set1_epi32(int32_t(uint32_t(du * 8))),
                  vstep = _mm256_set1_epi32(int32_t(uint32_t(dv * 8)));
    const __m256i strideV = _mm256_set1_epi32(stride), c256 = _mm256_set1_epi32(256);
    const __m256i byteMask = _mm256_set1_epi32(0xFF), alphaMask = _mm256_set1_epi32(int32_t(0xFF000000u));
    alignas(32) int32_t at[8];
    for (int32_t i = 0; i < n; i += 8, ul = _mm256_add_epi32(ul, ustep), vl = _mm256_add_epi32(vl, vstep)) {
        const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), steps);
        // Lanes past the row read the picture's first neighbourhood.
        _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                           _mm256_and_si256(_mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(vl, 16), strideV),
                                                             _mm256_srli_epi32(ul, 16)),
                                            live));
        // Two pixels' neighbour pairs in 128 bits, a 64-bit load each (faster
        // than gathers here). Pairs 0, 1, 4, 5 and 2, 3, 6, 7 make the two
        // vectors, so that their even and odd elements are the pixels in order.
        auto two = [](const uint32_t* a, const uint32_t* b) {
            return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a))),
                                                 reinterpret_cast<const double*>(b)));
        };
        const uint32_t *a0 = bits + at[0], *a1 = bits + at[1], *a2 = bits + at[2], *a3 = bits + at[3];
        const uint32_t *a4 = bits + at[4], *a5 = bits + at[5], *a6 = bits + at[6], *a7 = bits + at[7];
        const __m256 r0lo = _mm256_castsi256_ps(_mm256_set_m128i(two(a4, a5), two(a0, a1)));
        const __m256 r0hi = _mm256_castsi256_ps(_mm256_set_m128i(two(a6, a7), two(a2, a3)));
        const __m256 r1lo = _mm256_castsi256_ps(_mm256_set_m128i(two(a4 + stride, a5 + stride),
                                                                 two(a0 + stride, a1 + stride)));
        const __m256 r1hi = _mm256_castsi256_ps(_mm256_set_m128i(two(a6 + stride, a7 + stride),
                                                                 two(a2 + stride, a3 + stride)));
        BilinearLanes8 l;
        l.p00 = _mm256_castps_si256(_mm256_shuffle_ps(r0lo, r0hi, 0x88));
        l.p10 = _mm256_castps_si256(_mm256_shuffle_ps(r0lo, r0hi, 0xDD));
        l.p01 = _mm256_castps_si256(_mm256_shuffle_ps(r1lo, r1hi, 0x88));
        l.p11 = _mm256_castps_si256(_mm256_shuffle_ps(r1lo, r1hi, 0xDD));
        // The weight of the right or lower neighbour is bits 8..15 of the
        // coordinate (the reference's ((c & 0xFFFE) | 1) >> 8).
        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(ul, 8), byteMask);
        const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(vl, 8), byteMask);
        const __m256i gx = _mm256_sub_epi32(c256, fx), gy = _mm256_sub_epi32(c256, fy);
        l.w00 = _mm256_mullo_epi32(gx, gy);
        l.w10 = _mm256_sub_epi32(_mm256_slli_epi32(gy, 8), l.w00);  // fx gy = 256 gy - gx gy
        l.w01 = _mm256_sub_epi32(_mm256_slli_epi32(gx, 8), l.w00);  // gx fy = 256 gx - gx gy
        l.w11 = _mm256_sub_epi32(_mm256_sub_epi32(_mm256_set1_epi32(65536), l.w00), _mm256_add_epi32(l.w10, l.w01));
        const __m256i diff = _mm256_or_si256(_mm256_or_si256(_mm256_xor_si256(l.p00, l.p10),
                                                             _mm256_xor_si256(l.p00, l.p01)),
                                             _mm256_xor_si256(l.p00, l.p11));
        const __m256i px = _mm256_testz_si256(diff, alphaMask) ? BilinearPlain8(l) : BilinearWeighted8(l);
        if (n - i >= 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), px);
        else
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), live, px);
    }
}

}  // namespace
}  // namespace Zest::Pixel
