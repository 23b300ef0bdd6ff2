/*
 * Helpers shared by the font tests: a white in-memory image, a scoped image loader for
 * descriptors, and Parse, which loads descriptor text under the path fonts/t.txt and returns the
 * FontData whether or not parsing succeeded.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/MemoryImage.h"

namespace Zest::FontTest {

// Every layer image is a 64 x 16 white block, whatever its name.
inline std::shared_ptr<Image> WhiteImage(int w = 64, int h = 16) {
    auto image = std::make_shared<MemoryImage>();
    std::vector<uint32_t> bits(size_t(w) * h, 0xFFFFFFFFu);
    image->SetBits(bits.data(), w, h);
    return image;
}

class ScopedLoader {
public:
    ScopedLoader() {
        SetFontImageLoader([](const std::string& path) -> std::shared_ptr<Image> {
            // Any path containing "missing" loads nothing, which triggers the "Failed to Load
            // Image" error.
            return path.find("missing") == std::string::npos ? WhiteImage() : nullptr;
        });
    }
    // Clears the loader so that later tests find none installed.
    ~ScopedLoader() { SetFontImageLoader(nullptr); }
};

inline std::shared_ptr<FontData> Parse(const std::string& text) {
    auto data = std::make_shared<FontData>();
    data->LoadText(text, "fonts/t.txt");
    return data;
}

// A one-layer font: every glyph 4 wide, 'A'..'C' with 8 x 10 rectangles.
inline const char* kBasicFont =
    "CreateLayer Main;\n"
    "LayerSetImage Main 'glyphs.png';\n"
    "LayerSetAscent Main 8;\n"
    "LayerSetCharWidths Main ('A','B','C','V') (8,8,8,8);\n"
    "LayerSetImageMap Main ('A','B','C','V') ((0,0,8,10),(8,0,8,10),(16,0,8,10),(24,0,8,10));\n";

}  // namespace Zest::FontTest
