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

// x / 255 for any 16-bit x as one high multiply and a shift.
constexpr bool Div255MulHolds() {
    for (uint32_t x = 0; x <= 0xFFFF; ++x)
        if (((x * 0x8081u) >> 16) >> 7 != x / 255) return false;
    return true;
}
static_assert(Div255MulHolds());

// ca * sa / 255 rounded down, for ca up to 254, is sa * TintWeight(ca) >> 16:
// the weight overshoots ca * 65536 / 255 by less than 1, and sa times that
// stays under 1 / 255, the least distance of ca * sa / 255 below the next
// whole number.
constexpr uint32_t TintWeight(uint32_t ca) { return (ca * 65536 + 254) / 255; }
constexpr bool TintWeightHolds() {
    for (uint32_t ca = 0; ca < 255; ++ca)
        for (uint32_t sa = 0; sa < 256; ++sa)
            if ((sa * TintWeight(ca)) >> 16 != ca * sa / 255) return false;
    return true;
}
static_assert(TintWeightHolds());

template <class V>
struct VectorKernels {
    using T = typename V::T;
    static constexpr int32_t N = V::N;

    enum Act { kStore, kSkip, kScalar };

    // The row loop shared by the blits: vec decides per vector whether to
    // store its result, leave the destination, or hand the pixels to the
    // scalar form. dest() loads the destination only when it is needed.
    // A row's tail after at least one whole vector is one more whole vector
    // ending at the row's end. It overlaps the vector before, so its
    // destination is read before that one is stored: every pixel's result
    // depends only on its own source and original destination, and the
    // overlap is written twice with the same bytes. Where the instruction
    // set has masked loads and stores, a row shorter than a vector is one
    // vector whose missing lanes read as transparent source over opaque
    // destination.
    template <class Fv, class Fs>
    static void Run(uint32_t* d, const uint32_t* s, int32_t n, Fv vec, Fs one) {
        const bool overlapTail = n > N && n % N != 0;
        T tailDest;
        if (overlapTail) tailDest = V::Load(d + n - N);
        int32_t i = 0;
        for (; i + N <= n; i += N) {
            T out;
            uint32_t* dp = d + i;
            Act a = vec(
                V::Load(s + i), [dp] { return V::Load(dp); }, out);
            if (a == kStore)
                V::Store(dp, out);
            else if (a == kScalar)
                for (int32_t k = i; k < i + N; ++k) d[k] = one(s[k], d[k]);
        }
        if (i >= n) return;
        if (overlapTail) {
            T out;
            Act a = vec(
                V::Load(s + n - N), [&tailDest] { return tailDest; }, out);
            if (a == kStore)
                V::Store(d + n - N, out);
            else if (a == kScalar)
                for (; i < n; ++i) d[i] = one(s[i], d[i]);
            return;
        }
        if constexpr (V::kMasked) {
            T m = V::TailMask(n - i);
            uint32_t* dp = d + i;
            T out;
            Act a = vec(
                V::MaskLoad(s + i, m), [dp, &m] { return V::Select(m, V::MaskLoad(dp, m), V::Set1_32(0xFF000000u)); },
                out);
            if (a == kStore) {
                V::MaskStore(dp, m, out);
                return;
            }
            if (a == kSkip) return;
        }
        for (; i < n; ++i) d[i] = one(s[i], d[i]);
    }

    // A sprite's rows in one call, with the row loop written out so that the
    // blend's constants stay in registers; vec decides per vector as in Run
    // (stores or skips). The rows share one walker; only the tail differs.
    // Where masked stores are fast, a row's tail is one masked vector whose
    // missing lanes read as transparent source over opaque destination and
    // are not stored. Elsewhere a row at least a vector wide ends with one
    // more whole vector ending at the row's end, whose destination is read
    // before the row is written, as in Run; a narrower row goes through the
    // row kernel rowKernel.
    template <class Fv, class Fr>
    static void RunRect(uint32_t* d, intptr_t dStride, const uint32_t* s, intptr_t sStride, int32_t width, int32_t rows,
                        Fv vec, Fr rowKernel) {
        constexpr bool masked = V::kFastMaskStore;
        if (!masked && width < N) {
            for (int32_t r = 0; r < rows; ++r, d += dStride, s += sStride) rowKernel(d, s, width);
            return;
        }
        const int32_t whole = width - width % N;
        // The tail's first pixel: the overlapping vector's, or the masked one's.
        const int32_t tail = masked ? whole : width - N;
        const T tailMask = masked ? V::TailMask(width % N) : V::Zero();
        const T opaque = V::Set1_32(0xFF000000u);
        for (int32_t r = 0; r < rows; ++r, d += dStride, s += sStride) {
            T tailDest;
            if constexpr (!masked) tailDest = V::Load(d + tail);
            for (int32_t i = 0; i < whole; i += N) {
                uint32_t* dp = d + i;
                T out;
                if (vec(
                        V::Load(s + i), [dp] { return V::Load(dp); }, out) == kStore)
                    V::Store(dp, out);
            }
            if (whole == width) continue;
            uint32_t* dp = d + tail;
            T out;
            if constexpr (masked) {
                if (vec(
                        V::MaskLoad(s + tail, tailMask),
                        [dp, &tailMask, &opaque] { return V::Select(tailMask, V::MaskLoad(dp, tailMask), opaque); },
                        out) == kStore)
                    V::MaskStore(dp, tailMask, out);
            } else {
                if (vec(
                        V::Load(s + tail), [&tailDest] { return tailDest; }, out) == kStore)
                    V::Store(dp, out);
            }
        }
    }

