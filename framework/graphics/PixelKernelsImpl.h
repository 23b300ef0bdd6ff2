#pragma once
// The vector row kernels, written once over a small set of vector
// operations and instantiated for SSE2 and AVX2. Pixels are handled in 16-bit
// lanes: within each 64-bit group the lanes are blue, green, red, alpha.
// Pixels the vector forms do not cover (destinations that are not opaque,
// row tails) go through the table-driven reference forms.
#include <cstdint>
#include "framework/graphics/Blend.h"
#include "framework/graphics/BlendTables.h"
#include "framework/graphics/PixelKernels.h"

namespace Zest::Pixel {
namespace {

// x / 255 rounded down, for x up to 255 * 255, without a division.
constexpr bool Div255Holds() {
    for (uint32_t x = 0; x <= 255 * 255; ++x)
        if ((x + 1 + (x >> 8)) >> 8 != x / 255) return false;
    return true;
}
static_assert(Div255Holds());

template <class V>
struct VectorKernels {
    using T = typename V::T;
    static constexpr int32_t N = V::N;

    // Lanes holding blue (0), green (1), red (2) of each pixel, as masks.
    static T LaneMask(int lane) {
        return V::Set1_64(0xFFFFull << (16 * lane));
    }
    static T AlphaOf(T s) { return V::And(s, V::Set1_32(0xFF000000u)); }
    static bool AllOpaque(T s) { return V::AllEq32(AlphaOf(s), V::Set1_32(0xFF000000u)); }
    static bool AllZeroAlpha(T s) { return V::AllEq32(AlphaOf(s), V::Zero()); }

    // (s * a + d * (256 - a)) / 256 per lane, blue from the two products
    // divided separately; a and s, d in 16-bit lanes.
    static T MixLanes(T s16, T d16, T a16, T blue) {
        T p = V::Mullo16(s16, a16);
        T q = V::Mullo16(d16, V::Sub16(V::Set1_16(256), a16));
        T full = V::Srli16_8(V::Add16(p, q));
        T split = V::Add16(V::Srli16_8(p), V::Srli16_8(q));
        return V::Select(blue, split, full);
    }

    // Step 1 blend for opaque destinations: alpha becomes 255; opaque source
    // pixels are copied and transparent ones leave the destination.
    static T OverOpaqueVec(T s, T d) {
        T blue = LaneMask(0);
        T z = V::Zero();
        T slo = V::Unpacklo8(s, z), shi = V::Unpackhi8(s, z);
        T dlo = V::Unpacklo8(d, z), dhi = V::Unpackhi8(d, z);
        T lo = MixLanes(slo, dlo, V::BroadcastAlpha16(slo), blue);
        T hi = MixLanes(shi, dhi, V::BroadcastAlpha16(shi), blue);
        T mixed = V::Or(V::Packus16(lo, hi), V::Set1_32(0xFF000000u));
        T a = AlphaOf(s);
        T opaque = V::CmpEq32(a, V::Set1_32(0xFF000000u));
        T clear = V::CmpEq32(a, z);
        return V::Select(opaque, s, V::Select(clear, d, mixed));
    }

    static void OverOpaque(uint32_t* d, const uint32_t* s, int32_t n) {
        int32_t i = 0;
        for (; i + N <= n; i += N) {
            T sv = V::Load(s + i);
            if (AllOpaque(sv)) { V::Store(d + i, sv); continue; }
            if (AllZeroAlpha(sv)) continue;
            V::Store(d + i, OverOpaqueVec(sv, V::Load(d + i)));
        }
        for (; i < n; ++i) d[i] = Blend::OverOpaque(s[i], d[i]);
    }

    // Over an opaque destination the FillRect formula is the step-1 blend.
    static void OverBlend(uint32_t* d, const uint32_t* s, int32_t n) {
        const Blend::AlphaTables& t = Blend::GetAlphaTables();
        int32_t i = 0;
        for (; i + N <= n; i += N) {
            T sv = V::Load(s + i);
            if (AllOpaque(sv)) { V::Store(d + i, sv); continue; }
            if (AllZeroAlpha(sv)) continue;
            T dv = V::Load(d + i);
            if (AllOpaque(dv)) {
                V::Store(d + i, OverOpaqueVec(sv, dv));
            } else {
                for (int32_t k = i; k < i + N; ++k) d[k] = Blend::OverBlendT(t, s[k], d[k]);
            }
        }
        for (; i < n; ++i) d[i] = Blend::OverBlendT(t, s[i], d[i]);
    }

    static void FillOpaque(uint32_t* d, int32_t n, uint32_t c) {
        T cv = V::Set1_32(c);
        int32_t i = 0;
        for (; i + N <= n; i += N) V::Store(d + i, cv);
        for (; i < n; ++i) d[i] = c;
    }

