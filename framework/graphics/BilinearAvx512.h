#pragma once
// The bilinear row sampler's mixed-alpha groups in AVX-512, four pixels at a
// time. Included by the kernel file built for AVX-512, after BilinearAvx2.h.
//
// Sixteen 32-bit lanes hold the four channels of the four pixels. Each
// neighbour's weight q = w * alpha (below 2^24) and the sums t = sum q * p
// (at most 65536 * 255 * 255, below 2^32) are exact in 32 bits; the quotient
// t / sum is estimated in floats and corrected on the exact remainder. One
// alpha a gives sum = 65536 a and the plain mix's >> 16, so the form serves
// every pixel of the group.
#include <cstddef>
#include <cstdint>

namespace Zest::Pixel {
namespace {

struct BilinearMixedAvx512 {
    static __m512i Alphas(__m512i p) { return _mm512_shuffle_epi32(p, _MM_PERM_DDDD); }
    // The four channels of the four pixels order picks from v.
    static __m512i Channels(__m256i v, __m256i order) {
        return _mm512_cvtepu8_epi32(_mm256_castsi256_si128(_mm256_permutevar8x32_epi32(v, order)));
    }

    static void Group(uint32_t* out, const uint32_t*, int32_t, int64_t, int64_t, int64_t, int64_t, __m256i x,
                      __m256i y, __m256i fx, __m256i fy) {
        // x: [p00 of 0, p00 of 1, p10 of 0, p10 of 1 | the same for 2, 3]; y
        // the same for p01 and p11.
        const __m256i left = _mm256_setr_epi32(0, 1, 4, 5, 0, 1, 4, 5), right = _mm256_setr_epi32(2, 3, 6, 7, 2, 3, 6, 7);
        const __m512i p00 = Channels(x, left), p10 = Channels(x, right);
        const __m512i p01 = Channels(y, left), p11 = Channels(y, right);
        // fx and fy already repeat each pixel's weight over its four lanes.
        const __m512i c256 = _mm512_set1_epi32(256);
        const __m512i wx = _mm512_cvtepu16_epi32(fx), wy = _mm512_cvtepu16_epi32(fy);
        const __m512i wx1 = _mm512_sub_epi32(c256, wx), wy1 = _mm512_sub_epi32(c256, wy);
        const __m512i q00 = _mm512_mullo_epi32(_mm512_mullo_epi32(wx1, wy1), Alphas(p00));
        const __m512i q10 = _mm512_mullo_epi32(_mm512_mullo_epi32(wx, wy1), Alphas(p10));
        const __m512i q01 = _mm512_mullo_epi32(_mm512_mullo_epi32(wx1, wy), Alphas(p01));
        const __m512i q11 = _mm512_mullo_epi32(_mm512_mullo_epi32(wx, wy), Alphas(p11));
        const __m512i sum = _mm512_add_epi32(_mm512_add_epi32(q00, q10), _mm512_add_epi32(q01, q11));
        const __m512i t = _mm512_add_epi32(_mm512_add_epi32(_mm512_mullo_epi32(q00, p00), _mm512_mullo_epi32(q10, p10)),
                                           _mm512_add_epi32(_mm512_mullo_epi32(q01, p01), _mm512_mullo_epi32(q11, p11)));
        // The quotient t / sum (at most 255) from a float estimate, within
        // one of the true one, then made exact on the integer remainder
        // r = t - q sum, which lies in (-sum, 2 sum) and so never wraps in
        // 32 bits. A zero sum only comes with a transparent sample, cleared
        // below.
        const __m512 est = _mm512_mul_ps(_mm512_cvtepu32_ps(t), _mm512_rcp14_ps(_mm512_cvtepu32_ps(sum)));
        __m512i q = _mm512_cvttps_epi32(_mm512_min_ps(est, _mm512_set1_ps(256.0f)));
        const __m512i r = _mm512_sub_epi32(t, _mm512_mullo_epi32(q, sum));
        const __m512i one = _mm512_set1_epi32(1);
        q = _mm512_mask_sub_epi32(q, _mm512_cmplt_epi32_mask(r, _mm512_setzero_si512()), q, one);
        q = _mm512_mask_add_epi32(q, _mm512_cmpge_epi32_mask(r, sum), q, one);
        const __m512i alpha = _mm512_srli_epi32(sum, 16);
        q = _mm512_mask_mov_epi32(q, __mmask16(0x8888), alpha);
        q = _mm512_maskz_mov_epi32(_mm512_test_epi32_mask(alpha, alpha), q);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm512_cvtepi32_epi8(q));
    }
};

inline void BilinearRowAvx512(uint32_t* out, const uint32_t* bits, int32_t stride, int64_t u, int64_t v, int64_t du,
                       int64_t dv, int32_t n) {
    BilinearRowWith<BilinearMixedAvx512>(out, bits, stride, u, v, du, dv, n);
}

}  // namespace
}  // namespace Zest::Pixel
