/*
 * Reads the 18-byte Targa header and copies the 32-bit pixel block straight into a new Image.
 * Other image types, depths and descriptors are refused, as are sizes SizeAcceptable rejects, with
 * a reason string for each refusal.
 */
#include <cstring>
#include "framework/graphics/ImageDecodeCommon.h"

namespace Zest::ImageLib {

// Uncompressed true-colour Targa, 32 bits, top-left origin with 8 alpha bits.
std::unique_ptr<Image> DecodeTga(const uint8_t* data, size_t size, std::string* reason) {
    if (!data || size < 18) return SetReason(reason, "truncated Targa header"), nullptr;
    auto u16 = [data](size_t at) { return uint32_t(data[at]) | (uint32_t(data[at + 1]) << 8); };
    uint32_t idLength = data[0], mapType = data[1], imageType = data[2];
    uint32_t mapLength = u16(5), mapEntryBits = data[7];
    int64_t w = u16(12), h = u16(14);
    uint32_t depth = data[16], descriptor = data[17];
    if (imageType != 2) return SetReason(reason, "Targa is not uncompressed true-colour"), nullptr;
    if (depth != 32 || descriptor != 0x28)
        return SetReason(reason, "Targa is not 32-bit with top-left origin"), nullptr;
    if (!SizeAcceptable(w, h, reason)) return nullptr;
    size_t offset = 18 + idLength;
    // A colour map, though unused, sits between the ID field and the pixels; entry bits round up
    // to whole bytes, so 256 entries of 24 bits skip 768 bytes.
    if (mapType != 0) offset += size_t(mapLength) * ((mapEntryBits + 7) / 8);
    size_t need = size_t(w) * size_t(h) * 4;
    // Checked as size - offset after offset <= size, so the sum offset + need never has to be
    // formed and cannot overflow.
    if (offset > size || size - offset < need) return SetReason(reason, "truncated Targa pixels"), nullptr;
    auto picture = std::make_unique<Image>(int32_t(w), int32_t(h));
    std::memcpy(picture->bits.get(), data + offset, need);
    return picture;
}

}  // namespace Zest::ImageLib
