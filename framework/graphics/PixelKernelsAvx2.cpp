// Built for AVX2 whatever the compiler's baseline; only called after the
// processor has been checked.
#include "framework/graphics/PixelKernels.h"
// Outside the target region: the reference sampler stays baseline code.
#include "framework/graphics/Bilinear.h"

#if defined(__x86_64__) || defined(__i386__)
#if defined(__clang__)
// Vector values only pass between functions of this file, all built alike.
#pragma clang diagnostic ignored "-Wpsabi"
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#include <immintrin.h>
#include "framework/graphics/BilinearAvx2.h"
#include "framework/graphics/PixelKernelsImpl.h"

namespace Zest::Pixel {
namespace {

struct Avx2 {
    using T = __m256i;
    static constexpr int32_t N = 8;
    static constexpr bool kMasked = true;
    static constexpr bool kFastMaskStore = false;
    static void StoreAligned(uint32_t* p, T v) { _mm256_store_si256(reinterpret_cast<__m256i*>(p), v); }
    static T TailMask(int32_t k) {
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(k), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    static T MaskLoad(const uint32_t* p, T m) { return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), m); }
    static void MaskStore(uint32_t* p, T m, T v) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), m, v); }
    static T Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(uint32_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static T Zero() { return _mm256_setzero_si256(); }
    // a, as a value the compiler cannot build again: it stays in a register.
    static T Held(T a) {
        asm("" : "+x"(a));
        return a;
    }
    static T Set1_32(uint32_t v) { return _mm256_set1_epi32(int32_t(v)); }
    static T Set1_16(int32_t v) { return _mm256_set1_epi16(int16_t(v)); }
    static T Set1_64(uint64_t v) { return _mm256_set1_epi64x(int64_t(v)); }
    static T And(T a, T b) { return _mm256_and_si256(a, b); }
    static T Or(T a, T b) { return _mm256_or_si256(a, b); }
    static T AndNot(T a, T b) { return _mm256_andnot_si256(a, b); }
    static T Select(T m, T a, T b) { return _mm256_blendv_epi8(b, a, m); }
    static T Add16(T a, T b) { return _mm256_add_epi16(a, b); }
    static T Sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
    static T Mullo16(T a, T b) { return _mm256_mullo_epi16(a, b); }
    static T Mulhi16u(T a, T b) { return _mm256_mulhi_epu16(a, b); }
    static T Srli16_8(T a) { return _mm256_srli_epi16(a, 8); }
    static T Srli16_7(T a) { return _mm256_srli_epi16(a, 7); }
    static T Slli16_8(T a) { return _mm256_slli_epi16(a, 8); }
    static T Unpacklo8(T a, T b) { return _mm256_unpacklo_epi8(a, b); }
    static T Unpackhi8(T a, T b) { return _mm256_unpackhi_epi8(a, b); }
    static T Srli32_24(T a) { return _mm256_srli_epi32(a, 24); }
    static T Slli32_16(T a) { return _mm256_slli_epi32(a, 16); }
    static T Unpacklo32(T a, T b) { return _mm256_unpacklo_epi32(a, b); }
    static T Unpackhi32(T a, T b) { return _mm256_unpackhi_epi32(a, b); }
    static T Packus16(T a, T b) { return _mm256_packus_epi16(a, b); }
    // Each pixel's alpha in both of its 16-bit lane pairs.
    static T AlphaPairs(T s) {
        const __m128i order = _mm_setr_epi8(3, -128, 3, -128, 7, -128, 7, -128, 11, -128, 11, -128, 15, -128, 15, -128);
        return _mm256_shuffle_epi8(s, _mm256_broadcastsi128_si256(order));
    }
    // The low bytes of a's 16-bit lanes with the high bytes of b's, one
    // byte blend by the even mask (0x00FF00FF).
    static T MergeOdd(T a, T b, T even) { return _mm256_blendv_epi8(b, a, even); }
    // Per pixel, x where s's alpha equals value's (0 or 255), else y: the
    // float blend reads only the top bit of the byte compare's alpha byte.
    static T SelectAlphaIs(T s, T value, T, T x, T y) {
        return _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(y), _mm256_castsi256_ps(x),
                                                    _mm256_castsi256_ps(_mm256_cmpeq_epi8(s, value))));
    }
    // a == b ? x : y per pixel.
    static T SelectEq32(T a, T b, T x, T y) { return _mm256_blendv_epi8(y, x, _mm256_cmpeq_epi32(a, b)); }
    static T Adds8u(T a, T b) { return _mm256_adds_epu8(a, b); }
    static T Adds16u(T a, T b) { return _mm256_adds_epu16(a, b); }
    static T CmpEq32(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
    static T CmpEq16(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
    static T BroadcastAlpha16(T a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xFF), 0xFF); }
    static bool AllEq32(T a, T b) { return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1; }
    // Every pixel opaque; every pixel transparent: one test each.
    static bool AllOpaque(T s) { return _mm256_testc_si256(s, Set1_32(0xFF000000u)) != 0; }
    static bool AllZeroAlpha(T s) { return _mm256_testz_si256(s, Set1_32(0xFF000000u)) != 0; }
    // A vector whose indices all lie within the eight pixels ending at its
    // last index (a stretch to at least the source's width) is one load and
    // one permute; the load reads no pixel past an index asked for.
    // Elsewhere a gather, which is slow on some processors.
    static int32_t Gather(uint32_t* d, const uint32_t* row, const int32_t* index, int32_t n) {
        const __m256i outside = _mm256_set1_epi32(~7);
        int32_t i = 0;
        for (; i + 8 <= n; i += 8) {
            __m256i idx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + i));
            const int32_t first = index[i + 7] - 7;
            __m256i rel = _mm256_sub_epi32(idx, _mm256_set1_epi32(first));
            __m256i out;
            if (first >= 0 && _mm256_testz_si256(rel, outside))
                out = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + first)),
                                                  rel);
            else
                out = _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), idx, 4);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
        }
        return i;
    }
    static constexpr auto BilinearRow = BilinearRowAvx2;
};

}  // namespace

const Kernels* Avx2Kernels() { return &VectorKernels<Avx2>::Get(); }

}  // namespace Zest::Pixel

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#else

namespace Zest::Pixel {
const Kernels* Avx2Kernels() { return nullptr; }
}  // namespace Zest::Pixel

#endif