    // Lanes of one channel (0 blue, 1 green, 2 red, 3 alpha), as a mask.
    static T LaneMask(int lane) { return V::Set1_64(0xFFFFull << (16 * lane)); }
    static T AlphaOf(T s) { return V::And(s, V::Set1_32(0xFF000000u)); }
    static bool AllOpaque(T s) { return V::AllOpaque(s); }
    static bool AllZeroAlpha(T s) { return V::AllZeroAlpha(s); }

    // Step 1 blend for opaque destinations: alpha becomes 255; opaque source
    // pixels are copied and transparent ones leave the destination.
    // Channels are taken in place as 16-bit lanes, without unpacking: the
    // even bytes (blue, red) masked, the odd ones (green, alpha) shifted
    // down. Green's result is the high byte of its lane, which is where the
    // pixel wants it.
    // The blend's constants, made once before a loop; V::Held keeps them in
    // registers where the compiler would otherwise build them again inside
    // the loop (AVX2 has sixteen vector registers).
    struct OverConstants {
        T even, split, alpha, c256;
    };
    static OverConstants MakeOverConstants() {
        return {V::Held(V::Set1_32(0x00FF00FFu)), V::Held(V::Set1_32(0xFFFFFF00u)), V::Held(V::Set1_32(0xFF000000u)),
                V::Held(V::Set1_16(256))};
    }

    static T OverOpaqueVec(T s, T d, const OverConstants& k) {
        T a16 = V::AlphaPairs(s);
        T na16 = V::Sub16(k.c256, a16);
        // Blue divides its two products separately: with the low byte of one
        // of them cleared, the sum's high byte is the sum of the two quotients.
        T pe = V::And(V::Mullo16(V::And(s, k.even), a16), k.split);
        T qe = V::Mullo16(V::And(d, k.even), na16);
        T po = V::Mullo16(V::Srli16_8(s), a16);
        T qo = V::Mullo16(V::Srli16_8(d), na16);
        // The odd lanes' high bytes (green, and alpha, which is then set).
        T mixed = V::Or(V::MergeOdd(V::Srli16_8(V::Add16(pe, qe)), V::Add16(po, qo), k.even), k.alpha);
        return V::SelectAlphaIs(s, k.alpha, k.alpha, s, V::SelectAlphaIs(s, V::Zero(), k.alpha, d, mixed));
    }

    template <class Fd>
    static Act OverOpaqueStep(T sv, Fd dest, T& out, const OverConstants& k) {
        if (AllOpaque(sv)) {
            out = sv;
            return kStore;
        }
        if (AllZeroAlpha(sv)) return kSkip;
        out = OverOpaqueVec(sv, dest(), k);
        return kStore;
    }

    static void OverOpaque(uint32_t* d, const uint32_t* s, int32_t n) {
        const OverConstants k = MakeOverConstants();
        Run(
            d, s, n, [&k](T sv, auto dest, T& out) { return OverOpaqueStep(sv, dest, out, k); },
            [](uint32_t sp, uint32_t dp) { return Blend::OverOpaque(sp, dp); });
    }

    static void OverOpaqueRect(uint32_t* d, intptr_t dStride, const uint32_t* s, intptr_t sStride, int32_t width,
                               int32_t rows) {
        const OverConstants k = MakeOverConstants();
        RunRect(
            d, dStride, s, sStride, width, rows,
            [&k](T sv, auto dest, T& out) { return OverOpaqueStep(sv, dest, out, k); }, OverOpaque);
    }

