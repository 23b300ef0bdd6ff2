// The drawing context: translation, clipping, outlines, lines, cels, the
// state stack and the nine-part box.
#include <gtest/gtest.h>
#include <random>
#include <set>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "PixelTestUtil.h"

namespace Zest {
namespace {

using TestPixels::Argb;

// Canvases start filled with kBack. Inked reports any pixel that differs from it.
constexpr uint32_t kBack = 0xFF000000;
constexpr uint32_t kInk = 0xFFFF0000;

struct Canvas {
    MemoryImage img;
    Graphics g;
    // The comma operator fills img before its address reaches g. This relies on img being
    // declared, and so constructed, before g.
    explicit Canvas(int32_t w = 20, int32_t h = 20) : g((TestPixels::Fill(img, w, h, kBack), &img)) {
        g.SetColor(Color::FromPacked(kInk));
    }
    // Indexes row by row, with size_t arithmetic for the offset.
    uint32_t At(int32_t x, int32_t y) { return img.GetBits()[size_t(y) * size_t(img.width) + size_t(x)]; }
    std::set<std::pair<int32_t, int32_t>> Inked() {
        std::set<std::pair<int32_t, int32_t>> s;
        for (int32_t y = 0; y < img.height; ++y)
            for (int32_t x = 0; x < img.width; ++x)
                if (At(x, y) != kBack) s.insert({x, y});
        return s;
    }
};

TEST(Graphics, TranslationTruncatesTowardZero) {
    Canvas c;
    // A translation of -0.5 truncates to 0, so the pixel lands at (0, 0) and not at (-1, 0).
    c.g.Translate(-0.5f, 0);
    c.g.FillRect(0, 0, 1, 1);
    EXPECT_EQ(c.At(0, 0), kInk);
    // Translations add up: -0.5 + 3.9 = 3.4, and 0 + 2.2 = 2.2.
    c.g.Translate(3.9f, 2.2f);  // now 3.4, 2.2 -> 3, 2
    c.g.FillRect(0, 0, 1, 1);
    EXPECT_EQ(c.At(3, 2), kInk);
    EXPECT_EQ(c.Inked().size(), 2u);
}

TEST(Graphics, DrawRectOutline) {
    Canvas c;
    // The outline includes x = 10 and y = 5, so it is 11 by 6. That gives 2 * 11 + 2 * 4 = 30
    // pixels.
    c.g.DrawRect(0, 0, 10, 5);
    auto inked = c.Inked();
    EXPECT_EQ(inked.size(), 30u);
    for (auto [x, y] : inked) EXPECT_TRUE(x == 0 || x == 10 || y == 0 || y == 5) << x << "," << y;
    // The same outline through four clipped pieces.
    Canvas d;
    // Clipping to x < 6 keeps top and bottom runs of 6 pixels each and the left column's 4 inner
    // pixels. The right side at x = 10 is cut away entirely.
    d.g.IntersectClip(0, 0, 6, 20);
    d.g.DrawRect(0, 0, 10, 5);
    for (auto [x, y] : d.Inked()) EXPECT_TRUE(inked.count({x, y}) && x < 6);
    EXPECT_EQ(d.Inked().size(), 6u + 6u + 4u);
}

TEST(Graphics, DrawRectWithZeroHeightBlendsTheRowTwice) {
    Canvas c;
    c.g.SetColor(Color(255, 255, 255, 128));
    // With zero height, the top and bottom edges both fall on row 2.
    c.g.DrawRect(2, 2, 3, 0);
    // Twice at half alpha: 127, then (255*128 + 127*128) / 256 = 191; blue's
    // separate rounding gives 127 + 63.
    EXPECT_EQ(c.At(2, 2), Argb(255, 191, 191, 190));
    // Nothing is drawn below the single row.
    EXPECT_EQ(c.At(2, 3), kBack);
}

TEST(Graphics, LinesClipToTheClipRect) {
    struct Case {
        int32_t x1, y1, x2, y2;
        std::set<std::pair<int32_t, int32_t>> expected;
    };
    std::set<std::pair<int32_t, int32_t>> row5, diag;
    for (int32_t i = 0; i < 10; ++i) {
        row5.insert({i, 5});
        diag.insert({i, i});
    }
    // The cases are: a horizontal line crossing the clip, a diagonal trimmed to 0..9, a line lying
    // wholly left of the clip that draws nothing, and a zero-length line that draws one pixel.
    const Case cases[] = {{-5, 5, 15, 5, row5}, {-5, -5, 15, 15, diag}, {-9, 0, -1, 9, {}}, {3, 2, 3, 2, {{3, 2}}}};
    for (const Case& k : cases) {
        Canvas c;
        c.g.IntersectClip(0, 0, 10, 10);
        c.g.DrawLine(k.x1, k.y1, k.x2, k.y2);
        EXPECT_EQ(c.Inked(), k.expected) << k.x1 << "," << k.y1 << " " << k.x2 << "," << k.y2;
    }
}

// Interpolating an end point onto a clip edge can round a hair outside it;
// such a point must still land inside.
TEST(Graphics, LinesNeverLeaveTheClip) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> frac(-3.0f, 3.0f);
    for (int i = 0; i < 3000; ++i) {
        Canvas c(21, 3);
        // The clip is x 3..15 on a single row, 0 or 1, of a 21 by 3 canvas.
        c.g.IntersectClip(3, int32_t(rng() % 2), 13, 1);
        // A fractional offset between -3 and 3 is added after the clip is set. The end points
        // range from -40 to 39.
        c.g.Translate(frac(rng), frac(rng));
        auto coord = [&] { return int32_t(rng() % 80) - 40; };
        c.g.DrawLine(coord(), coord(), coord(), coord());
        // ASSERT stops at the first pixel outside the clip rect.
        for (auto [x, y] : c.Inked()) ASSERT_TRUE(c.g.GetClipRect().Contains(x, y)) << i << ": " << x << "," << y;
    }
}

TEST(Graphics, SourceRectanglesMustLieInsideTheImage) {
    MemoryImage sprite;
    TestPixels::Fill(sprite, 4, 4, 0xFF00FF00);
    // The bad rects are: too wide, negative x, negative y, negative width, and x + width past
    // INT32_MAX.
    const Rect bad[] = {Rect(0, 0, 5, 4), Rect(-1, 0, 2, 2), Rect(0, -1, 2, 2), Rect(1, 1, -1, 2),
                        Rect(3, 0, INT32_MAX, 1)};
    for (const Rect& r : bad) {
        Canvas c;
        // Every source-rect entry point gets each bad rect, and none may draw.
        c.g.DrawImage(&sprite, 0, 0, r);
        c.g.DrawImage(&sprite, Rect(0, 0, 8, 8), r);
        c.g.DrawImageRotated(&sprite, 2.0f, 2.0f, 0.3, 1.0f, 1.0f, r);
        c.g.DrawImageSubpixel(&sprite, 1.5f, 1.5f, r);
        EXPECT_TRUE(c.Inked().empty()) << r.x << "," << r.y << "," << r.width << "," << r.height;
    }
}

TEST(Graphics, DrawImageTrimsTheSourceByTheClip) {
    MemoryImage sprite;
    std::vector<uint32_t> px(16);
    // Each pixel's low byte is its source index, so a read-back pixel names the source pixel it
    // came from.
    for (uint32_t i = 0; i < 16; ++i) px[i] = 0xFF000000 | i;
    sprite.SetBits(px.data(), 4, 4);
    Canvas c;
    c.g.IntersectClip(3, 3, 10, 10);
    // The sprite covers x 1..4 and y 2..5. The clip from (3, 3) keeps x 3..4 and y 3..5, which is
    // 6 pixels. Destination (4, 5) is source (3, 3).
    c.g.DrawImage(&sprite, 1, 2);
    // Destination (3, 3) is source (2, 1).
    EXPECT_EQ(c.At(3, 3), 0xFF000000u | (1 * 4 + 2));
    EXPECT_EQ(c.At(4, 5), 0xFF000000u | (3 * 4 + 3));
    EXPECT_EQ(c.At(2, 3), kBack);
    EXPECT_EQ(c.Inked().size(), 6u);
}

TEST(Graphics, DrawCelSelectsTheGridCellAndRejectsOutside) {
    MemoryImage sheet;
    std::vector<uint32_t> px(6 * 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x) px[size_t(y * 6 + x)] = 0xFF000000u | (uint32_t((y / 2) * 3 + x / 2) + 1);
    sheet.SetBits(px.data(), 6, 4);
    sheet.numCols = 3;
    sheet.numRows = 2;
    for (int32_t cel = 0; cel < 6; ++cel) {
        Canvas c;
        // Each cel is drawn 2 by 2 at (1, 1), covering (1, 1) through (2, 2).
        c.g.DrawCel(&sheet, 1, 1, cel);
        EXPECT_EQ(c.At(1, 1), 0xFF000000u | uint32_t(cel + 1));
        EXPECT_EQ(c.At(2, 2), 0xFF000000u | uint32_t(cel + 1));
        EXPECT_EQ(c.Inked().size(), 4u);
    }
    Canvas c;
    // These indexes lie outside the 3 by 2 grid, for both the single-index and two-index
    // overloads, and none of them may draw.
    c.g.DrawCel(&sheet, 0, 0, 6);
    c.g.DrawCel(&sheet, 0, 0, -1);
    c.g.DrawCel(&sheet, 0, 0, 3, 0);
    c.g.DrawCel(&sheet, 0, 0, 0, 2);
    c.g.DrawCel(&sheet, Rect(0, 0, 5, 5), 6);
    EXPECT_TRUE(c.Inked().empty());
    // Either order of the indexes gives cel 1 * 3 + 1 = 4, with value 5. Stretched to 4 by 4 it
    // fills 16 pixels.
    c.g.DrawCel(&sheet, Rect(0, 0, 4, 4), 1, 1);  // stretched 2x
    EXPECT_EQ(c.At(3, 3), 0xFF000005u);
    EXPECT_EQ(c.Inked().size(), 16u);
}

TEST(Graphics, StateStackAndCopies) {
    MemoryImage img;
    img.Create(10, 10);
    Graphics g(&img);
    // A fresh context clips to the whole image, draws opaque black and has colour codes on.
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 10, 10));
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_TRUE(g.GetColorCodes());
    g.PopState();  // empty stack: nothing happens
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    g.PushState();
    g.SetColor(Color(1, 2, 3, 4));
    g.Translate(2, 3);
    g.IntersectClip(1, 1, 4, 4);
    // The clip is given in translated coordinates: (1, 1) + (2, 3) = (3, 4).
    EXPECT_EQ(g.GetClipRect(), Rect(3, 4, 4, 4));
    g.SetDrawMode(DrawMode::Additive);
    // A copy takes the current state but not the pushed stack.
    Graphics copy(g);
    EXPECT_EQ(copy.GetStateDepth(), 0u);
    EXPECT_EQ(copy.GetColor(), Color(1, 2, 3, 4));
    // Popping restores the colour, clip, translation and draw mode saved by PushState.
    g.PopState();
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 10, 10));
    EXPECT_EQ(g.transX, 0.0f);
    EXPECT_EQ(g.GetDrawMode(), DrawMode::Normal);
    // A context for no image draws nowhere.
    Graphics none;
    none.SetColor(Color::White);
    none.FillRect(0, 0, 100, 100);
    EXPECT_EQ(none.GetClipRect(), Rect());
}

