#pragma once
#include <cstdint>
#include <string>
#include "framework/graphics/ImageLib.h"

namespace Zest::ImageLib {

inline bool SetReason(std::string* reason, const char* text) {
    if (reason) *reason = text;
    return false;
}

// What one PNG chunk may take (or inflate to) in memory.
inline constexpr size_t kPngChunkMax = size_t(8) << 20;

// The most memory libpng asked to hold at once during this thread's last
// DecodePng, a refused request included: the tests hold the reader to its
// bound with it.
size_t LastPngPeakBytes();

inline bool SizeAcceptable(int64_t w, int64_t h, std::string* reason) {
    if (w <= 0 || h <= 0) return SetReason(reason, "empty picture");
    if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels)
        return SetReason(reason, "picture too large");
    return true;
}

}  // namespace Zest::ImageLib
