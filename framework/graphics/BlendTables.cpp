/*
 * Builds, on first call only, the resulting alpha and colour weight of the FillRect formula for
 * every pair of colour alpha and destination alpha.
 */
#include "framework/graphics/BlendTables.h"

namespace Zest::Blend {

namespace {

AlphaTables* Build() {
    auto* t = new AlphaTables;
    for (uint32_t ca = 0; ca < 256; ++ca)
        for (uint32_t da = 0; da < 256; ++da) {
            uint32_t na = da + (255 - da) * ca / 255;
            t->na[ca][da] = uint8_t(na);
            // na is 0 only when both alphas are 0; w is then stored as 0 instead of dividing by
            // zero.
            t->w[ca][da] = uint8_t(na ? ca * 255 / na : 0);
        }
    return t;
}

}  // namespace

const AlphaTables& GetAlphaTables() {
    static const AlphaTables* tables = Build();
    return *tables;
}

}  // namespace Zest::Blend