TEST(Rect, IntersectionWithoutOverlapIsAllZero) {
    // Disjoint rects intersect to all zeros, not to a zero-sized rect at some position.
    EXPECT_EQ(Rect(0, 0, 5, 5).Intersection(Rect(10, 10, 5, 5)), Rect(0, 0, 0, 0));
    // Rects that only touch at an edge count as disjoint.
    EXPECT_EQ(Rect(0, 0, 5, 5).Intersection(Rect(5, 0, 5, 5)), Rect(0, 0, 0, 0));
    EXPECT_EQ(Rect(0, 0, 5, 5).Intersection(Rect(2, 3, 5, 5)), Rect(2, 3, 3, 2));
    // The first rect's right edge lies past INT32_MAX. The result is still its last column, 1
    // wide.
    EXPECT_EQ(Rect(INT32_MAX - 1, 0, INT32_MAX, 1).Intersection(Rect(0, 0, INT32_MAX, 1)),
              Rect(INT32_MAX - 1, 0, 1, 1));
}

// Draws each piece of a 30x30 box source in its own colour and records where
// the box puts them.
TEST(Graphics, TiledBoxPlacesCornersEdgesAndCentre) {
    MemoryImage src;
    std::vector<uint32_t> px(30 * 30);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 30; ++x)
            px[size_t(y * 30 + x)] = 0xFF000000u | (uint32_t((y / 10) * 3 + (x / 10) + 1) << 16) |
                                     (uint32_t(x % 10) << 8) | uint32_t(y % 10);
    src.SetBits(px.data(), 30, 30);
    Canvas c(200, 120);
    // The 55 by 35 box puts 10 by 10 corners at x 100 and 145 and at y 50 and 75. The 35-wide top
    // edge tiles at 110, 120, 130 and 140, the last cut to 5 columns. The 15-tall sides tile at 60
    // and 70, the last cut to 5 rows.
    c.g.DrawTiledBox(Rect(100, 50, 55, 35), &src);
    auto piece = [&](int32_t x, int32_t y) { return (c.At(x, y) >> 16) & 0xFF; };
    auto local = [&](int32_t x, int32_t y) { return std::make_pair((c.At(x, y) >> 8) & 0xFF, c.At(x, y) & 0xFF); };
    // Corners.
    EXPECT_EQ(piece(100, 50), 1u);
    EXPECT_EQ(piece(145, 50), 3u);
    EXPECT_EQ(piece(100, 75), 7u);
    EXPECT_EQ(piece(154, 84), 9u);
    EXPECT_EQ(local(145, 50), std::make_pair(0u, 0u));
    // Top and bottom pieces start at 110, 120, 130, 140; the last is cut at 145.
    for (int32_t x : {110, 120, 130, 140}) {
        EXPECT_EQ(piece(x, 50), 2u);
        EXPECT_EQ(local(x, 50), std::make_pair(0u, 0u));
        EXPECT_EQ(piece(x, 75), 8u);
    }
    EXPECT_EQ(local(144, 50), std::make_pair(4u, 0u));
    // Sides at 60 and 70, the last cut at 75.
    for (int32_t y : {60, 70}) {
        EXPECT_EQ(piece(100, y), 4u);
        EXPECT_EQ(piece(145, y), 6u);
        EXPECT_EQ(local(100, y), std::make_pair(0u, 0u));
    }
    EXPECT_EQ(local(100, 74), std::make_pair(0u, 4u));
    // Centre tiles over (110, 60, 35, 15).
    EXPECT_EQ(piece(110, 60), 5u);
    EXPECT_EQ(piece(144, 74), 5u);
    EXPECT_EQ(local(144, 74), std::make_pair(4u, 4u));
    // Every box pixel is inked (55 * 35 = 1925), and the checks that follow show nothing lands
    // outside it.
    EXPECT_EQ(c.Inked().size(), 55u * 35u);
    EXPECT_EQ(piece(99, 50), 0u);
    EXPECT_EQ(piece(155, 50), 0u);
}

TEST(Graphics, TiledBoxWithEmptySourceOrHugeBoxIsSafe) {
    MemoryImage empty;
    Canvas c;
    // An empty source and a null source both draw nothing.
    c.g.DrawTiledBox(Rect(0, 0, 10, 10), &empty);
    c.g.DrawTiledBox(Rect(0, 0, 10, 10), nullptr);
    EXPECT_TRUE(c.Inked().empty());
    MemoryImage one;
    TestPixels::Fill(one, 1, 1, kInk);
    // The box reaches far past the canvas in every direction. Only the canvas's 20 * 20 pixels
    // receive ink.
    c.g.DrawTiledBox(Rect(-1000000000, -1000000000, 2000000000, 2000000000), &one);
    EXPECT_EQ(c.Inked().size(), 400u);
}

}  // namespace
}  // namespace Zest
