/*
 * Builds ImageFont objects from descriptor text and checks how layer data becomes measured widths,
 * combined metrics and drawn pixels. MakeFont parses through FontTest::Parse, and the fixture
 * holds a ScopedLoader so every LayerSetImage receives the white test image. The tests cover
 * kerning and spacing, advance and metrics across layers, layer choice by point range and tags,
 * scaling, draw order and colour, the draw-command cap, Duplicate, and a failed descriptor.
 */
#include <gtest/gtest.h>
#include "framework/graphics/Graphics.h"
#include "tests/framework/fonts/FontTestUtil.h"

namespace Zest {
namespace {

using FontTest::Parse;

// A parse failure is reported but still yields a font, so the test shows the error text and
// continues.
std::unique_ptr<ImageFont> MakeFont(const std::string& text) {
    auto data = Parse(text);
    EXPECT_TRUE(data->initialised) << data->GetErrorText();
    return std::make_unique<ImageFont>(data);
}

class ImageFontTest : public ::testing::Test {
    FontTest::ScopedLoader loader;
};

TEST_F(ImageFontTest, KerningSpacingAndZeroWidths) {
    auto font = MakeFont(std::string(FontTest::kBasicFont) +
                         "LayerSetKerningPairs Main ('AV') (-2);\nLayerSetSpacing Main 1;\n");
    EXPECT_EQ(font->StringWidth("A"), 8);
    EXPECT_EQ(font->StringWidth("AB"), 17);  // spacing only between characters
    // 8 + 1 spacing - 2 kerning + 8 = 15. The pair applies only when A comes before V, so VA
    // measures 17.
    EXPECT_EQ(font->StringWidth("AV"), 15);
    EXPECT_EQ(font->StringWidth("VA"), 17);
    // 8 + 1 - 2 = 7, from the same A and V pair.
    EXPECT_EQ(font->CharWidthKern('V', 'A'), 7);
    Graphics nowhere;  // no image to draw into
    // Drawing an empty string into a context with no image only has to return.
    font->DrawStringEx(nowhere, 0, 0, "", Color::White, Rect(), nullptr, nullptr);

    MemoryImage dest;
    dest.Create(40, 20);
    Graphics g(&dest);
    std::vector<Rect> rects;
    int width = -1;
    auto blank = MakeFont(FontTest::kBasicFont);
    // The base font has no 'z' glyph, so the string measures 0, its rectangles are empty and no
    // pixel gains alpha.
    EXPECT_EQ(blank->StringWidth("zzz"), 0);
    blank->DrawStringEx(g, 0, 10, "zzz", Color::White, g.GetClipRect(), &rects, &width);
    EXPECT_EQ(width, 0);
    for (const Rect& r : rects) EXPECT_EQ(r.width * r.height, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(dest.PixelAt(x, y) >> 24, 0u);
    font->DrawStringEx(g, 0, 10, "AV", Color::White, g.GetClipRect(), &rects, &width);
    EXPECT_EQ(width, 15);
}

TEST_F(ImageFontTest, TwoLayersAdvanceByTheLargerAndMetricsCombine) {
    auto font = MakeFont(std::string(FontTest::kBasicFont) +
                         "LayerSetAscentPadding Main 2; LayerSetLineSpacingOffset Main 1;\n"
                         "CreateLayer Shadow; LayerSetImage Shadow s.png; LayerSetAscent Shadow 11;\n"
                         "LayerSetAscentPadding Shadow 3; LayerSetLineSpacingOffset Shadow -4;\n"
                         "LayerSetCharWidths Shadow ('A') (12);\n"
                         "LayerSetImageMap Shadow ('A') ((0,0,12,14));\n");
    // Each character advances by its wider layer: 'A' by 12 from Shadow, and 'B' by 8 from Main,
    // the only layer that has it.
    EXPECT_EQ(font->StringWidth("AB"), 20);
    // Ascent and height take the larger layer value. Ascent padding takes the smaller (2 rather
    // than 3), and line spacing offset takes the larger (1 rather than -4). Line spacing is height
    // 14 + offset 1 = 15.
    EXPECT_EQ(font->GetAscent(), 11);
    EXPECT_EQ(font->GetHeight(), 14);
    EXPECT_EQ(font->GetAscentPadding(), 2);
    EXPECT_EQ(font->GetLineSpacingOffset(), 1);
    EXPECT_EQ(font->GetLineSpacing(), 15);
}

TEST_F(ImageFontTest, PointRangeAndTagsChooseLayers) {
    auto font = MakeFont(std::string(FontTest::kBasicFont) +
                         "SetDefaultPointSize 10;\n"
                         "CreateLayerFrom Bold Main; LayerRequireTags Bold ('bold'); LayerSetAscent Bold 20;\n"
                         "LayerSetCharWidths Bold ('A') (30);\n"
                         "CreateLayerFrom Plain Main; LayerExcludeTags Plain ('Bold');\n"
                         "LayerPointRange Main 8 12;\n");
    // The default size 10 lies in Main's range 8..12. Bold lacks its required tag, while Plain is
    // active because the excluded tag is absent.
    EXPECT_EQ(font->GetActiveLayers().size(), 2u);  // Main and Plain
    // Tags are compared in any case: the first add returns true and the repeat returns false.
    EXPECT_TRUE(font->AddTag("bOLD"));
    EXPECT_FALSE(font->AddTag("bold"));
    EXPECT_TRUE(font->HasTag("Bold"));
    EXPECT_EQ(font->GetActiveLayers().size(), 2u);  // Main and Bold
    EXPECT_EQ(font->GetAscent(), 20);
    EXPECT_EQ(font->StringWidth("A"), 30);
    // Bold was copied from Main before the range was set, so it has no range and stays active.
    font->SetPointSize(13);  // out of Main's range: its glyphs and metrics go
    EXPECT_EQ(font->GetActiveLayers().size(), 1u);
    EXPECT_TRUE(font->RemoveTag("BOLD"));
    EXPECT_EQ(font->GetActiveLayers().size(), 1u);
    // Removing the tag swaps Bold for Plain, which has the base ascent of 8.
    EXPECT_EQ(font->GetAscent(), 8);
}

TEST_F(ImageFontTest, MeasuringAndDrawingRoundDifferently) {
    auto font = MakeFont(
        "CreateLayer L; LayerSetImage L g.png; LayerSetPointSize L 11;\n"
        "LayerSetCharWidths L ('a') (11); LayerSetImageMap L ('a') ((0,0,11,11));\n");
    font->SetPointSize(15);
    // At size 15, a layer sized for 11 scales by 15/11, so the 11-wide glyph measures 15.
    EXPECT_EQ(font->StringWidth("a"), 15);
    MemoryImage dest;
    dest.Create(40, 40);
    Graphics g(&dest);
    int width = 0;
    font->DrawStringEx(g, 0, 20, "a", Color::White, g.GetClipRect(), nullptr, &width);
    // Drawing uses the rescaled rectangle, which is 14 wide, so the drawn width is one less than
    // the measured width.
    EXPECT_EQ(width, 14);
    // The rescaled glyph: trunc(15/11 * 11) on each side.
    EXPECT_EQ(font->GetActiveLayers()[0]->rects['a'], Rect(0, 0, 14, 14));
}

TEST_F(ImageFontTest, OrdersColoursAndDrawModes) {
    // Three layers at the same place; the one drawn last sets the pixel.
    auto font = MakeFont(
        "CreateLayer Hi; LayerSetImage Hi g.png; LayerSetBaseOrder Hi 200;\n"
        "LayerSetColorMult Hi (0, 0, 1, 1);\n"
        "LayerSetCharWidths Hi ('a') (4); LayerSetImageMap Hi ('a') ((0,0,4,4));\n"
        "CreateLayerFrom Mid Hi; LayerSetBaseOrder Mid 0; LayerSetColorMult Mid (0, 1, 0, 1);\n"
        "CreateLayerFrom Lo Hi; LayerSetBaseOrder Lo -200; LayerSetColorMult Lo (1, 0, 0, 1);\n");
    MemoryImage dest;
    dest.Create(8, 8);
    Graphics g(&dest);
    // The base orders are 200, 0 and -200. Hi draws last, and its blue-only multiplier sets the
    // pixel.
    font->DrawString(g, 0, 0, "a", Color::White, g.GetClipRect());
    const Color top = Color::FromPacked(dest.PixelAt(1, 1));
    EXPECT_EQ(top.red, 0);
    EXPECT_EQ(top.green, 0);
    EXPECT_GE(top.blue, 250);

    // Colour: 255 * 127 / 255 + add, clamped to 0..255 at both ends.
    auto tinted = MakeFont(
        "CreateLayer L; LayerSetImage L g.png; LayerSetColorMult L (0.5, -1, 1, 1);\n"
        "LayerSetColorAdd L (0.1, 0, 2, 0);\n"
        "LayerSetCharWidths L ('a') (4); LayerSetImageMap L ('a') ((0,0,4,4));\n");
    dest.Create(8, 8);
    Graphics g2(&dest);
    g2.SetColor(Color(1, 2, 3, 4));
    tinted->DrawString(g2, 0, 0, "a", Color(255, 255, 255, 255), g2.GetClipRect());
    const Color c = Color::FromPacked(dest.PixelAt(1, 1));
    // Red is 255 * 127 / 255 + 25 = 152. Green's factor of -1 gives a value below zero, clamped to
    // 0. Blue is 255 + 510, clamped to 255.
    EXPECT_NEAR(c.red, 127 + 25, 3);
    EXPECT_EQ(c.green, 0);
    EXPECT_GE(c.blue, 250);
    EXPECT_EQ(g2.GetColor().red, 1);  // the context's colour is restored
    EXPECT_FALSE(g2.GetTintImages());
}

TEST_F(ImageFontTest, CommandPoolCapStopsThePen) {
    auto font = MakeFont(std::string(FontTest::kBasicFont) + "CreateLayerFrom Two Main;\n");
    MemoryImage dest;
    dest.Create(4, 4);
    Graphics g(&dest);
    std::vector<Rect> rects;
    int width = 0;
    font->DrawStringEx(g, 0, 0, std::string(3000, 'A'), Color::White, g.GetClipRect(), &rects, &width);
    // One rectangle is reported for each queued command, up to the cap.
    EXPECT_EQ(rects.size(), size_t(ImageFont::kMaxDrawCommands));
    // The pen stopped after 2048 of the 3000 glyphs, each 8 wide.
    EXPECT_EQ(width, 2048 * 8);
}

TEST_F(ImageFontTest, DuplicateSharesDataAndKeepsSettings) {
    auto font = MakeFont(std::string(FontTest::kBasicFont) + "SetDefaultPointSize 9;");
    font->SetScale(2.0);
    font->AddTag("x");
    std::unique_ptr<Font> copy(font->Duplicate());
    auto* image = dynamic_cast<ImageFont*>(copy.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFontData(), font->GetFontData());
    EXPECT_EQ(image->GetPointSize(), 9);
    EXPECT_TRUE(image->HasTag("X"));
    // The copy keeps scale 2, so AB measures (8 + 8) * 2 = 32.
    EXPECT_EQ(image->StringWidth("AB"), 32);
}

TEST_F(ImageFontTest, FailedDescriptorDrawsNothing) {
    auto data = Parse("Bogus;");
    ImageFont font(data);
    EXPECT_FALSE(font.IsInitialised());
    MemoryImage dest;
    dest.Create(4, 4);
    Graphics g(&dest);
    int width = 7;
    font.DrawStringEx(g, 0, 0, "abc", Color::White, g.GetClipRect(), nullptr, &width);
    // An uninitialised font still writes 0 to the width, replacing the 7.
    EXPECT_EQ(width, 0);
    EXPECT_EQ(font.StringWidth("abc"), 0);
}

}  // namespace
}  // namespace Zest
