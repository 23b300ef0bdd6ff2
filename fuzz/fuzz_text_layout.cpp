// Hostile strings through the text run and word wrap, and through the
// strings table reader.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/screen/StringsTable.h"

using namespace Zest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once per process. The image loader gives an all-white 64 by 8 picture. The font maps
    // '^', 'a' and 'b' to cels of widths 5, 6 and 7, with a space of width 3 and a line break of
    // width 0.
    static ImageFont* font = [] {
        SetFontImageLoader([](const std::string&) {
            auto image = std::make_shared<MemoryImage>();
            std::vector<uint32_t> bits(64 * 8, 0xFFFFFFFFu);
            image->SetBits(bits.data(), 64, 8);
            return std::shared_ptr<Image>(image);
        });
        auto d = std::make_shared<FontData>();
        d->LoadText(
            "CreateLayer L; LayerSetImage L x; LayerSetAscent L 6; LayerSetSpacing L -1;"
            "LayerSetCharWidths L (' ','^','a','b','\\n') (3,5,6,7,0);"
            "LayerSetImageMap L ('^','a','b') ((0,0,5,8),(5,0,6,8),(11,0,7,8));",
            "f.txt");
        return new ImageFont(d);
    }();
    // The first two bytes are settings and the rest is the text.
    if (size < 2) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    MemoryImage dest;
    dest.Create(40, 40);
    Graphics g(&dest);
    g.SetFont(font);
    g.SetColorCodes(data[0] & 1);
    // Widths run from -8 to 247, so zero and negative wrap widths are tried.
    const int width = int(data[1]) - 8;
    int widest = 0;
    // The argument after -1 comes from bits 1 and up of data[0], taken mod 3 and lowered by one,
    // so it is -1, 0 or 1. For example, data[0] = 7 gives 3 % 3 - 1 = -1.
    g.DrawWrappedText(Rect(0, 0, width, 0), text, -1, int(data[0] >> 1) % 3 - 1, &widest);
    // The last two arguments are the two setting bytes minus 100, so each lies from -100 to 155.
    g.DrawTextRun(text, 0, 10, width, 1, true, int(data[0]) - 100, int(data[1]) - 100);

    static const std::string path = "/tmp/fuzz_strings_" + std::to_string(getpid()) + ".txt";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        LoadStrings(path);
        // Ids from -1 through kStringCount itself are looked up after the text has been loaded as
        // the strings file.
        for (int i = -1; i <= kStringCount; ++i) g.DrawTextRun(GetString(i), 0, 30, 40, -1);
    }
    return 0;
}