    static void FillBlend(uint32_t* d, int32_t n, uint32_t c) {
        const Blend::AlphaTables& t = Blend::GetAlphaTables();
        const uint32_t ca = c >> 24;
        // Over opaque pixels na = 255 and w = ca, so the colour's products
        // are constants.
        T z = V::Zero();
        T c16 = V::Unpacklo8(V::Set1_32(c & 0x00FFFFFFu), z);
        T p = V::Mullo16(c16, V::Set1_16(int16_t(ca)));
        T pHi = V::Srli16_8(p);
        T inv = V::Set1_16(int16_t(256 - ca));
        T blue = LaneMask(0);
        T alpha = V::Set1_32(0xFF000000u);
        int32_t i = 0;
        for (; i + N <= n; i += N) {
            T dv = V::Load(d + i);
            if (!AllOpaque(dv)) {
                for (int32_t k = i; k < i + N; ++k) d[k] = Blend::FillBlendT(t, c, d[k]);
                continue;
            }
            T dlo = V::Unpacklo8(dv, z), dhi = V::Unpackhi8(dv, z);
            T qlo = V::Mullo16(dlo, inv), qhi = V::Mullo16(dhi, inv);
            T lo = V::Select(blue, V::Add16(pHi, V::Srli16_8(qlo)), V::Srli16_8(V::Add16(p, qlo)));
            T hi = V::Select(blue, V::Add16(pHi, V::Srli16_8(qhi)), V::Srli16_8(V::Add16(p, qhi)));
            V::Store(d + i, V::Or(V::Packus16(lo, hi), alpha));
        }
        for (; i < n; ++i) d[i] = Blend::FillBlendT(t, c, d[i]);
    }

    // Step 3 over opaque pixels: na = 255 and w = o = ca * sa / 255.
    //   red   = (s*w*c + 256*(256-w)*d) >> 16
    //   green = ((s*w*c >> 8) + (256-w)*d) >> 8
    //   blue  = (s*w*c >> 16) + ((256-w)*d >> 8)
    // With m = s*c*w = H*65536 + L and t = (256-w)*d each is H plus a small
    // term, all of it within 16-bit lanes.
    static T TintLanes(T s16, T d16, T c16, T ca16) {
        T sa = V::BroadcastAlpha16(s16);
        T x = V::Mullo16(sa, ca16);
        T o = V::Srli16_8(V::Add16(V::Add16(x, V::Set1_16(1)), V::Srli16_8(x)));
        T sc = V::Mullo16(s16, c16);
        T h = V::Mulhi16u(sc, o);
        T l = V::Mullo16(sc, o);
        T t = V::Mullo16(V::Sub16(V::Set1_16(256), o), d16);
        T tHi = V::Srli16_8(t);
        T blue = V::Add16(h, tHi);
        T green = V::Add16(h, V::Srli16_8(V::Add16(V::Srli16_8(l), t)));
        T y = V::Slli16_8(V::And(t, V::Set1_16(0xFF)));
        T noCarry = V::CmpEq16(V::Adds16u(l, y), V::Add16(l, y));
        T carry = V::AndNot(noCarry, V::Set1_16(1));
        T red = V::Add16(V::Add16(h, tHi), carry);
        T out = V::Select(LaneMask(0), blue, V::Select(LaneMask(1), green, V::Or(V::And(LaneMask(2), red),
                                                                                 V::Set1_64(0x00FF000000000000ull))));
        // o = 0 leaves the destination as it was.
        return V::Select(V::CmpEq16(o, V::Zero()), d16, out);
    }

    static void OverTint(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c) {
        const Blend::AlphaTables& t = Blend::GetAlphaTables();
        T z = V::Zero();
        T c16 = V::Unpacklo8(V::Set1_32(c), z);
        T ca16 = V::Set1_16(int16_t(c >> 24));
        int32_t i = 0;
        for (; i + N <= n; i += N) {
            T sv = V::Load(s + i);
            if (AllZeroAlpha(sv)) continue;
            T dv = V::Load(d + i);
            if (!AllOpaque(dv)) {
                for (int32_t k = i; k < i + N; ++k) d[k] = Blend::OverTintT(t, s[k], d[k], c);
                continue;
            }
            T lo = TintLanes(V::Unpacklo8(sv, z), V::Unpacklo8(dv, z), c16, ca16);
            T hi = TintLanes(V::Unpackhi8(sv, z), V::Unpackhi8(dv, z), c16, ca16);
            V::Store(d + i, V::Packus16(lo, hi));
        }
        for (; i < n; ++i) d[i] = Blend::OverTintT(t, s[i], d[i], c);
    }

    static void AddPlain(uint32_t* d, const uint32_t* s, int32_t n) {
        T rgb = V::Set1_32(0x00FFFFFFu);
        int32_t i = 0;
        for (; i + N <= n; i += N) {
            T sv = V::Load(s + i);
            T clear = V::CmpEq32(AlphaOf(sv), V::Zero());
            T add = V::AndNot(clear, V::And(sv, rgb));
            V::Store(d + i, V::Adds8u(V::Load(d + i), add));
        }
        for (; i < n; ++i) d[i] = Blend::AddPlain(s[i], d[i]);
    }