    // Over an opaque destination the FillRect formula is the step-1 blend.
    static void OverBlend(uint32_t* d, const uint32_t* s, int32_t n) {
        const Blend::AlphaTables& t = Blend::GetAlphaTables();
        const OverConstants k = MakeOverConstants();
        Run(
            d, s, n,
            [&k](T sv, auto dest, T& out) {
                if (AllOpaque(sv)) {
                    out = sv;
                    return kStore;
                }
                if (AllZeroAlpha(sv)) return kSkip;
                T dv = dest();
                if (!AllOpaque(dv)) return kScalar;
                out = OverOpaqueVec(sv, dv, k);
                return kStore;
            },
            [&t](uint32_t sp, uint32_t dp) { return Blend::OverBlendT(t, sp, dp); });
    }

    static void FillOpaque(uint32_t* d, int32_t n, uint32_t c) {
        T cv = V::Set1_32(c);
        int32_t i = 0;
        // Align the stores, then write four vectors at a time.
        while (i < n && (reinterpret_cast<uintptr_t>(d + i) & (sizeof(T) - 1)) != 0) d[i++] = c;
        for (; i + 4 * N <= n; i += 4 * N) {
            V::StoreAligned(d + i, cv);
            V::StoreAligned(d + i + N, cv);
            V::StoreAligned(d + i + 2 * N, cv);
            V::StoreAligned(d + i + 3 * N, cv);
        }
        for (; i + N <= n; i += N) V::StoreAligned(d + i, cv);
        for (; i < n; ++i) d[i] = c;
    }

    // Over opaque pixels na = 255 and w = ca, so the colour's products are
    // constants; channels are taken in place as in OverOpaqueVec. The alpha
    // lane's constant is chosen so that an opaque pixel's alpha comes out 255.
    // Blue's colour product is rounded down to a multiple of 256, so adding
    // it leaves the quotient of the destination's product to itself.
    static void FillBlend(uint32_t* d, int32_t n, uint32_t c) {
        const Blend::AlphaTables& t = Blend::GetAlphaTables();
        const uint32_t ca = c >> 24, inv = 256 - ca;
        const uint32_t pb = (c & 0xFF) * ca / 256 * 256, pr = ((c >> 16) & 0xFF) * ca;
        const uint32_t pg = ((c >> 8) & 0xFF) * ca, pa = 255 * 256 - 255 * inv;
        const T pEven = V::Held(V::Set1_32(pb | (pr << 16))), pOdd = V::Held(V::Set1_32(pg | (pa << 16)));
        const T weight = V::Held(V::Set1_16(int32_t(inv)));
        const T even = V::Held(V::Set1_32(0x00FF00FFu));
        auto blend = [&](T dv) {
            T e = V::Srli16_8(V::Add16(pEven, V::Mullo16(V::And(dv, even), weight)));
            T o = V::Add16(pOdd, V::Mullo16(V::Srli16_8(dv), weight));
            return V::MergeOdd(e, o, even);
        };
        int32_t i = 0;
        // Two vectors a step, checked at once: a screen is opaque throughout.
        for (; i + 2 * N <= n; i += 2 * N) {
            T d0 = V::Load(d + i), d1 = V::Load(d + i + N);
            if (AllOpaque(V::And(d0, d1))) {
                V::Store(d + i, blend(d0));
                V::Store(d + i + N, blend(d1));
            } else {
                for (int32_t k = i; k < i + 2 * N; ++k) d[k] = Blend::FillBlendT(t, c, d[k]);
            }
        }
        for (; i + N <= n; i += N) {
            T dv = V::Load(d + i);
            if (AllOpaque(dv))
                V::Store(d + i, blend(dv));
            else
                for (int32_t k = i; k < i + N; ++k) d[k] = Blend::FillBlendT(t, c, d[k]);
        }
        if constexpr (V::kMasked) {
            if (i < n) {
                T m = V::TailMask(n - i);
                T dv = V::Select(m, V::MaskLoad(d + i, m), V::Set1_32(0xFF000000u));
                if (AllOpaque(dv)) {
                    V::MaskStore(d + i, m, blend(dv));
                    return;
                }
            }
        }
        for (; i < n; ++i) d[i] = Blend::FillBlendT(t, c, d[i]);
    }

    // Step 3 over opaque pixels: na = 255 and w = o = ca * sa / 255. With
    // M = (s * c * o) >> 8 and t = (256 - o) * d, red and green are
    // (M + t) >> 8 and blue, whose two products divide separately,
    // ((M & 0xFF00) + t) >> 8; M + t stays below 65536. Channels are taken in
    // place as in OverOpaqueVec: s * o fits 16 bits, and M is one high
    // multiply of it by c * 256. o is one high multiply of sa by the
    // colour's TintWeight (sa itself for an opaque colour). o = 0 gives
    // M = 0 and t = 256 d: the destination comes back unchanged.
    static void OverTint(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c) {
        if (c >> 24 == 255)
            OverTintWith<true>(d, s, n, c);
        else
            OverTintWith<false>(d, s, n, c);
    }

