// Alpha companions: two pictures decoded from halves of the input (the first
// byte picks the readers) and merged.
#include <cstddef>
#include <cstdint>
#include "framework/graphics/ImageLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zest::ImageLib;
    if (size < 3) return 0;
    using Decoder = std::unique_ptr<Image> (*)(const uint8_t*, size_t, std::string*);
    static const Decoder decoders[4] = {DecodeTga, DecodeGif, DecodePng, DecodeJpeg};
    const uint8_t pick = data[0];
    const size_t split = 1 + (size_t(data[1]) * (size - 2)) / 255;
    auto main = decoders[pick & 3](data + 2, split - 1, nullptr);
    auto companion = decoders[(pick >> 2) & 3](data + 1 + split, size - 1 - split, nullptr);
    if (!main && !companion && size >= 12) {
        // Give the merge something to do: tiny pictures built from the bytes.
        main = std::make_unique<Image>(1 + data[2] % 4, 1 + data[3] % 4);
        companion = std::make_unique<Image>(1 + data[4] % 4, 1 + data[5] % 4);
        if (pick & 0x10) main.reset();
    }
    auto merged = MergeAlphaCompanion(std::move(main), std::move(companion), uint32_t(pick) * 0x10101u);
    if (merged) {
        volatile uint32_t sum = 0;
        for (size_t i = 0; i < size_t(merged->width) * size_t(merged->height); ++i) sum = sum + merged->bits[i];
    }
    return 0;
}
