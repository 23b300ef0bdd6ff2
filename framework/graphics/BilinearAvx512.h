#pragma once
// The bilinear row sampler in AVX-512, sixteen pixels at a time. Included by
// the kernel file built for AVX-512, after <immintrin.h>.
//
// Each lane holds one pixel. Its 16.16 coordinates fit 32 bits inside the
// picture (at most 16384 pixels a side), and lanes past the row are masked
// off before anything is read. The four neighbours are gathered; with
// weights w (their sum is 65536) and alphas a:
// - where every neighbourhood of the sixteen has one alpha, a channel is the
//   plain mix (sum w c) >> 16, and a transparent neighbourhood gives 0;
// - otherwise each neighbour counts q = w a (below 2^24), the alpha is
//   (sum q) >> 16 and a channel the quotient t / sum q with t = sum q c
//   (below 2^32). The quotient, at most 255, comes from a float estimate
//   within one of it, made exact on the integer remainder r = t - est * sum,
//   which lies in (-sum, 2 sum) and so never wraps in 32 bits. One alpha a
//   gives sum = 65536 a, so this form agrees with the plain mix.
#include <cstddef>
#include <cstdint>

namespace Zest::Pixel {
namespace {

struct BilinearLanes {
    __m512i p00, p10, p01, p11;  // the neighbours
    __m512i w00, w10, w01, w11;  // their weights
};

inline __m512i BilinearChannel(__m512i p, int shift) {
    return _mm512_and_si512(_mm512_srli_epi32(p, unsigned(shift)), _mm512_set1_epi32(0xFF));
}

// sum k * channel over the four neighbours.
inline __m512i BilinearDot(const BilinearLanes& l, __m512i k00, __m512i k10, __m512i k01, __m512i k11, int shift) {
    return _mm512_add_epi32(_mm512_add_epi32(_mm512_mullo_epi32(k00, BilinearChannel(l.p00, shift)),
                                             _mm512_mullo_epi32(k10, BilinearChannel(l.p10, shift))),
                            _mm512_add_epi32(_mm512_mullo_epi32(k01, BilinearChannel(l.p01, shift)),
                                             _mm512_mullo_epi32(k11, BilinearChannel(l.p11, shift))));
}

inline __m512i BilinearPlain(const BilinearLanes& l) {
    const __m512i b = _mm512_srli_epi32(BilinearDot(l, l.w00, l.w10, l.w01, l.w11, 0), 16);
    const __m512i g = _mm512_srli_epi32(BilinearDot(l, l.w00, l.w10, l.w01, l.w11, 8), 16);
    const __m512i r = _mm512_srli_epi32(BilinearDot(l, l.w00, l.w10, l.w01, l.w11, 16), 16);
    const __m512i a = _mm512_and_si512(l.p00, _mm512_set1_epi32(int32_t(0xFF000000u)));
    const __m512i px = _mm512_or_si512(_mm512_or_si512(a, _mm512_slli_epi32(r, 16)),
                                       _mm512_or_si512(_mm512_slli_epi32(g, 8), b));
    return _mm512_maskz_mov_epi32(_mm512_test_epi32_mask(a, a), px);
}

inline __m512i BilinearQuotient(__m512i t, __m512i sum, __m512 inverse) {
    __m512i q = _mm512_cvttps_epi32(_mm512_min_ps(_mm512_mul_ps(_mm512_cvtepu32_ps(t), inverse),
                                                  _mm512_set1_ps(256.0f)));
    const __m512i r = _mm512_sub_epi32(t, _mm512_mullo_epi32(q, sum));
    const __m512i one = _mm512_set1_epi32(1);
    q = _mm512_mask_sub_epi32(q, _mm512_cmplt_epi32_mask(r, _mm512_setzero_si512()), q, one);
    return _mm512_mask_add_epi32(q, _mm512_cmpge_epi32_mask(r, sum), q, one);
}

inline __m512i BilinearWeighted(const BilinearLanes& l) {
    const __m512i q00 = _mm512_mullo_epi32(l.w00, _mm512_srli_epi32(l.p00, 24));
    const __m512i q10 = _mm512_mullo_epi32(l.w10, _mm512_srli_epi32(l.p10, 24));
    const __m512i q01 = _mm512_mullo_epi32(l.w01, _mm512_srli_epi32(l.p01, 24));
    const __m512i q11 = _mm512_mullo_epi32(l.w11, _mm512_srli_epi32(l.p11, 24));
    const __m512i sum = _mm512_add_epi32(_mm512_add_epi32(q00, q10), _mm512_add_epi32(q01, q11));
    // A zero sum (a transparent sample, cleared below) makes the estimate
    // infinite or not a number; the clamp keeps the lane harmless.
    const __m512 inverse = _mm512_rcp14_ps(_mm512_cvtepu32_ps(sum));
    const __m512i b = BilinearQuotient(BilinearDot(l, q00, q10, q01, q11, 0), sum, inverse);
    const __m512i g = BilinearQuotient(BilinearDot(l, q00, q10, q01, q11, 8), sum, inverse);
    const __m512i r = BilinearQuotient(BilinearDot(l, q00, q10, q01, q11, 16), sum, inverse);
    const __m512i a = _mm512_srli_epi32(sum, 16);
    const __m512i px = _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi32(a, 24), _mm512_slli_epi32(r, 16)),
                                       _mm512_or_si512(_mm512_slli_epi32(g, 8), b));
    return _mm512_maskz_mov_epi32(_mm512_test_epi32_mask(a, a), px);
}