    template <bool kOpaqueColour>
    static void OverTintWith(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c) {
        const Blend::AlphaTables& t = Blend::GetAlphaTables();
        const T cEven = V::Held(V::Set1_32(((c & 0xFF) << 8) | (((c >> 16) & 0xFF) << 24)));
        const T cOdd = V::Held(V::Set1_32(c & 0xFF00));  // the alpha lane's product is not used
        const T weight = V::Held(V::Set1_16(int32_t(TintWeight(c >> 24))));
        const T c256 = V::Held(V::Set1_16(256));
        const T even = V::Held(V::Set1_32(0x00FF00FFu)), split = V::Held(V::Set1_32(0xFFFFFF00u));
        const T alpha = V::Held(V::Set1_32(0xFF000000u));
        Run(
            d, s, n,
            [&](T sv, auto dest, T& out) {
                if (AllZeroAlpha(sv)) return kSkip;
                T dv = dest();
                if (!AllOpaque(dv)) return kScalar;
                T o = V::AlphaPairs(sv);
                if constexpr (!kOpaqueColour) o = V::Mulhi16u(o, weight);
                T no = V::Sub16(c256, o);
                T me = V::And(V::Mulhi16u(V::Mullo16(V::And(sv, even), o), cEven), split);
                T e = V::Srli16_8(V::Add16(me, V::Mullo16(V::And(dv, even), no)));
                T mo = V::Mulhi16u(V::Mullo16(V::Srli16_8(sv), o), cOdd);
                T g = V::Add16(mo, V::Mullo16(V::Srli16_8(dv), no));
                out = V::Or(V::MergeOdd(e, g, even), alpha);
                return kStore;
            },
            [&t, c](uint32_t sp, uint32_t dp) { return Blend::OverTintT(t, sp, dp, c); });
    }

    // An opaque source over an opaque destination has o = w = ca at every
    // pixel, so the colour's products k = c * w are constants. With
    // M = s * k / 256 (one high multiply of s in a lane's high byte) and
    // t = (256 - w) * d, red and green are (M + t) >> 8 and blue, whose two
    // products divide separately, ((M & 0xFF00) + t) >> 8. The alpha lane's
    // k = 256 w makes an opaque pixel's alpha come out 255.
    static void OverTintOpaqueSource(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c) {
        const Blend::AlphaTables& t = Blend::GetAlphaTables();
        const uint32_t w = c >> 24;
        const uint32_t kb = (c & 0xFF) * w, kg = ((c >> 8) & 0xFF) * w, kr = ((c >> 16) & 0xFF) * w;
        const T kEven = V::Held(V::Set1_32(kb | (kr << 16))), kOdd = V::Held(V::Set1_32(kg | (256 * w << 16)));
        const T dWeight = V::Held(V::Set1_16(int32_t(256 - w)));
        const T even = V::Held(V::Set1_32(0x00FF00FFu)), split = V::Held(V::Set1_32(0xFFFFFF00u));
        Run(
            d, s, n,
            [&](T sv, auto dest, T& out) {
                T dv = dest();
                if (!AllOpaque(dv)) return kScalar;
                T e = V::Add16(V::And(V::Mulhi16u(V::Slli16_8(sv), kEven), split),
                               V::Mullo16(V::And(dv, even), dWeight));
                T o = V::Add16(V::Mulhi16u(V::AndNot(even, sv), kOdd), V::Mullo16(V::Srli16_8(dv), dWeight));
                out = V::MergeOdd(V::Srli16_8(e), o, even);
                return kStore;
            },
            [&t, c](uint32_t sp, uint32_t dp) { return Blend::OverTintT(t, sp, dp, c); });
    }

    static void AddPlain(uint32_t* d, const uint32_t* s, int32_t n) {
        T rgb = V::Set1_32(0x00FFFFFFu);
        Run(
            d, s, n,
            [&](T sv, auto dest, T& out) {
                if (AllZeroAlpha(sv)) return kSkip;
                T clear = V::CmpEq32(AlphaOf(sv), V::Zero());
                out = V::Adds8u(dest(), V::AndNot(clear, V::And(sv, rgb)));
                return kStore;
            },
            [](uint32_t sp, uint32_t dp) { return Blend::AddPlain(sp, dp); });
    }

