#pragma once
// The bilinear row sampler in AVX2, four pixels at a time. Included by the
// kernel file built for AVX2, after <immintrin.h>. Groups whose
// four neighbourhoods all have one alpha take the integer vector form; the
// others (soft edges, where the mix divides by the alpha sum) go one pixel at a
// time through a division in doubles.
//
// The plain mix (256-fx)(256-fy)p00 + fx(256-fy)p10 + (256-fx)fy p01 + fx fy p11
// is taken as (256-fx) v0 + fx v1 with v0 = (256-fy)p00 + fy p01 and
// v1 = (256-fy)p10 + fy p11: v0 and v1 fit 16 bits (at most 256 * 255), the
// outer products are split into high and low halves and the carry of the low
// halves is added back, so the >> 16 is exact.
#include <cstddef>
#include <cstdint>
#include "framework/graphics/Bilinear.h"

namespace Zest::Pixel {
namespace {

inline __m256i BilinearFracs(__m256i lo16) {
    return _mm256_srli_epi16(_mm256_or_si256(_mm256_and_si256(lo16, _mm256_set1_epi16(int16_t(0xFFFE))),
                                             _mm256_set1_epi16(1)),
                             8);
}

// 16-bit lanes: pixels 0 and 1 of a group in the low 128 bits (four lanes
// each), 2 and 3 in the high; the low 16 bits of the coordinate c + k step.
inline __m256i BilinearSpread(int64_t c, int64_t step) {
    auto q = [&](int k) { return int64_t(uint64_t(uint16_t(c + k * step)) * 0x0001000100010001ull); };
    return _mm256_setr_epi64x(q(0), q(1), q(2), q(3));
}

// One sample, any alphas. The reference divides each channel's alpha-weighted
// sum t (below 2^34) by the alpha sum (below 2^24); in doubles every product
// and sum is exact and the correctly rounded quotient, at most 255, never
// reaches the next integer, so truncating it is the integer division. One
// alpha a > 0 gives sum = 65536 a: the plain mix's >> 16.
// q times the four channels of p.
inline __m256d BilinearTerm(uint32_t q, uint32_t p) {
    return _mm256_mul_pd(_mm256_set1_pd(double(q)),
                         _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(int32_t(p)))));
}

// The top-left pixel of the neighbourhood of the sample at 16.16 (u, v).
inline const uint32_t* BilinearTopLeft(const uint32_t* bits, int32_t stride, int64_t u, int64_t v) {
    return bits + std::size_t(int32_t(v >> 16)) * std::size_t(stride) + std::size_t(int32_t(u >> 16));
}

inline uint32_t BilinearSampleAvx2(const uint32_t* bits, int32_t stride, int64_t u, int64_t v) {
    const uint32_t* r0 = BilinearTopLeft(bits, stride, u, v);
    const uint32_t* r1 = r0 + stride;
    const uint32_t p00 = r0[0], p10 = r0[1], p01 = r1[0], p11 = r1[1];
    const uint32_t fx = Blend::BilinearFrac(u), fy = Blend::BilinearFrac(v);
    const uint32_t q00 = (256 - fx) * (256 - fy) * (p00 >> 24), q10 = fx * (256 - fy) * (p10 >> 24);
    const uint32_t q01 = (256 - fx) * fy * (p01 >> 24), q11 = fx * fy * (p11 >> 24);
    const uint32_t sum = q00 + q10 + q01 + q11;
    if ((sum >> 16) == 0) return 0;
    __m256d t = _mm256_add_pd(_mm256_add_pd(BilinearTerm(q00, p00), BilinearTerm(q10, p10)),
                              _mm256_add_pd(BilinearTerm(q01, p01), BilinearTerm(q11, p11)));
    __m128i c = _mm256_cvttpd_epi32(_mm256_div_pd(t, _mm256_set1_pd(double(sum))));
    c = _mm_packus_epi16(_mm_packus_epi32(c, c), c);
    return (uint32_t(_mm_cvtsi128_si32(c)) & 0x00FFFFFFu) | ((sum >> 16) << 24);
}

