// zest-image: decodes pictures the way the game does (extension search and
// alpha companions) and prints what it found, or converts one to PNG.
#include <zlib.h>
#include <cstdio>
#include <string>
#include "framework/graphics/ImageLib.h"

namespace {

// Returns 2 so every caller can exit with it directly.
int Usage() {
    std::fprintf(stderr,
                 "usage: zest-image info FILE...\n"
                 "       zest-image convert IN OUT.png\n");
    return 2;
}

// CRC-32 of the ARGB words in little-endian byte order.
uint32_t PictureCrc(const Zest::ImageLib::Image& img) {
    // crc32 with a null buffer returns zlib's initial value, which the loop then extends.
    uLong crc = crc32(0L, Z_NULL, 0);
    const size_t n = size_t(img.width) * size_t(img.height);
    unsigned char bytes[4];
    for (size_t i = 0; i < n; ++i) {
        uint32_t p = img.bits[i];
        // Each pixel is fed low byte first, so the sum does not depend on host byte order:
        // 0xFF102030 goes in as 30 20 10 FF.
        bytes[0] = uint8_t(p), bytes[1] = uint8_t(p >> 8), bytes[2] = uint8_t(p >> 16), bytes[3] = uint8_t(p >> 24);
        crc = crc32(crc, bytes, 4);
    }
    return uint32_t(crc);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    if (command == "info") {
        if (argc < 3) return Usage();
        int status = 0;
        for (int i = 2; i < argc; ++i) {
            std::string why;
            // A file that fails to load is reported on stderr and sets the exit status to 1, but
            // the remaining files are still processed.
            auto img = Zest::ImageLib::LoadImageFile(argv[i], true, 0xFFFFFF, &why);
            if (!img) {
                std::fprintf(stderr, "%s: error: %s\n", argv[i], why.c_str());
                status = 1;
                continue;
            }
            // Prints the size and pixel checksum; two decoders agree on a picture only if both
            // match.
            std::printf("%s %dx%d crc32=%08X\n", argv[i], img->width, img->height, PictureCrc(*img));
        }
        return status;
    }
    if (command == "convert") {
        // Needs exactly an input and an output; the decoded image is written through WritePNG
        // unchanged.
        if (argc != 4) return Usage();
        std::string why;
        auto img = Zest::ImageLib::LoadImageFile(argv[2], true, 0xFFFFFF, &why);
        if (!img) {
            std::fprintf(stderr, "%s: error: %s\n", argv[2], why.c_str());
            return 1;
        }
        if (!Zest::ImageLib::WritePNG(argv[3], *img)) {
            std::fprintf(stderr, "%s: error: cannot write\n", argv[3]);
            return 1;
        }
        return 0;
    }
    // Any command other than info or convert is a usage error.
    return Usage();
}
