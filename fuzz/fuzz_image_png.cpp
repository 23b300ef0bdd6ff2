// The PNG reader (libpng behind our error handler) on arbitrary bytes. Every
// chunk carries a checksum, and a mutated chunk with a wrong one is refused
// or dropped before its contents are read: the checksums of the whole chunks
// are put right first, so that the mutations reach what the chunks hold.
#include <zlib.h>
#include <cstddef>
#include <cstdint>
#include <vector>
#include "framework/graphics/ImageLib.h"

namespace {

void FixChunkChecksums(std::vector<uint8_t>& bytes) {
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        const uint8_t* p = &bytes[at];
        const size_t length = (size_t(p[0]) << 24) | (size_t(p[1]) << 16) | (size_t(p[2]) << 8) | p[3];
        if (length > bytes.size() - at - 12) return;
        const uint32_t crc = uint32_t(crc32(0, p + 4, uInt(length + 4)));
        for (int i = 0; i < 4; ++i) bytes[at + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.size() >= 8) FixChunkChecksums(bytes);
    std::string why;
    auto img = Zest::ImageLib::DecodePng(bytes.data(), bytes.size(), &why);
    if (img) {
        volatile uint32_t sum = 0;
        for (size_t i = 0; i < size_t(img->width) * size_t(img->height); ++i) sum = sum + img->bits[i];
    }
    return 0;
}