    static void AddAlpha(uint32_t* d, const uint32_t* s, int32_t n) {
        T z = V::Zero();
        T rgb = V::Set1_32(0x00FFFFFFu);
        int32_t i = 0;
        for (; i + N <= n; i += N) {
            T sv = V::Load(s + i);
            if (AllZeroAlpha(sv)) continue;
            T slo = V::Unpacklo8(sv, z), shi = V::Unpackhi8(sv, z);
            T lo = V::Srli16_8(V::Mullo16(slo, V::BroadcastAlpha16(slo)));
            T hi = V::Srli16_8(V::Mullo16(shi, V::BroadcastAlpha16(shi)));
            V::Store(d + i, V::Adds8u(V::Load(d + i), V::And(V::Packus16(lo, hi), rgb)));
        }
        for (; i < n; ++i) d[i] = Blend::AddAlpha(s[i], d[i]);
    }

    static T TintK(uint32_t c) {
        uint32_t ca = c >> 24;
        uint32_t k = (((c >> 16) & 0xFF) * ca / 255 << 16) | (((c >> 8) & 0xFF) * ca / 255 << 8) | ((c & 0xFF) * ca / 255);
        return V::Unpacklo8(V::Set1_32(k), V::Zero());
    }

    static void AddTintPlain(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c) {
        T z = V::Zero();
        T k16 = TintK(c);
        int32_t i = 0;
        for (; i + N <= n; i += N) {
            T sv = V::Load(s + i);
            if (AllZeroAlpha(sv)) continue;
            T lo = V::Srli16_8(V::Mullo16(V::Unpacklo8(sv, z), k16));
            T hi = V::Srli16_8(V::Mullo16(V::Unpackhi8(sv, z), k16));
            T clear = V::CmpEq32(AlphaOf(sv), z);
            V::Store(d + i, V::Adds8u(V::Load(d + i), V::AndNot(clear, V::Packus16(lo, hi))));
        }
        for (; i < n; ++i) d[i] = Blend::AddTintPlain(s[i], d[i], c);
    }

    // red, green: s*k*sa >> 16; blue: (sa * (s*k >> 8)) >> 8.
    static T AddTintAlphaLanes(T s16, T k16) {
        T sa = V::BroadcastAlpha16(s16);
        T sk = V::Mullo16(s16, k16);
        T rg = V::Mulhi16u(sk, sa);
        T b = V::Srli16_8(V::Mullo16(V::Srli16_8(sk), sa));
        return V::Select(LaneMask(0), b, rg);
    }

    static void AddTintAlpha(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c) {
        T z = V::Zero();
        T k16 = TintK(c);
        int32_t i = 0;
        for (; i + N <= n; i += N) {
            T sv = V::Load(s + i);
            if (AllZeroAlpha(sv)) continue;
            T lo = AddTintAlphaLanes(V::Unpacklo8(sv, z), k16);
            T hi = AddTintAlphaLanes(V::Unpackhi8(sv, z), k16);
            V::Store(d + i, V::Adds8u(V::Load(d + i), V::Packus16(lo, hi)));
        }
        for (; i < n; ++i) d[i] = Blend::AddTintAlpha(s[i], d[i], c);
    }

    static void Premultiply(uint32_t* d, const uint32_t* s, int32_t n) {
        T z = V::Zero();
        T one = V::Set1_16(1);
        T alpha = V::Set1_32(0xFF000000u);
        int32_t i = 0;
        for (; i + N <= n; i += N) {
            T sv = V::Load(s + i);
            T slo = V::Unpacklo8(sv, z), shi = V::Unpackhi8(sv, z);
            T lo = V::Srli16_8(V::Mullo16(slo, V::Add16(V::BroadcastAlpha16(slo), one)));
            T hi = V::Srli16_8(V::Mullo16(shi, V::Add16(V::BroadcastAlpha16(shi), one)));
            V::Store(d + i, V::Select(alpha, sv, V::Packus16(lo, hi)));
        }
        for (; i < n; ++i) d[i] = Blend::Premultiply(s[i]);
    }

    static void Gather(uint32_t* d, const uint32_t* row, const int32_t* index, int32_t n) {
        int32_t i = V::Gather(d, row, index, n);
        for (; i < n; ++i) d[i] = row[index[i]];
    }

    static const Kernels& Get() {
        static const Kernels k{FillOpaque, FillBlend,    OverOpaque,   OverBlend,   OverTint, AddPlain,
                               AddAlpha,   AddTintPlain, AddTintAlpha, Premultiply, Gather};
        return k;
    }
};

}  // namespace
}  // namespace Zest::Pixel
