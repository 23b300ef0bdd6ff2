/*
 * Checks SysFont's face lookup, its metrics at 96 dpi, Duplicate, and where drawn text lands under
 * a clip.
 */
#include <gtest/gtest.h>
#include <memory>
#include "framework/fonts/SysFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace Zest {
namespace {

TEST(SysFont, FaceTableAndMetricsAt96Dpi) {
    EXPECT_EQ(SysFont::FacePath("Tahoma", false), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // A bold request picks the bold face whatever name is given.
    EXPECT_EQ(SysFont::FacePath("anything", true), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_EQ(SysFont::FacePath("courier new", false), "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    SysFont font("Tahoma", 8);
    ASSERT_TRUE(font.IsValid());
    EXPECT_EQ(font.GetAscent(), 10);
    EXPECT_EQ(font.GetHeight(), 12);
    EXPECT_EQ(font.StringWidth("FPS: 60"), 40);
    std::unique_ptr<Font> copy(font.Duplicate());
    EXPECT_EQ(copy->StringWidth("FPS: 60"), 40);
    SysFont mono("Courier", 9);
    // The monospaced face gives narrow and wide letters the same width.
    EXPECT_EQ(mono.StringWidth("iiii"), mono.StringWidth("MMMM"));
}

TEST(SysFont, DrawsFromTheTopRowInsideTheClipOnly) {
    SysFont font("Arial", 8);
    MemoryImage image;
    image.Create(60, 30);
    Graphics g(&image);
    g.SetClipRect(0, 0, 20, 30);
    font.DrawString(g, 2, 12, "FPS: 60", Color(255, 0, 0), g.GetClipRect());
    int top = -1, bottom = -1, right = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            const uint32_t p = image.PixelAt(x, y);
            // The scan treats every non-zero pixel as ink.
            if (p == 0) continue;
            if (top < 0) top = y;
            right = std::max(right, x);
            bottom = y;
            // Every inked pixel must be fully opaque, with zero green and blue bytes.
            EXPECT_EQ(p >> 24, 0xFFu);
            EXPECT_EQ(p & 0xFFFF, 0u);  // red only
        }
    // The text box starts at y - ascent + 1 = 3, so the baseline lies under
    // row 12, where the capitals end; their cap height is 8 pixels.
    EXPECT_EQ(bottom, 12);
    EXPECT_EQ(top, 5);
    // The clip is 20 wide, so no ink goes past column 19.
    EXPECT_EQ(right, 19);  // cut by the clip
}

}  // namespace
}  // namespace Zest
