#include <gtest/gtest.h>
#include "framework/graphics/Graphics.h"
#include "tests/framework/fonts/FontTestUtil.h"

namespace Zest {
namespace {

// Glyphs 8 wide (space 4), ascent 8, height 10: line spacing 10.
class GraphicsTextTest : public ::testing::Test {
protected:
    GraphicsTextTest() {
        auto data = FontTest::Parse(std::string(FontTest::kBasicFont) +
                                    "LayerSetCharWidths Main (' ', '^') (4, 8);\n"
                                    "LayerSetImageMap Main ('^') ((32,0,8,10));\n");
        EXPECT_TRUE(data->initialised) << data->GetErrorText();
        font = std::make_unique<ImageFont>(data);
        dest.Create(64, 40);
        g.ClearClipRect();
        g.SetFont(font.get());
        g.SetColor(Color(255, 255, 255, 200));
    }
    bool Inked(int x, int y) { return (dest.PixelAt(x, y) >> 24) != 0; }

    FontTest::ScopedLoader loader;
    std::unique_ptr<ImageFont> font;
    MemoryImage dest;
    Graphics g{&dest};
};

TEST_F(GraphicsTextTest, ColourCodesDrawInTheirColourAndAreNotMeasured) {
    EXPECT_EQ(g.DrawTextRun("^FF0000^ABC", 0, 8, 0, -1), 24);
    const Color ink = Color::FromPacked(dest.PixelAt(1, 2));
    EXPECT_GT(ink.red, 100);
    EXPECT_EQ(ink.green, 0);
    EXPECT_EQ(g.GetColor(), Color(255, 0, 0, 200));  // left as the code set it, alpha kept
}

TEST_F(GraphicsTextTest, RunLimitsAndCarets) {
    struct Case {
        const char* text;
        int start, length;
        int width;
    } cases[] = {
        {"AB^FF00", 0, -1, 16},        // too close to the end: the run stops
        {"^^AAAAAAAA", 0, -1, 8 * 9},  // two carets give one
        {"A^^B", 0, -1, 8},            // a caret pair too near the end stops too
        {"^zz0000^A", 0, -1, 8},       // other characters count as 0
        {"ABCABC", 2, 2, 16},         {"ABC", 1, 99, 16}, {"ABC", 9, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.DrawTextRun(c.text, 0, 8, 0, -1, false, c.start, c.length), c.width) << c.text;
    g.SetColorCodes(false);
    EXPECT_EQ(g.DrawTextRun("AB^FF00", 0, 8, 0, -1, false), 16 + 8);
}

TEST_F(GraphicsTextTest, JustificationMovesTheRun) {
    g.DrawTextRun("AB", 0, 8, 40, 1);
    EXPECT_FALSE(Inked(23, 2));
    EXPECT_TRUE(Inked(24, 2));
    dest.Create(64, 40);
    g.ClearClipRect();
    g.DrawTextRun("AB", 0, 8, 40, 0);
    EXPECT_FALSE(Inked(11, 2));
    EXPECT_TRUE(Inked(12, 2));
}

TEST_F(GraphicsTextTest, WrappedTextLinesAndHeight) {
    struct Case {
        const char* text;
        int lines;
        int widest;
    } cases[] = {
        {"AB AB", 2, 16},      {"AB    AB", 2, 20},  // the overflowing space ends the line; the rest are skipped
        {"ABCABC", 3, 16},                           // a long word is cut, never into empty lines
        {"A\nB", 2, 8},        {"A\n\nB", 3, 8},    {"AB^FF", 1, 16},  // a code cut short neither overruns nor measures
        {"^00FF00^AB", 1, 16}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        int widest = -1;
        const int h = g.DrawWrappedText(Rect(0, 0, 20, 0), c.text, -1, -1, &widest);
        // descent + (ascent - padding) + lines * spacing - spacing
        EXPECT_EQ(h, 2 + 8 + (c.lines - 1) * 10) << c.text;
        EXPECT_EQ(widest, c.widest) << c.text;
    }
    EXPECT_EQ(g.GetColor(), Color(255, 255, 255, 200));  // restored
}

TEST_F(GraphicsTextTest, NoFontDrawsAndMeasuresNothing) {
    Graphics plain(&dest);
    EXPECT_EQ(plain.DrawTextRun("ABC", 0, 0, 10, 0), 0);
    EXPECT_EQ(plain.DrawWrappedText(Rect(0, 0, 10, 0), "ABC"), 0);
    EXPECT_EQ(plain.StringWidth("ABC"), 0);
}

}  // namespace
}  // namespace Zest
