/*
 * Plain C++ versions of the pixel kernels. Each row function walks n 32-bit pixels one at a time,
 * hands pixel i to the matching Blend routine, and writes the result back into destination pixel
 * i. The two rect functions repeat a row function over several rows. ScalarKernels gathers all of
 * them, plus Blend::BilinearRow, into one Kernels table.
 */
#include "framework/graphics/Bilinear.h"
#include "framework/graphics/Blend.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelKernels.h"

namespace Zest::Pixel {

namespace {

void FillOpaque(uint32_t* d, int32_t n, uint32_t c) {
    for (int32_t i = 0; i < n; ++i) d[i] = c;
}
void FillBlendRow(uint32_t* d, int32_t n, uint32_t c) {
    for (int32_t i = 0; i < n; ++i) d[i] = Blend::FillBlend(c, d[i]);
}
void OverOpaqueRow(uint32_t* d, const uint32_t* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[i] = Blend::OverOpaque(s[i], d[i]);
}
void OverBlendRow(uint32_t* d, const uint32_t* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[i] = Blend::OverBlend(s[i], d[i]);
}
void OverTintRow(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c) {
    for (int32_t i = 0; i < n; ++i) d[i] = Blend::OverTint(s[i], d[i], c);
}
void AddPlainRow(uint32_t* d, const uint32_t* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[i] = Blend::AddPlain(s[i], d[i]);
}
void AddAlphaRow(uint32_t* d, const uint32_t* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[i] = Blend::AddAlpha(s[i], d[i]);
}
void AddTintPlainRow(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c) {
    for (int32_t i = 0; i < n; ++i) d[i] = Blend::AddTintPlain(s[i], d[i], c);
}
void AddTintAlphaRow(uint32_t* d, const uint32_t* s, int32_t n, uint32_t c) {
    for (int32_t i = 0; i < n; ++i) d[i] = Blend::AddTintAlpha(s[i], d[i], c);
}
void PremultiplyRow(uint32_t* d, const uint32_t* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[i] = Blend::Premultiply(s[i]);
}
// Copies row[index[i]] into d[i]. Every index must lie within row, since nothing here checks it.
// An index may repeat, so one source pixel can fill several outputs.
void GatherRow(uint32_t* d, const uint32_t* row, const int32_t* index, int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[i] = row[index[i]];
}

// Strides are added to uint32_t pointers, so they count pixels, not bytes. A stride larger than
// width skips the padding at each row's end.
void OverOpaqueRect(uint32_t* d, intptr_t dStride, const uint32_t* s, intptr_t sStride, int32_t width, int32_t rows) {
    for (int32_t r = 0; r < rows; ++r, d += dStride, s += sStride) OverOpaqueRow(d, s, width);
}

void AddAlphaRect(uint32_t* d, intptr_t dStride, const uint32_t* s, intptr_t sStride, int32_t width, int32_t rows) {
    for (int32_t r = 0; r < rows; ++r, d += dStride, s += sStride) AddAlphaRow(d, s, width);
}

}  // namespace

// The table is a function-local static, built on the first call and then returned by reference for
// the rest of the run. Its entries follow the order of the Kernels fields.
const Kernels& ScalarKernels() {
    static const Kernels k{FillOpaque,  FillBlendRow,       OverOpaqueRow,   OverBlendRow,    OverTintRow,
                           AddPlainRow, AddAlphaRow,        AddTintPlainRow, AddTintAlphaRow, PremultiplyRow,
                           GatherRow,   Blend::BilinearRow, OverOpaqueRect,  OverTintRow,     AddAlphaRect};
    return k;
}

}  // namespace Zest::Pixel
