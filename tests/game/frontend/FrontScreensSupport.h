#pragma once
#include <zlib.h>
#include <cstdlib>
#include <memory>
#include <string>
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Process.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/support/FakeGameServices.h"

namespace Zest::test {

// The fake services, with pictures and the default font read from the
// generated data set, for the screens' golden frames.
class DataServices : public FakeGameServices {
public:
    static std::string DataDir() { return ZEST_TEST_BINARY_DIR "/data"; }
    DataServices() {
        // Font descriptors name their sheets relative to the data folder.
        std::string old = CurrentDirectory();
        ChangeDirectory(DataDir());
        font = std::make_unique<ImageFont>(nullptr, "fonts/Default14.txt");
        ChangeDirectory(old);
        resourceFonts["FONT_DEFAULT"] = font.get();
    }
    std::unique_ptr<MemoryImage> LoadImage(const std::string& path) override {
        FakeGameServices::LoadImage(path);
        auto picture = ImageLib::LoadImageFile(DataDir() + "/" + path, true);
        if (!picture || !picture->GetBits()) return nullptr;
        auto image = std::make_unique<MemoryImage>();
        image->SetBits(picture->GetBits(), picture->width, picture->height);
        return image;
    }
    std::unique_ptr<ImageFont> font;
};

// Draws the whole widget tree into an 800 x 600 frame and returns its CRC;
// writes the PNG to the folder named by ZEST_FRONT_PNG, when set.
inline uint32_t FrameCrc(WidgetManager& wm, const std::string& name) {
    MemoryImage screen;
    screen.Create(800, 600);
    wm.SetScreenImage(&screen);
    wm.MarkAllDirty();
    wm.DrawScreen();
    wm.SetScreenImage(nullptr);
    const uint32_t* bits = screen.GetBits();
    if (const char* dir = std::getenv("ZEST_FRONT_PNG")) {
        std::vector<uint32_t> opaque(bits, bits + 800 * 600);
        for (uint32_t& p : opaque) p |= 0xFF000000u;
        ImageLib::WritePNG(std::string(dir) + "/" + name + ".png", opaque.data(), 800, 600);
    }
    uLong crc = crc32(0L, Z_NULL, 0);
    for (int i = 0; i < 800 * 600; ++i) {
        uint32_t p = bits[i] | 0xFF000000u;
        unsigned char b[4] = {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)};
        crc = crc32(crc, b, 4);
    }
    return uint32_t(crc);
}

}  // namespace Zest::test
