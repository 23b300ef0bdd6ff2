// zest-font render DESCRIPTOR TEXT OUT.png
#include <algorithm>
#include <cstdio>
#include <string>
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"

using namespace Zest;

// Exits 2 on bad arguments and 1 when the font cannot be loaded or the PNG cannot be written; on
// success it prints the font metrics used for the picture.
int main(int argc, char** argv) {
    if (argc != 5 || std::string(argv[1]) != "render") {
        std::fprintf(stderr, "usage: zest-font render DESCRIPTOR TEXT OUT.png\n");
        return 2;
    }
    ImageFont font(nullptr, argv[2]);
    if (!font.IsInitialised()) {
        std::fprintf(stderr, "%s\n", font.GetErrorText().c_str());
        return 1;
    }
    const std::string text = argv[3];
    const int width = font.StringWidth(text);
    const int height = font.GetHeight();
    MemoryImage image;
    // The max with 1 keeps the image at least 1x1, e.g. when TEXT is empty and StringWidth is 0.
    image.Create(std::max(1, width), std::max(1, height));
    Graphics g(&image);
    g.SetFont(&font);
    g.SetColor(Color::White);
    // The y position is the ascent, the same value printed below, so callers can relate rows in
    // the PNG to the reported metrics.
    g.DrawString(text, 0, font.GetAscent());
    if (!ImageLib::WritePNG(argv[4], image.GetBits(), image.width, image.height)) {
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
        return 1;
    }
    std::printf("ascent=%d height=%d lineSpacing=%d width=%d\n", font.GetAscent(), height, font.GetLineSpacing(),
                width);
    return 0;
}