inline void BilinearRowAvx512(uint32_t* out, const uint32_t* bits, int32_t stride, int64_t u, int64_t v, int64_t du,
                              int64_t dv, int32_t n) {
    if (n <= 0) return;
    const __m512i steps = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // Lane k holds u + k du; the arithmetic wraps alike in every lane, so a
    // lane inside the picture holds its true coordinate.
    __m512i ul = _mm512_add_epi32(_mm512_set1_epi32(int32_t(uint32_t(u))),
                                  _mm512_mullo_epi32(steps, _mm512_set1_epi32(int32_t(uint32_t(du)))));
    __m512i vl = _mm512_add_epi32(_mm512_set1_epi32(int32_t(uint32_t(v))),
                                  _mm512_mullo_epi32(steps, _mm512_set1_epi32(int32_t(uint32_t(dv)))));
    const __m512i ustep = _mm512_set1_epi32(int32_t(uint32_t(du * 16))),
                  vstep = _mm512_set1_epi32(int32_t(uint32_t(dv * 16)));
    const __m512i strideV = _mm512_set1_epi32(stride), c256 = _mm512_set1_epi32(256);
    const __m512i byteMask = _mm512_set1_epi32(0xFF), alphaMask = _mm512_set1_epi32(int32_t(0xFF000000u));
    const __m512i evens = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    const __m512i odds = _mm512_add_epi32(evens, _mm512_set1_epi32(1));
    for (int32_t i = 0; i < n; i += 16, ul = _mm512_add_epi32(ul, ustep), vl = _mm512_add_epi32(vl, vstep)) {
        const __mmask16 live = n - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (n - i)) - 1u);
        const __m512i idx = _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srli_epi32(vl, 16), strideV),
                                             _mm512_srli_epi32(ul, 16));
        // Each pixel's left and right neighbours are one 64-bit load: eight
        // pixels to a gather, then the even and odd halves are split out.
        const __m512i z = _mm512_setzero_si512();
        const __m256i idxLo = _mm512_castsi512_si256(idx), idxHi = _mm512_extracti64x4_epi64(idx, 1);
        const __m256i strideH = _mm256_set1_epi32(stride);
        const __mmask8 liveLo = __mmask8(live), liveHi = __mmask8(live >> 8);
        const __m512i r0lo = _mm512_mask_i32gather_epi64(z, liveLo, idxLo, bits, 4);
        const __m512i r0hi = _mm512_mask_i32gather_epi64(z, liveHi, idxHi, bits, 4);
        const __m512i r1lo = _mm512_mask_i32gather_epi64(z, liveLo, _mm256_add_epi32(idxLo, strideH), bits, 4);
        const __m512i r1hi = _mm512_mask_i32gather_epi64(z, liveHi, _mm256_add_epi32(idxHi, strideH), bits, 4);
        BilinearLanes l;
        l.p00 = _mm512_permutex2var_epi32(r0lo, evens, r0hi);
        l.p10 = _mm512_permutex2var_epi32(r0lo, odds, r0hi);
        l.p01 = _mm512_permutex2var_epi32(r1lo, evens, r1hi);
        l.p11 = _mm512_permutex2var_epi32(r1lo, odds, r1hi);
        // The weight of the right or lower neighbour is bits 8..15 of the
        // coordinate (the reference's ((c & 0xFFFE) | 1) >> 8).
        const __m512i fx = _mm512_and_si512(_mm512_srli_epi32(ul, 8), byteMask);
        const __m512i fy = _mm512_and_si512(_mm512_srli_epi32(vl, 8), byteMask);
        const __m512i gx = _mm512_sub_epi32(c256, fx), gy = _mm512_sub_epi32(c256, fy);
        l.w00 = _mm512_mullo_epi32(gx, gy);
        l.w10 = _mm512_sub_epi32(_mm512_slli_epi32(gy, 8), l.w00);  // fx gy = 256 gy - gx gy
        l.w01 = _mm512_sub_epi32(_mm512_slli_epi32(gx, 8), l.w00);  // gx fy = 256 gx - gx gy
        l.w11 = _mm512_sub_epi32(_mm512_sub_epi32(_mm512_set1_epi32(65536), l.w00), _mm512_add_epi32(l.w10, l.w01));
        const __m512i diff = _mm512_or_si512(_mm512_or_si512(_mm512_xor_si512(l.p00, l.p10),
                                                             _mm512_xor_si512(l.p00, l.p01)),
                                             _mm512_xor_si512(l.p00, l.p11));
        const bool oneAlpha = _mm512_test_epi32_mask(diff, alphaMask) == 0;
        const __m512i px = oneAlpha ? BilinearPlain(l) : BilinearWeighted(l);
        _mm512_mask_storeu_epi32(out + i, live, px);
    }
}

}  // namespace
}  // namespace Zest::Pixel
