// Font descriptors and the two-file widths form, over a fixed 64 x 64 image,
// then measuring and drawing with whatever layers came out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

using namespace Zest;

static std::shared_ptr<Image> FixedImage() {
    auto image = std::make_shared<MemoryImage>();
    std::vector<uint32_t> bits(64 * 64, 0xFFFFFFFFu);
    image->SetBits(bits.data(), 64, 64);
    return image;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser installs the loader once per process, so every image request,
    // whatever its path, gets a fresh opaque white 64 x 64 image.
    static bool once = (SetFontImageLoader([](const std::string&) { return FixedImage(); }), true);
    (void)once;
    if (size == 0) return 0;
    // The low bit picks the legacy widths form. The other seven bits, less 20, give the point
    // size, so sizes from -20 to 107 are tried.
    const bool legacy = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto fontData = std::make_shared<FontData>();
    if (legacy)
        fontData->LoadLegacy(FixedImage(), text, "w.txt");
    else
        fontData->LoadText(text, "fonts/f.txt");
    ImageFont font(fontData);
    font.SetPointSize(int(data[0] >> 1) - 20);
    MemoryImage dest;
    dest.Create(32, 32);
    Graphics g(&dest);
    g.SetFont(&font);
    // Measures and draws at most the first 64 bytes of the text, both unscaled and at half scale.
    const std::string sample = text.substr(0, 64);
    font.StringWidth(sample);
    g.DrawTextRun(sample, 0, 16, 32, 0);
    font.SetScale(0.5);
    g.DrawString(sample, 3, 20);
    return 0;
}
