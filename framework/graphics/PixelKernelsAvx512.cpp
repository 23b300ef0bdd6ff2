// Built for AVX-512 (F and BW) whatever the compiler's baseline; only called
// after the processor has been checked.
#include "framework/graphics/PixelKernels.h"
// Outside the target region: the reference sampler stays baseline code.
#include "framework/graphics/Bilinear.h"

#if defined(__x86_64__)
#if defined(__clang__)
// Vector values only pass between functions of this file, all built alike.
#pragma clang diagnostic ignored "-Wpsabi"
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
// GCC 12's own AVX-512 intrinsics start from deliberately undefined vectors.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#include "framework/graphics/BilinearAvx512.h"
#include "framework/graphics/PixelKernelsImpl.h"

namespace Zest::Pixel {
namespace {

struct Avx512 {
    using T = __m512i;
    static constexpr int32_t N = 16;
    static constexpr bool kMasked = true;
    // Masked stores cost about as much as plain ones.
    static constexpr bool kFastMaskStore = true;
    static __mmask16 Bits(T m) { return _mm512_test_epi32_mask(m, m); }
    static T Load(const uint32_t* p) { return _mm512_loadu_si512(p); }
    static void Store(uint32_t* p, T v) { _mm512_storeu_si512(p, v); }
    static void StoreAligned(uint32_t* p, T v) { _mm512_store_si512(p, v); }
    static T TailMask(int32_t k) { return _mm512_maskz_set1_epi32(__mmask16((1u << k) - 1u), -1); }
    static T MaskLoad(const uint32_t* p, T m) { return _mm512_maskz_loadu_epi32(Bits(m), p); }
    static void MaskStore(uint32_t* p, T m, T v) { _mm512_mask_storeu_epi32(p, Bits(m), v); }
    static T Zero() { return _mm512_setzero_si512(); }
    static T Held(T a) { return a; }
    static T Set1_32(uint32_t v) { return _mm512_set1_epi32(int32_t(v)); }
    static T Set1_16(int32_t v) { return _mm512_set1_epi16(int16_t(v)); }
    static T Set1_64(uint64_t v) { return _mm512_set1_epi64(int64_t(v)); }
    static T And(T a, T b) { return _mm512_and_si512(a, b); }
    static T Or(T a, T b) { return _mm512_or_si512(a, b); }
    static T AndNot(T a, T b) { return _mm512_andnot_si512(a, b); }
    static T Select(T m, T a, T b) { return _mm512_ternarylogic_epi32(m, a, b, 0xCA); }
    static T Add16(T a, T b) { return _mm512_add_epi16(a, b); }
    static T Sub16(T a, T b) { return _mm512_sub_epi16(a, b); }
    static T Mullo16(T a, T b) { return _mm512_mullo_epi16(a, b); }
    static T Mulhi16u(T a, T b) { return _mm512_mulhi_epu16(a, b); }
    static T Srli16_8(T a) { return _mm512_srli_epi16(a, 8); }
    static T Srli16_7(T a) { return _mm512_srli_epi16(a, 7); }
    static T Slli16_8(T a) { return _mm512_slli_epi16(a, 8); }
    static T Unpacklo8(T a, T b) { return _mm512_unpacklo_epi8(a, b); }
    static T Unpackhi8(T a, T b) { return _mm512_unpackhi_epi8(a, b); }
    static T Srli32_24(T a) { return _mm512_srli_epi32(a, 24); }
    static T Slli32_16(T a) { return _mm512_slli_epi32(a, 16); }
    static T Unpacklo32(T a, T b) { return _mm512_unpacklo_epi32(a, b); }
    static T Unpackhi32(T a, T b) { return _mm512_unpackhi_epi32(a, b); }
    static T Packus16(T a, T b) { return _mm512_packus_epi16(a, b); }
    // Each pixel's alpha in both of its 16-bit lane pairs.
    static T AlphaPairs(T s) {
        const __m128i order = _mm_setr_epi8(3, -128, 3, -128, 7, -128, 7, -128, 11, -128, 11, -128, 15, -128, 15, -128);
        return _mm512_shuffle_epi8(s, _mm512_broadcast_i32x4(order));
    }
    // The low bytes of a's 16-bit lanes with the high bytes of b's (the even
    // mask is 0x00FF00FF; a's high bytes are clear).
    static T MergeOdd(T a, T b, T even) { return Or(a, AndNot(even, b)); }
    // Per pixel, x where s's alpha (under alphaMask) equals value's, else y.
    static T SelectAlphaIs(T s, T value, T alphaMask, T x, T y) { return SelectEq32(And(s, alphaMask), value, x, y); }
    // a == b ? x : y per pixel.
    static T SelectEq32(T a, T b, T x, T y) { return _mm512_mask_mov_epi32(y, _mm512_cmpeq_epi32_mask(a, b), x); }
    static T Adds8u(T a, T b) { return _mm512_adds_epu8(a, b); }
    static T Adds16u(T a, T b) { return _mm512_adds_epu16(a, b); }
    static T CmpEq32(T a, T b) { return _mm512_maskz_set1_epi32(_mm512_cmpeq_epi32_mask(a, b), -1); }
    static T CmpEq16(T a, T b) { return _mm512_maskz_set1_epi16(_mm512_cmpeq_epi16_mask(a, b), -1); }
    static T BroadcastAlpha16(T a) { return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(a, 0xFF), 0xFF); }
    static bool AllEq32(T a, T b) { return _mm512_cmpeq_epi32_mask(a, b) == 0xFFFF; }
    // Every pixel opaque; every pixel transparent.
    static bool AllOpaque(T s) {
        return _mm512_cmpeq_epi32_mask(And(s, Set1_32(0xFF000000u)), Set1_32(0xFF000000u)) == 0xFFFF;
    }
    static bool AllZeroAlpha(T s) { return _mm512_test_epi32_mask(s, Set1_32(0xFF000000u)) == 0; }
    // As at AVX2: a vector whose indices all lie within the sixteen pixels
    // ending at its last index is one load and one permute.
    static int32_t Gather(uint32_t* d, const uint32_t* row, const int32_t* index, int32_t n) {
        const __m512i outside = _mm512_set1_epi32(~15);
        int32_t i = 0;
        for (; i + 16 <= n; i += 16) {
            __m512i idx = _mm512_loadu_si512(index + i);
            const int32_t first = index[i + 15] - 15;
            __m512i rel = _mm512_sub_epi32(idx, _mm512_set1_epi32(first));
            if (first >= 0 && _mm512_test_epi32_mask(rel, outside) == 0)
                _mm512_storeu_si512(d + i, _mm512_permutexvar_epi32(rel, _mm512_loadu_si512(row + first)));
            else
                _mm512_storeu_si512(d + i, _mm512_i32gather_epi32(idx, row, 4));
        }
        return i;
    }
    static constexpr auto BilinearRow = BilinearRowAvx512;
};

}  // namespace

const Kernels* Avx512Kernels() { return &VectorKernels<Avx512>::Get(); }

}  // namespace Zest::Pixel

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#else

namespace Zest::Pixel {
const Kernels* Avx512Kernels() { return nullptr; }
}  // namespace Zest::Pixel

#endif
