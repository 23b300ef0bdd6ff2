#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Zest::ImageLib {

// A decoded picture: width x height words 0xAARRGGBB, row by row from the top.
class Image {
public:
    Image() = default;
    Image(int32_t w, int32_t h);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int32_t width = 0, height = 0;
    std::unique_ptr<uint32_t[]> bits;

    uint32_t* GetBits() { return bits.get(); }
    const uint32_t* GetBits() const { return bits.get(); }
};

// Larger pictures are refused by every decoder.
inline constexpr int32_t kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = 64ll * 1024 * 1024;

// Decoders over bytes in memory. Null on any fault; reason (when given) says why.
std::unique_ptr<Image> DecodeTga(const uint8_t* data, size_t size, std::string* reason = nullptr);
std::unique_ptr<Image> DecodeGif(const uint8_t* data, size_t size, std::string* reason = nullptr);
std::unique_ptr<Image> DecodePng(const uint8_t* data, size_t size, std::string* reason = nullptr);
std::unique_ptr<Image> DecodeJpeg(const uint8_t* data, size_t size, std::string* reason = nullptr);

// Finds and decodes a picture by name: without an extension .tga, .jpg, .png
// and .gif are tried in that order, and the first that decodes wins; with
// one, only its reader. Letter case of the names on disk does not matter.
// With alphaCompanion, "_name" (then "name_") supplies the alpha channel
// from its lowest byte; a companion alone gives alphaOnlyColor (RGB) with
// that alpha.
std::unique_ptr<Image> LoadImageFile(const std::string& name, bool alphaCompanion, uint32_t alphaOnlyColor = 0xFFFFFF,
                                     std::string* reason = nullptr);

// Merges a companion into main (or builds the picture from it when main is
// null). A companion of another size is ignored.
std::unique_ptr<Image> MergeAlphaCompanion(std::unique_ptr<Image> main, std::unique_ptr<Image> companion,
                                           uint32_t alphaOnlyColor = 0xFFFFFF);

// Encodes 8-bit RGBA (colour type 6). Empty on failure.
bool EncodePng(const uint32_t* argb, int32_t width, int32_t height, std::string& out);
// Writes an 8-bit RGBA PNG through the safe file write. False when the file
// cannot be written.
bool WritePNG(const std::string& fileName, const Image& picture);
bool WritePNG(const std::string& fileName, const uint32_t* argb, int32_t width, int32_t height);

}  // namespace Zest::ImageLib
