// The GIF reader (our own LZW) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include "framework/graphics/ImageLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto img = Zest::ImageLib::DecodeGif(data, size, &why);
    if (img) {
        volatile uint32_t sum = 0;
        for (size_t i = 0; i < size_t(img->width) * size_t(img->height); ++i) sum = sum + img->bits[i];
    }
    return 0;
}
