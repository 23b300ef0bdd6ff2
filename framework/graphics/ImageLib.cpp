/*
 * Finds picture files by name, decodes them with the format readers, and can merge a separate
 * alpha-channel companion picture. LoadImageFile loads the main picture and its companion through
 * LoadByName, and MergeAlphaCompanion combines them. WritePNG encodes the ARGB words with
 * EncodePng and hands the bytes to the file write.
 */
#include "framework/graphics/ImageLib.h"
#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <vector>
#include "framework/core/Format.h"
#include "framework/platform/FileSystem.h"

namespace Zest::ImageLib {

static_assert(std::endian::native == std::endian::little,
              "pixels are read as little-endian BGRA words, which is 0xAARRGGBB only on little-endian machines");

// The trailing parentheses zero the pixel words, so a new picture starts transparent black.
Image::Image(int32_t w, int32_t h) : width(w), height(h), bits(new uint32_t[size_t(w) * size_t(h)]()) {}
Image::~Image() = default;

namespace {

using Decoder = std::unique_ptr<Image> (*)(const uint8_t*, size_t, std::string*);

// Tries base + each known extension (or only the given one); the first file
// that decodes wins.
std::unique_ptr<Image> LoadByName(const std::string& name, std::string* reason) {
    size_t slash = name.find_last_of("/\\");
    size_t dot = name.find_last_of('.');
    std::string base = name, ext;
    // A dot counts as an extension only after the last separator, so "dir.v/pic" has none.
    // "art/Hero.PNG" gives base "art/Hero" and extension ".png", which limits the search to the
    // PNG reader.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        base = name.substr(0, dot);
        ext = AsciiLower(name.substr(dot));
    }
    static const struct {
        const char* ext;
        Decoder decode;
    } readers[] = {{".tga", DecodeTga}, {".jpg", DecodeJpeg}, {".png", DecodePng}, {".gif", DecodeGif}};
    bool found = false;
    std::string why;
    for (const auto& r : readers) {
        if (!ext.empty() && ext != r.ext) continue;
        std::string path = ResolvePath(base + r.ext);
        if (!IsReadableFile(path)) continue;
        // found records that some candidate file existed, so that its read or decode failure is
        // reported in place of "file not found". When several candidates fail, why keeps the last
        // failure.
        found = true;
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, bytes)) {
            why = "cannot read " + path;
            continue;
        }
        std::string decodeWhy;
        auto picture = r.decode(bytes.data(), bytes.size(), &decodeWhy);
        if (picture) return picture;
        why = decodeWhy;
    }
    // An extension matching no reader, such as ".bmp", tries nothing and is reported as an unknown
    // type.
    if (reason)
        *reason = found ? why
                        : (ext.empty() || ext == ".tga" || ext == ".jpg" || ext == ".png" || ext == ".gif"
                               ? "file not found"
                               : "unknown image type");
    return nullptr;
}

}  // namespace

std::unique_ptr<Image> MergeAlphaCompanion(std::unique_ptr<Image> main, std::unique_ptr<Image> companion,
                                           uint32_t alphaOnlyColor) {
    if (!companion) return main;
    size_t n = size_t(companion->width) * size_t(companion->height);
    if (main) {
        if (main->width == companion->width && main->height == companion->height) {
            // Shifting left by 24 keeps only the companion's lowest byte, which becomes alpha. A
            // companion pixel 0xFF202020 over main 0xFF112233 gives 0x20112233. Main pixels keep
            // their colour.
            for (size_t i = 0; i < n; ++i) main->bits[i] = (main->bits[i] & 0xFFFFFF) | (companion->bits[i] << 24);
        }
        return main;
    }
    uint32_t rgb = alphaOnlyColor & 0xFFFFFF;
    // With no main picture, every pixel takes the single alphaOnlyColor colour, with the
    // companion's low byte as its alpha.
    for (size_t i = 0; i < n; ++i) companion->bits[i] = rgb | (companion->bits[i] << 24);
    return companion;
}

std::unique_ptr<Image> LoadImageFile(const std::string& name, bool alphaCompanion, uint32_t alphaOnlyColor,
                                     std::string* reason) {
    std::string why;
    auto main = LoadByName(name, &why);
    if (alphaCompanion) {
        size_t slash = name.find_last_of("/\\");
        // For example, "gfx/ship" looks for "gfx/_ship" first and then "gfx/ship_".
        std::string prefixed = slash == std::string::npos ? "_" + name
                                                          : name.substr(0, slash + 1) + "_" + name.substr(slash + 1);
        auto companion = LoadByName(prefixed, nullptr);
        if (!companion) companion = LoadByName(name + "_", nullptr);
        main = MergeAlphaCompanion(std::move(main), std::move(companion), alphaOnlyColor);
    }
    // Only the main picture's failure is reported. A picture built from the companion alone is
    // non-null, so reason is left untouched.
    if (!main && reason) *reason = why;
    return main;
}

bool WritePNG(const std::string& fileName, const uint32_t* argb, int32_t width, int32_t height) {
    std::string bytes;
    // If encoding fails, no file is written.
    if (!EncodePng(argb, width, height, bytes)) return false;
    return SafeWriteFile(NormalizeSeparators(fileName), bytes.data(), bytes.size());
}

bool WritePNG(const std::string& fileName, const Image& picture) {
    return WritePNG(fileName, picture.bits.get(), picture.width, picture.height);
}

}  // namespace Zest::ImageLib