    // Channels in place as in OverOpaqueVec: blue and red are the even
    // lanes' products shifted down, green the odd lane's high byte; the
    // alpha lane's product is masked off, so the destination keeps its alpha.
    struct AddConstants {
        T even, green;
    };
    static AddConstants MakeAddConstants() {
        return {V::Held(V::Set1_32(0x00FF00FFu)), V::Held(V::Set1_32(0x0000FF00u))};
    }

    static T AddAlphaVec(T sv, T dv, const AddConstants& k) {
        T a16 = V::AlphaPairs(sv);
        T e = V::Srli16_8(V::Mullo16(V::And(sv, k.even), a16));
        T g = V::And(V::Mullo16(V::Srli16_8(sv), a16), k.green);
        return V::Adds8u(dv, V::Or(e, g));
    }

    template <class Fd>
    static Act AddAlphaStep(T sv, Fd dest, T& out, const AddConstants& k) {
        if (AllZeroAlpha(sv)) return kSkip;
        out = AddAlphaVec(sv, dest(), k);
        return kStore;
    }

    static void AddAlpha(uint32_t* d, const uint32_t* s, int32_t n) {
        const AddConstants k = MakeAddConstants();
        Run(
            d, s, n, [&k](T sv, auto dest, T& out) { return AddAlphaStep(sv, dest, out, k); },
            [](uint32_t sp, uint32_t dp) { return Blend::AddAlpha(sp, dp); });
    }

    // A spark is a few pixels wide: its rows in one call.
    static void AddAlphaRect(uint32_t* d, intptr_t dStride, const uint32_t* s, intptr_t sStride, int32_t width,
                             int32_t rows) {
        const AddConstants k = MakeAddConstants();
        RunRect(
            d, dStride, s, sStride, width, rows,
            [&k](T sv, auto dest, T& out) { return AddAlphaStep(sv, dest, out, k); }, AddAlpha);
    }

    static T TintK(uint32_t c) {
        uint32_t ca = c >> 24;
        uint32_t k = (((c >> 16) & 0xFF) * ca / 255 << 16) | (((c >> 8) & 0xFF) * ca / 255 << 8) |
                     ((c & 0xFF) * ca / 255);
        return V::Unpacklo8(V::Set1_32(k), V::Zero());
    }

    static void AddTintPlain(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c) {
        T z = V::Zero();
        T k16 = TintK(c);
        Run(
            d, s, n,
            [&](T sv, auto dest, T& out) {
                if (AllZeroAlpha(sv)) return kSkip;
                T lo = V::Srli16_8(V::Mullo16(V::Unpacklo8(sv, z), k16));
                T hi = V::Srli16_8(V::Mullo16(V::Unpackhi8(sv, z), k16));
                T clear = V::CmpEq32(AlphaOf(sv), z);
                out = V::Adds8u(dest(), V::AndNot(clear, V::Packus16(lo, hi)));
                return kStore;
            },
            [c](uint32_t sp, uint32_t dp) { return Blend::AddTintPlain(sp, dp, c); });
    }

    // red, green: s*k*sa >> 16; blue: (sa * (s*k >> 8)) >> 8.
    static T AddTintAlphaLanes(T s16, T k16, T blueMask) {
        T sa = V::BroadcastAlpha16(s16);
        T sk = V::Mullo16(s16, k16);
        T rg = V::Mulhi16u(sk, sa);
        T b = V::Srli16_8(V::Mullo16(V::Srli16_8(sk), sa));
        return V::Select(blueMask, b, rg);
    }

    static void AddTintAlpha(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c) {
        T z = V::Zero();
        T k16 = TintK(c);
        T blueMask = LaneMask(0);
        Run(
            d, s, n,
            [&](T sv, auto dest, T& out) {
                if (AllZeroAlpha(sv)) return kSkip;
                T lo = AddTintAlphaLanes(V::Unpacklo8(sv, z), k16, blueMask);
                T hi = AddTintAlphaLanes(V::Unpackhi8(sv, z), k16, blueMask);
                out = V::Adds8u(dest(), V::Packus16(lo, hi));
                return kStore;
            },
            [c](uint32_t sp, uint32_t dp) { return Blend::AddTintAlpha(sp, dp, c); });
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
        static const Kernels k{
            FillOpaque,   FillBlend,    OverOpaque,  OverBlend, OverTint,       AddPlain,       AddAlpha,
            AddTintPlain, AddTintAlpha, Premultiply, Gather,    V::BilinearRow, OverOpaqueRect, OverTintOpaqueSource,
            AddAlphaRect};
        return k;
    }
};

}  // namespace
}  // namespace Zest::Pixel
