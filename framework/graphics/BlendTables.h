#pragma once
// Lookup tables for the blends whose weights depend on two alphas: the
// FillRect formula's na and w for every (colour alpha, destination alpha).
#include <cstdint>

namespace Zest::Blend {

struct AlphaTables {
    uint8_t na[256][256];  // [ca][da] = da + (255 - da) * ca / 255
    uint8_t w[256][256];   // [ca][da] = ca * 255 / na  (0 when na is 0)
};

const AlphaTables& GetAlphaTables();

// Internal linkage, as in Blend.h: the vector kernel files include these
// inside their target regions.
namespace {

// Table-driven forms of the reference blends, for the pixels a vector path
// hands back (destinations that are not opaque). Same bytes as Blend.h.
inline uint32_t FillBlendT(const AlphaTables& t, uint32_t c, uint32_t d) {
    uint32_t ca = c >> 24, da = d >> 24;
    uint32_t na = t.na[ca][da], w = t.w[ca][da];
    uint32_t r = (((c >> 16) & 0xFF) * w + ((d >> 16) & 0xFF) * (256 - w)) >> 8;
    uint32_t g = (((c >> 8) & 0xFF) * w + ((d >> 8) & 0xFF) * (256 - w)) >> 8;
    uint32_t b = ((c & 0xFF) * w >> 8) + ((d & 0xFF) * (256 - w) >> 8);
    return (na << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t OverBlendT(const AlphaTables& t, uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0) return d;
    return FillBlendT(t, s, d);
}

inline uint32_t OverTintT(const AlphaTables& t, uint32_t s, uint32_t d, uint32_t c) {
    uint32_t o = (c >> 24) * (s >> 24) / 255;
    if (o == 0) return d;
    uint32_t da = d >> 24;
    uint32_t na = t.na[o][da], w = t.w[o][da];
    uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
    uint32_t cr = (c >> 16) & 0xFF, cg = (c >> 8) & 0xFF, cb = c & 0xFF;
    uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    uint32_t r = (sr * w * cr + 256 * (256 - w) * dr) >> 16;
    uint32_t g = ((sg * w * cg >> 8) + (256 - w) * dg) >> 8;
    uint32_t b = (sb * w * cb >> 16) + ((256 - w) * db >> 8);
    return (na << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace
}  // namespace Zest::Blend
