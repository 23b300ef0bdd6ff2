#include <gtest/gtest.h>
#include <filesystem>
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/screen/FloatingTextList.h"
#include "game/screen/HiveGame.h"

namespace Zest {
namespace {

TEST(FontTextRenderer, FloatingTextChangesPixelsInsideItsBoxOnly) {
    const std::string fontPath = std::string(ZEST_TEST_BINARY_DIR) + "/data/fonts/CooperBlack16.txt";
    if (!std::filesystem::exists(fontPath)) GTEST_SKIP() << "no generated data at " << fontPath;
    ImageFont font(nullptr, fontPath);
    ASSERT_GT(font.GetHeight(), 0);
    FontTextRenderer renderer;
    FloatingTextList list;
    list.font = &font;
    list.renderer = &renderer;
    list.AddText("Cascade Bonus", 400, 300);
    MemoryImage screen;
    screen.Create(800, 600);
    Graphics g(&screen);
    list.Draw(g);
    // The text is centred on x and drawn with its baseline half a line
    // below y: its box spans the width and a line of the font around there.
    const int w = renderer.Width(&font, "Cascade Bonus"), h = renderer.Height(&font);
    ASSERT_GT(w, 0);
    const int left = 400 - w / 2, baseline = 300 + h / 2;
    const int top = baseline - font.GetAscent(), bottom = baseline + font.GetDescent();
    int inside = 0;
    const uint32_t* px = screen.GetBits();
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (px[y * 800 + x] == 0) continue;
            // The shadow layer sits a few pixels right of and below the glyphs.
            const bool inBox = x >= left - 4 && x < left + w + 6 && y >= top - 4 && y < bottom + 6;
            ASSERT_TRUE(inBox) << x << "," << y;
            ++inside;
        }
    }
    EXPECT_GT(inside, 100);
}

}  // namespace
}  // namespace Zest
