/*
 * Describes SSE2 to the shared vector kernel template. The Sse2 struct maps each operation the
 * template needs onto one or two 128-bit intrinsics that hold four 32-bit pixels. Sse2Kernels
 * hands out the table that VectorKernels<Sse2> builds from it. The body compiles only for x86
 * targets; elsewhere Sse2Kernels returns null, so callers must be ready for a null table.
 */
#include "framework/graphics/PixelKernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#include "framework/graphics/Bilinear.h"
#include "framework/graphics/PixelKernelsImpl.h"

namespace Zest::Pixel {
namespace {

struct Sse2 {
    using T = __m128i;
    // Four 32-bit pixels fill one 128-bit register.
    static constexpr int32_t N = 4;
    static constexpr bool kMasked = false;
    static constexpr bool kFastMaskStore = false;
    // Requires p to be 16-byte aligned; Load and Store below accept any address.
    static void StoreAligned(uint32_t* p, T v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }
    // With kMasked and kFastMaskStore false, these mask hooks do no work: TailMask and MaskLoad
    // return zero and MaskStore writes nothing.
    static T TailMask(int32_t) { return Zero(); }
    static T MaskLoad(const uint32_t*, T) { return Zero(); }
    static void MaskStore(uint32_t*, T, T) {}
    static T Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(uint32_t* p, T v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static T Zero() { return _mm_setzero_si128(); }
    static T Held(T a) { return a; }
    static T Set1_32(uint32_t v) { return _mm_set1_epi32(int32_t(v)); }
    // Truncates v to 16 bits before broadcasting it to all eight lanes.
    static T Set1_16(int32_t v) { return _mm_set1_epi16(int16_t(v)); }
    static T Set1_64(uint64_t v) { return _mm_set1_epi64x(int64_t(v)); }
    static T And(T a, T b) { return _mm_and_si128(a, b); }
    static T Or(T a, T b) { return _mm_or_si128(a, b); }
    static T AndNot(T a, T b) { return _mm_andnot_si128(a, b); }
    // Bitwise blend. For a clean per-lane pick, m must be all ones or all zeros in each lane, as
    // the CmpEq results passed to it are.
    static T Select(T m, T a, T b) { return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b)); }
    static T Add16(T a, T b) { return _mm_add_epi16(a, b); }
    static T Sub16(T a, T b) { return _mm_sub_epi16(a, b); }
    static T Mullo16(T a, T b) { return _mm_mullo_epi16(a, b); }
    static T Mulhi16u(T a, T b) { return _mm_mulhi_epu16(a, b); }
    static T Srli16_8(T a) { return _mm_srli_epi16(a, 8); }
    static T Srli16_7(T a) { return _mm_srli_epi16(a, 7); }
    static T Slli16_8(T a) { return _mm_slli_epi16(a, 8); }
    static T Unpacklo8(T a, T b) { return _mm_unpacklo_epi8(a, b); }
    static T Unpackhi8(T a, T b) { return _mm_unpackhi_epi8(a, b); }
    static T Srli32_24(T a) { return _mm_srli_epi32(a, 24); }
    static T Slli32_16(T a) { return _mm_slli_epi32(a, 16); }
    static T Unpacklo32(T a, T b) { return _mm_unpacklo_epi32(a, b); }
    static T Unpackhi32(T a, T b) { return _mm_unpackhi_epi32(a, b); }
    static T Packus16(T a, T b) { return _mm_packus_epi16(a, b); }
    // Each pixel's alpha in both of its 16-bit lane pairs.
    static T AlphaPairs(T s) {
        T a = _mm_srli_epi32(s, 24);
        return _mm_or_si128(a, _mm_slli_epi32(a, 16));
    }
    // The low bytes of a's 16-bit lanes with the high bytes of b's (the even
    // mask is 0x00FF00FF; a's high bytes are clear).
    static T MergeOdd(T a, T b, T even) { return Or(a, AndNot(even, b)); }
    // Per pixel, x where s's alpha (under alphaMask) equals value's, else y.
    static T SelectAlphaIs(T s, T value, T alphaMask, T x, T y) { return SelectEq32(And(s, alphaMask), value, x, y); }
    // a == b ? x : y per pixel.
    static T SelectEq32(T a, T b, T x, T y) { return Select(CmpEq32(a, b), x, y); }
    static T Adds8u(T a, T b) { return _mm_adds_epu8(a, b); }
    static T Adds16u(T a, T b) { return _mm_adds_epu16(a, b); }
    static T CmpEq32(T a, T b) { return _mm_cmpeq_epi32(a, b); }
    static T CmpEq16(T a, T b) { return _mm_cmpeq_epi16(a, b); }
    // With pixels widened to 16-bit lanes, each pixel fills four lanes. Shuffle 0xFF copies the
    // top lane of each group of four, which holds the alpha byte as the 0xFF000000 masks below
    // show, to all four lanes in both halves.
    static T BroadcastAlpha16(T a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xFF), 0xFF); }
    // Movemask yields one bit per byte, so 0xFFFF means all 16 bytes, and hence all four pixels,
    // compared equal.
    static bool AllEq32(T a, T b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xFFFF; }
    // Every pixel opaque; every pixel transparent.
    static bool AllOpaque(T s) { return AllEq32(And(s, Set1_32(0xFF000000u)), Set1_32(0xFF000000u)); }
    static bool AllZeroAlpha(T s) { return AllEq32(And(s, Set1_32(0xFF000000u)), Zero()); }
    // Gathers nothing and returns 0; bilinear rows reuse the scalar Blend::BilinearRow.
    static int32_t Gather(uint32_t*, const uint32_t*, const int32_t*, int32_t) { return 0; }
    static constexpr auto BilinearRow = Blend::BilinearRow;
};

}  // namespace

// The table comes from VectorKernels<Sse2>::Get and is returned by address.
const Kernels* Sse2Kernels() { return &VectorKernels<Sse2>::Get(); }

}  // namespace Zest::Pixel

#else

namespace Zest::Pixel {
const Kernels* Sse2Kernels() { return nullptr; }
}  // namespace Zest::Pixel

#endif
