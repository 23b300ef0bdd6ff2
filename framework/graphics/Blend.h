#pragma once
// The reference blending arithmetic, one pixel at a time. Every faster path
// must produce exactly these bytes. All divisions round down.
#include <cstdint>

// The helpers have internal linkage: the kernel files built for AVX2 and
// AVX-512 include them too, and a shared out-of-line copy could be one of
// theirs, which baseline callers would then run on any processor.
namespace Zest::Blend {
namespace {

inline constexpr uint32_t A(uint32_t p) { return p >> 24; }
inline constexpr uint32_t R(uint32_t p) { return (p >> 16) & 0xFF; }
inline constexpr uint32_t G(uint32_t p) { return (p >> 8) & 0xFF; }
inline constexpr uint32_t B(uint32_t p) { return p & 0xFF; }
inline constexpr uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}
inline constexpr uint32_t Sat(uint32_t v) { return v > 255 ? 255 : v; }

// FillRect's blend of colour c (alpha ca in 1..254, or any alpha when called
// per source pixel) over d. Blue divides its two products separately.
inline constexpr uint32_t FillBlend(uint32_t c, uint32_t d) {
    uint32_t ca = A(c), da = A(d);
    uint32_t na = da + (255 - da) * ca / 255;
    uint32_t w = ca * 255 / na;
    uint32_t r = (R(c) * w + R(d) * (256 - w)) / 256;
    uint32_t g = (G(c) * w + G(d) * (256 - w)) / 256;
    uint32_t b = B(c) * w / 256 + B(d) * (256 - w) / 256;
    return Pack(na, r, g, b);
}

// Normal blit over a destination flagged opaque, white colour (runs path).
inline constexpr uint32_t OverOpaque(uint32_t s, uint32_t d) {
    uint32_t sa = A(s);
    if (sa == 255) return s;
    if (sa == 0) return d;
    uint32_t r = (R(s) * sa + R(d) * (256 - sa)) / 256;
    uint32_t g = (G(s) * sa + G(d) * (256 - sa)) / 256;
    uint32_t b = B(s) * sa / 256 + B(d) * (256 - sa) / 256;
    return Pack(255, r, g, b);
}

// Normal blit onto a destination that may be transparent, white colour: the
// FillRect formula with the source as colour. An opaque source pixel is
// copied, as FillRect does with an opaque colour.
inline constexpr uint32_t OverBlend(uint32_t s, uint32_t d) {
    uint32_t sa = A(s);
    if (sa == 255) return s;
    if (sa == 0) return d;
    return FillBlend(s, d);
}

// Normal blit modulated by colour c (not white).
inline constexpr uint32_t OverTint(uint32_t s, uint32_t d, uint32_t c) {
    uint32_t o = A(c) * A(s) / 255;
    if (o == 0) return d;
    uint32_t da = A(d);
    uint32_t na = da + (255 - da) * o / 255;
    uint32_t w = o * 255 / na;
    uint32_t r = (R(s) * w * R(c) + 256 * (256 - w) * R(d)) / 65536;
    uint32_t g = (G(s) * w * G(c) / 256 + (256 - w) * G(d)) / 256;
    uint32_t b = B(s) * w * B(c) / 65536 + (256 - w) * B(d) / 256;
    return Pack(na, r, g, b);
}

// Additive, white colour. A transparent pixel adds nothing (the source is
// read premultiplied, as the display copy holds it).
inline constexpr uint32_t AddPlain(uint32_t s, uint32_t d) {
    if (A(s) == 0) return d;
    return Pack(A(d), Sat(R(d) + R(s)), Sat(G(d) + G(s)), Sat(B(d) + B(s)));
}
inline constexpr uint32_t AddAlpha(uint32_t s, uint32_t d) {
    uint32_t sa = A(s);
    return Pack(A(d), Sat(R(d) + R(s) * sa / 256), Sat(G(d) + G(s) * sa / 256), Sat(B(d) + B(s) * sa / 256));
}

// Additive with a colour: k = c * ca / 255 per channel.
inline constexpr uint32_t AddTintK(uint32_t c, uint32_t ch) { return ch * A(c) / 255; }
inline constexpr uint32_t AddTintPlain(uint32_t s, uint32_t d, uint32_t c) {
    if (A(s) == 0) return d;
    uint32_t kr = AddTintK(c, R(c)), kg = AddTintK(c, G(c)), kb = AddTintK(c, B(c));
    return Pack(A(d), Sat(R(d) + R(s) * kr / 256), Sat(G(d) + G(s) * kg / 256), Sat(B(d) + B(s) * kb / 256));
}
inline constexpr uint32_t AddTintAlpha(uint32_t s, uint32_t d, uint32_t c) {
    uint32_t sa = A(s);
    uint32_t kr = AddTintK(c, R(c)), kg = AddTintK(c, G(c)), kb = AddTintK(c, B(c));
    return Pack(A(d), Sat(R(d) + R(s) * kr * sa / 65536), Sat(G(d) + G(s) * kg * sa / 65536),
                Sat(B(d) + sa * (B(s) * kb / 256) / 256));
}

// The display copy's premultiplication and its inverse.
inline constexpr uint32_t Premultiply(uint32_t p) {
    uint32_t a1 = A(p) + 1;
    return Pack(A(p), R(p) * a1 / 256, G(p) * a1 / 256, B(p) * a1 / 256);
}
inline constexpr uint32_t Unpremultiply(uint32_t p) {
    uint32_t a1 = A(p) + 1;
    return Pack(A(p), Sat(R(p) * 256 / a1), Sat(G(p) * 256 / a1), Sat(B(p) * 256 / a1));
}

}  // namespace
}  // namespace Zest::Blend