inline void BilinearRowAvx2(uint32_t* out, const uint32_t* bits, int32_t stride, int64_t u, int64_t v, int64_t du,
                            int64_t dv, int32_t n) {
    const __m256i z = _mm256_setzero_si256();
    const __m256i c256 = _mm256_set1_epi16(256);
    const __m256i alphaMask = _mm256_set1_epi32(int32_t(0xFF000000u));
    __m256i ul = BilinearSpread(u, du), vl = BilinearSpread(v, dv);
    const __m256i ustep = _mm256_set1_epi16(int16_t(uint16_t(4 * du))),
                  vstep = _mm256_set1_epi16(int16_t(uint16_t(4 * dv)));
    int32_t i = 0;
    for (; i + 4 <= n;
         i += 4, u += 4 * du, v += 4 * dv, ul = _mm256_add_epi16(ul, ustep), vl = _mm256_add_epi16(vl, vstep)) {
        // Named rather than in arrays, so that they stay in registers.
        const uint32_t* r0 = BilinearTopLeft(bits, stride, u, v);
        const uint32_t* r1 = BilinearTopLeft(bits, stride, u + du, v + dv);
        const uint32_t* r2 = BilinearTopLeft(bits, stride, u + 2 * du, v + 2 * dv);
        const uint32_t* r3 = BilinearTopLeft(bits, stride, u + 3 * du, v + 3 * dv);
        auto pair = [](const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
        // [p00 of pixel 0, p00 of pixel 1, p10 of 0, p10 of 1 | the same for 2, 3]
        __m256i x = _mm256_set_m128i(_mm_unpacklo_epi32(pair(r2), pair(r3)), _mm_unpacklo_epi32(pair(r0), pair(r1)));
        __m256i y = _mm256_set_m128i(_mm_unpacklo_epi32(pair(r2 + stride), pair(r3 + stride)),
                                     _mm_unpacklo_epi32(pair(r0 + stride), pair(r1 + stride)));
        __m256i fx = BilinearFracs(ul), fy = BilinearFracs(vl);
        // One alpha per neighbourhood: p00 against p10, p01 and p11.
        __m256i diff = _mm256_or_si256(_mm256_xor_si256(x, y), _mm256_xor_si256(x, _mm256_shuffle_epi32(x, 0x4E)));
        if (!_mm256_testz_si256(diff, alphaMask)) {
            // Soft edges: one pixel at a time.
            for (int k = 0; k < 4; ++k) out[i + k] = BilinearSampleAvx2(bits, stride, u + k * du, v + k * dv);
            continue;
        }
        __m256i fx1 = _mm256_sub_epi16(c256, fx), fy1 = _mm256_sub_epi16(c256, fy);
        __m256i v0 = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(x, z), fy1),
                                      _mm256_mullo_epi16(_mm256_unpacklo_epi8(y, z), fy));
        __m256i v1 = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(x, z), fy1),
                                      _mm256_mullo_epi16(_mm256_unpackhi_epi8(y, z), fy));
        __m256i lo0 = _mm256_mullo_epi16(v0, fx1), hi0 = _mm256_mulhi_epu16(v0, fx1);
        __m256i lo1 = _mm256_mullo_epi16(v1, fx), hi1 = _mm256_mulhi_epu16(v1, fx);
        // -1 where the low halves do not carry.
        __m256i noCarry = _mm256_cmpeq_epi16(_mm256_add_epi16(lo0, lo1), _mm256_adds_epu16(lo0, lo1));
        __m256i r = _mm256_add_epi16(_mm256_add_epi16(hi0, hi1), _mm256_add_epi16(noCarry, _mm256_set1_epi16(1)));
        __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(r, r), 0x08);
        // Wholly transparent samples are 0.
        packed = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_and_si256(packed, alphaMask), z), packed);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(packed));
    }
    for (; i < n; ++i, u += du, v += dv) out[i] = BilinearSampleAvx2(bits, stride, u, v);
}

}  // namespace
}  // namespace Zest::Pixel
