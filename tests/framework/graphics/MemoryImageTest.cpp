// MemoryImage storage forms, derived buffers and the resampling blits.
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include "framework/graphics/Blend.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "PixelTestUtil.h"

namespace Zest {
namespace {

using TestPixels::Argb;

// Wraps a row in a one-row image and returns its alpha-run byte for each pixel.
std::vector<uint8_t> RunsOfRow(const std::vector<uint32_t>& row) {
    MemoryImage img;
    img.SetBits(row.data(), int32_t(row.size()), 1);
    uint8_t* r = img.GetAlphaRuns();
    return std::vector<uint8_t>(r, r + row.size());
}

TEST(AlphaRuns, CountDownCappedAt255) {
    // 300 opaque pixels: each byte counts the pixels left in the run, itself included, capped at
    // 255; pixel 45 has exactly 255 left and pixel 46 has 254.
    auto long_run = RunsOfRow(std::vector<uint32_t>(300, 0xFF000000));
    for (int i = 0; i <= 45; ++i) EXPECT_EQ(long_run[size_t(i)], 255) << i;
    for (int i = 46; i < 300; ++i) EXPECT_EQ(long_run[size_t(i)], 300 - i) << i;
    // Runs group pixels by alpha class alone: alpha 0 (two colours, 2 then 1), 0xFF, partial (two
    // colours, 2 then 1), then 0xFF again.
    EXPECT_EQ(RunsOfRow({0x00000000, 0x00FFFFFF, 0xFF000000, 0x80000000, 0x80FFFFFF, 0xFF123456}),
              (std::vector<uint8_t>{2, 1, 1, 2, 1, 1}));
    // One pixel wide: each row is a run of one.
    MemoryImage tall;
    TestPixels::Fill(tall, 1, 5, 0xFF000000);
    EXPECT_EQ(std::vector<uint8_t>(tall.GetAlphaRuns(), tall.GetAlphaRuns() + 5), std::vector<uint8_t>(5, 1));
}

TEST(AlphaRuns, RebuiltAfterChangeAndFromPalette) {
    MemoryImage img;
    TestPixels::Fill(img, 4, 1, 0xFF000000);
    EXPECT_EQ(img.GetAlphaRuns()[0], 4);
    // The pixel is written through GetBits, so MarkBitsChanged comes before the runs are asked for
    // again; the opaque run from pixel 0 now ends after 2.
    img.GetBits()[2] = 0;
    img.MarkBitsChanged();
    EXPECT_EQ(img.GetAlphaRuns()[0], 2);
    // After Palettize the runs are built from the palette form: opaque 2, 1, then transparent 1,
    // then opaque 1.
    ASSERT_TRUE(img.Palettize());
    EXPECT_EQ(std::vector<uint8_t>(img.GetAlphaRuns(), img.GetAlphaRuns() + 4), (std::vector<uint8_t>{2, 1, 1, 1}));
}

// A blit that starts mid-run, through the run-driven reference path, gives
// what an unclipped blit gives over the same area.
TEST(AlphaRuns, ClippedBlitStartingMidRun) {
    // The guard puts the kernel level back at the end; level 0 selects the reference path.
    TestPixels::KernelLevelGuard guard;
    SetPixelKernelLevel(0);
    std::vector<uint32_t> px;
    // Runs: 0-9 opaque, 10-24 half alpha, 25-29 transparent, 30-39 opaque; starts 5, 12, 27 and 33
    // fall inside each, and 0 at the start of the first.
    for (int i = 0; i < 40; ++i) px.push_back(i < 10 ? 0xFF112233 : i < 25 ? 0x80445566 : i < 30 ? 0 : 0xFFABCDEF);
    MemoryImage src;
    src.SetBits(px.data(), 40, 1);
    for (int32_t start : {0, 5, 12, 27, 33}) {
        MemoryImage whole, clipped;
        TestPixels::Fill(whole, 40, 1, 0xFF102030);
        TestPixels::Fill(clipped, 40, 1, 0xFF102030);
        Graphics gw(&whole), gc(&clipped);
        gw.DrawImage(&src, 0, 0);
        // Clips to start through the right edge, so pixels left of start must keep the fill.
        gc.IntersectClip(start, 0, 40, 1);
        gc.DrawImage(&src, 0, 0);
        for (int32_t x = start; x < 40; ++x) EXPECT_EQ(clipped.GetBits()[x], whole.GetBits()[x]) << start << " " << x;
        for (int32_t x = 0; x < start; ++x) EXPECT_EQ(clipped.GetBits()[x], 0xFF102030u);
    }
}

TEST(MemoryImage, AnalyseAlphaAndCreateFlags) {
    MemoryImage img;
    // A freshly created image reports both flags set before any pixels are analysed.
    img.Create(2, 2);
    EXPECT_TRUE(img.hasTransparentPixels);
    EXPECT_TRUE(img.hasPartialAlpha);
    struct Case {
        uint32_t a, b;
        bool transparent, partial;
    } cases[] = {{0xFF000000, 0xFFFFFFFF, false, false},
                 {0x00000000, 0xFF000000, true, false},
                 {0x01000000, 0xFE000000, false, true},
                 {0x00000000, 0x7F000000, true, true}};
    // SetBits with true analyses the pixels: any alpha 0 sets transparent, and any alpha strictly
    // between 0 and 0xFF sets partial, so 0x01 and 0xFE count as partial.
    for (const Case& c : cases) {
        uint32_t px[4] = {c.a, c.b, c.a, c.b};
        img.SetBits(px, 2, 2, true);
        EXPECT_EQ(img.hasTransparentPixels, c.transparent);
        EXPECT_EQ(img.hasPartialAlpha, c.partial);
    }
    // After ForceAlphaMode, pixels of alpha 0 and 0x80 leave both flags false.
    img.ForceAlphaMode(false, false);
    uint32_t px[4] = {0, 0, 0x80000000, 0};
    img.SetBits(px, 2, 2, true);  // forced flags stay
    EXPECT_FALSE(img.hasTransparentPixels);
    EXPECT_FALSE(img.hasPartialAlpha);
}

TEST(MemoryImage, OversizeOrNegativeCreateGivesEmptyImage) {
    MemoryImage img;
    // Negative, zero, 16385-wide and 16384 x 16384 sizes each leave an empty image with no bits;
    // 16384 x 4 is accepted, so a 16384 side is allowed and the square is refused for its area.
    for (auto [w, h] : {std::pair{-1, 5}, {5, 0}, {16385, 1}, {16384, 16384}}) {
        img.Create(w, h);
        EXPECT_EQ(img.width, 0);
        EXPECT_EQ(img.GetBits(), nullptr);
    }
    img.Create(16384, 4);
    EXPECT_EQ(img.width, 16384);
}

TEST(Palettize, Exactly256ValuesRoundTripAnd257Fail) {
    std::vector<uint32_t> px(300);
    // 7919 is odd, so (i * 7919) % 256 takes each value once for i below 256; after the XOR that
    // is exactly 256 distinct words over 300 pixels.
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint32_t((i * 7919) % 256) * 0x01010101u ^ 0x00A5A5A5u;
    MemoryImage img;
    img.SetBits(px.data(), 30, 10);
    ASSERT_TRUE(img.Palettize());
    EXPECT_TRUE(img.IsPalettized());
    // Palettize drops the plain bits and sets wantPalette.
    EXPECT_FALSE(img.HasBits());
    EXPECT_TRUE(img.wantPalette);
    EXPECT_TRUE(img.Palettize());  // already
    // Reading the pixels gives back the original words and leaves the image no longer palettised.
    EXPECT_EQ(TestPixels::Pixels(img), px);
    EXPECT_FALSE(img.IsPalettized());

    // Its three colour bytes differ, which no value of the formula above has, so it adds a 257th
    // value.
    px[299] = 0x12345678;  // the 257th value
    img.SetBits(px.data(), 30, 10);
    // A failed Palettize keeps the pixels and clears wantPalette.
    EXPECT_FALSE(img.Palettize());
    EXPECT_FALSE(img.IsPalettized());
    EXPECT_FALSE(img.wantPalette);
    EXPECT_EQ(TestPixels::Pixels(img), px);
}

TEST(Palettize, PalettisedSourceDrawsLikeItsPixels) {
    std::mt19937 rng(5);
    std::vector<uint32_t> px(64);
    const uint32_t values[] = {0, 0xFF102030, 0x80FFFFFF, 0x40102030};
    // Four values, including transparent and two partial alphas, placed at random.
    for (auto& p : px) p = values[rng() % 4];
    MemoryImage plain, pal, a, b;
    plain.SetBits(px.data(), 8, 8);
    pal.SetBits(px.data(), 8, 8);
    ASSERT_TRUE(pal.Palettize());
    for (int32_t mode : {0, 1}) {
        TestPixels::Fill(a, 12, 12, 0xFF336699);
        TestPixels::Fill(b, 12, 12, 0xFF336699);
        Graphics ga(&a), gb(&b);
        ga.SetDrawMode(mode);
        gb.SetDrawMode(mode);
        ga.DrawImage(&plain, 2, 3);
        gb.DrawImage(&pal, 2, 3);
        // Plain and rotated draws go to the same targets in both draw modes; the palettised source
        // must give exactly what the plain source gives.
        ga.DrawImageRotated(&plain, 1.0f, 1.0f, 0.4, 4.0f, 4.0f);
        gb.DrawImageRotated(&pal, 1.0f, 1.0f, 0.4, 4.0f, 4.0f);
        EXPECT_EQ(TestPixels::Pixels(a), TestPixels::Pixels(b));
    }
}

TEST(DisplayCopy, PremultipliesAndGetBitsLosesPrecision) {
    MemoryImage img;
    uint32_t px[3] = {Argb(128, 200, 200, 200), Argb(0, 50, 60, 70), Argb(255, 1, 2, 3)};
    img.SetBits(px, 3, 1);
    uint32_t* disp = img.GetDisplayPixels();
    // The display copy is premultiplied: 200 at alpha 128 becomes 100, and alpha 0 zeroes the
    // colour.
    EXPECT_EQ(disp[0], Argb(128, 100, 100, 100));
    EXPECT_EQ(disp[1], Argb(0, 0, 0, 0));
    EXPECT_EQ(disp[2], Argb(255, 1, 2, 3));
    // DropBits leaves only the display copy, so GetBits rebuilds from it: 100 comes back as 198,
    // not 200, and the alpha-0 pixel's colour stays 0.
    img.DropBits();
    EXPECT_TRUE(img.purgeBits);
    EXPECT_FALSE(img.HasBits());
    uint32_t* back = img.GetBits();
    EXPECT_EQ(back[0], Argb(128, 198, 198, 198));
    EXPECT_EQ(back[1], Argb(0, 0, 0, 0));
    EXPECT_EQ(back[2], Argb(255, 1, 2, 3));
}

TEST(DisplayCopy, AdditiveRunsClassByColour) {
    MemoryImage img;
    uint32_t px[5] = {0x00FFFFFF, 0xFF000000, 0xFF000001, 0x80FFFFFF, 0x01FFFFFF};
    // Additive runs split on whether the premultiplied colour is zero, not on alpha: transparent
    // white and opaque black make a run of 2, the three non-zero pixels a run of 3.
    img.SetBits(px, 5, 1);
    // Premultiplied: zero, zero, then 1, 0x7F7F7F and 1 (255 * 2 / 256).
    EXPECT_EQ(std::vector<uint8_t>(img.GetAdditiveRuns(), img.GetAdditiveRuns() + 5),
              (std::vector<uint8_t>{2, 1, 3, 2, 1}));
}

TEST(ImageAnimation, SetupRules) {
    ImageAnimation a;
    // PingPong over 4 cels goes up and back without repeating either end: 0 1 2 3 2 1. The first
    // entry takes the second Setup argument, the last the third, the rest frameDelay: 20 + 4 * 5 +
    // 30 = 70.
    a.type = AnimationType::PingPong;
    a.frameDelay = 5;
    a.Setup(4, 20, 30);
    EXPECT_EQ(a.frameMap, (std::vector<int32_t>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(a.perFrameDelays, (std::vector<int32_t>{20, 5, 5, 5, 5, 30}));
    EXPECT_EQ(a.totalTime, 70);
    // Zero cels and a zero delay are each raised to 1, with no per-frame list, for a total of 1.
    ImageAnimation b;
    b.type = AnimationType::Loop;
    b.frameDelay = 0;
    b.Setup(0, 0, 0);
    EXPECT_EQ(b.frameDelay, 1);
    EXPECT_EQ(b.numCels, 1);
    EXPECT_TRUE(b.perFrameDelays.empty());
    EXPECT_EQ(b.totalTime, 1);
    // Copies of an image carry their own copy of the record.
    MemoryImage img;
    img.animation = std::make_unique<ImageAnimation>(a);
    // The copy must hold its own record: a different pointer with the same frame map.
    MemoryImage copy(img);
    ASSERT_NE(copy.animation, nullptr);
    EXPECT_NE(copy.animation.get(), img.animation.get());
    EXPECT_EQ(copy.animation->frameMap, a.frameMap);
}

// --- rotated, stretched and triangle blits: properties, not pixel values.

struct Marked {
    // The destination is filled with opaque 0xFF0000FF, the marker that blits are checked against.
    MemoryImage dest;
    explicit Marked(int32_t w, int32_t h) { TestPixels::Fill(dest, w, h, 0xFF0000FF); }
    // True when every pixel outside clip still holds the marker; with an empty Rect every pixel
    // must.
    bool OutsideUntouched(const Rect& clip) {
        for (int32_t y = 0; y < dest.height; ++y)
            for (int32_t x = 0; x < dest.width; ++x)
                if (!clip.Contains(x, y) && dest.GetBits()[y * dest.width + x] != 0xFF0000FFu) return false;
        return true;
    }
};

TEST(RotatedBlit, AngleZeroMatchesBlitOnInteriorPixels) {
    std::mt19937 rng(11);
    MemoryImage src;
    TestPixels::RandomImage(src, 9, 7, rng);
    for (int32_t mode : {0, 1}) {
        Marked a(20, 20), b(20, 20);
        // Angle 0 with the centre at the source's middle (4.5, 3.5) must match a plain Blit at (3,
        // 4) on the interior: columns 3-10 and rows 4-9, leaving out the last source column and
        // row.
        a.dest.Blit(&src, 3, 4, src.GetRect(), Color::White, mode);
        b.dest.BlitRotated(&src, 3.0f, 4.0f, src.GetRect(), b.dest.GetRect(), Color::White, mode, 0.0, 4.5f, 3.5f);
        for (int32_t y = 4; y < 4 + 6; ++y)
            for (int32_t x = 3; x < 3 + 8; ++x)
                EXPECT_EQ(b.dest.GetBits()[y * 20 + x], a.dest.GetBits()[y * 20 + x]) << x << "," << y;
    }
}

TEST(RotatedBlit, StaysInsideClipAndSourceRect) {
    // The source rectangle is ringed by a loud colour that must never show.
    MemoryImage src;
    // Magenta everywhere, then green inside the 8 x 8 area at (2, 2), the source rectangle used
    // below.
    std::vector<uint32_t> px(12 * 12, 0xFFFF00FF);
    for (int32_t y = 2; y < 10; ++y)
        for (int32_t x = 2; x < 10; ++x) px[size_t(y * 12 + x)] = 0xFF00FF00;
    src.SetBits(px.data(), 12, 12);
    // Angles include a negative one and one of many turns.
    for (double angle : {0.0, 0.3, 1.0, 2.5, -4.0, 100.0}) {
        Marked m(30, 30);
        Rect clip(5, 6, 14, 13);
        m.dest.BlitRotated(&src, 8.3f, 9.7f, Rect(2, 2, 8, 8), clip, Color::White, 0, angle, 4.0f, 4.0f);
        EXPECT_TRUE(m.OutsideUntouched(clip)) << angle;
        int drawn = 0;
        for (int32_t i = 0; i < 900; ++i) {
            uint32_t p = m.dest.GetBits()[i];
            // Green and the blue marker both have red 0, so any red means the magenta ring was
            // sampled.
            EXPECT_EQ((p >> 16) & 0xFF, 0u) << "source border read at angle " << angle;
            drawn += p != 0xFF0000FFu;
        }
        // More than 20 changed pixels shows the blit drew at every angle.
        EXPECT_GT(drawn, 20) << angle;
    }
}

TEST(StretchedBlit, FastNearestAndItsQuirks) {
    MemoryImage src;
    uint32_t px[4] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    src.SetBits(px, 2, 2);
    Marked m(8, 8);
    Graphics g(&m.dest);
    g.SetFastStretch(true);
    // Nearest stretch of 2 x 2 to 4 x 4: each source pixel fills a 2 x 2 block, so dest 0 and 1
    // are pixel 0, dest 2 is pixel 1 and (3, 3) is pixel 3.
    g.DrawImage(&src, Rect(0, 0, 4, 4), src.GetRect());
    EXPECT_EQ(m.dest.GetBits()[0], 0xFF000001u);
    EXPECT_EQ(m.dest.GetBits()[1], 0xFF000001u);
    EXPECT_EQ(m.dest.GetBits()[2], 0xFF000002u);
    EXPECT_EQ(m.dest.GetBits()[3 * 8 + 3], 0xFF000004u);
    // With a colour other than white the fast stretch draws nothing.
    Marked n(8, 8);
    Graphics h(&n.dest);
    h.SetFastStretch(true);
    h.SetTintImages(true);
    h.SetColor(Color(255, 255, 255, 254));
    h.DrawImage(&src, Rect(0, 0, 4, 4), src.GetRect());
    // An empty Rect means every pixel must still hold the marker.
    EXPECT_TRUE(n.OutsideUntouched(Rect()));
}

TEST(StretchedBlit, SmoothKeepsConstantImagesConstantAndIgnoresColourAndMode) {
    // Sizes cover enlarging, shrinking, and shrinking in height only; the destination starts at x
    // = -2, left of the clip.
    for (auto [sw, sh, dw, dh] : {std::tuple{3, 3, 6, 6}, {5, 4, 17, 9}, {40, 30, 7, 5}, {9, 9, 9, 3}}) {
        MemoryImage src;
        TestPixels::Fill(src, sw, sh, 0xC8407080);
        for (int32_t mode : {0, 1}) {
            Marked m(20, 20), ref(20, 20);
            Rect clip(1, 1, 18, 18);
            // The tint (10, 20, 30, 40) and both modes must all give the mode-0 fill below.
            m.dest.BlitStretched(&src, Rect(-2, 0, dw, dh), src.GetRect(), clip, Color(10, 20, 30, 40), mode, false);
            EXPECT_TRUE(m.OutsideUntouched(clip));
            // Same as a FillRect of the source colour over the covered area.
            ref.dest.FillRect(Rect(-2, 0, dw, dh).Intersection(clip), Color::FromPacked(0xC8407080), 0);
            EXPECT_EQ(TestPixels::Pixels(m.dest), TestPixels::Pixels(ref.dest))
                << sw << "x" << sh << "->" << dw << "x" << dh;
        }
    }
}

TEST(Triangles, TransformedIdentityCoversTheRectangleOnce) {
    MemoryImage src;
    TestPixels::Fill(src, 6, 4, 0x80FFFFFF);
    Marked m(20, 20);
    Matrix3 identity;
    Rect clip(0, 0, 20, 20);
    // Centred on (10, 10): covers x 7..12, y 8..11; half alpha blended once.
    m.dest.BlitTransformed(&src, 10.5f, 10.5f, identity, clip, Color::White, 0, src.GetRect(), false);
    Rect covered(7, 8, 6, 4);
    EXPECT_TRUE(m.OutsideUntouched(covered));
    // Each covered pixel must be the marker with half-alpha white blended over it once: red and
    // green 127, blue 254.
    for (int32_t y = covered.y; y < covered.y + covered.height; ++y)
        for (int32_t x = covered.x; x < covered.x + covered.width; ++x)
            EXPECT_EQ(m.dest.GetBits()[y * 20 + x], Argb(255, 127, 127, 254)) << x << "," << y;
}

TEST(Triangles, VertexColoursModulateAndClipHolds) {
    MemoryImage src;
    TestPixels::Fill(src, 4, 4, 0xFFFFFFFF);
    Marked m(16, 16);
    // All three vertices are green and lie off the destination; the clip's far corner (9, 10) has
    // x + y = 19, inside the edge x + y = 25, so the triangle covers the whole clip.
    TriVertex tri[3] = {{-5, -5, 0, 0, 0xFF00FF00}, {30, -5, 4, 0, 0xFF00FF00}, {-5, 30, 0, 4, 0xFF00FF00}};
    Rect clip(2, 3, 8, 8);
    // One triangle is drawn from the vertex array.
    m.dest.BlitTriangles(&src, tri, 1, clip, Color::White, 0, 0, 0, true);
    EXPECT_TRUE(m.OutsideUntouched(clip));
    // The vertex colour tints as a drawing colour does.
    EXPECT_EQ(m.dest.GetBits()[3 * 16 + 2], Blend::OverTint(0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00));
}

TEST(MemoryImage, BlitOntoItselfReadsTheOriginal) {
    MemoryImage img;
    uint32_t px[4] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    img.SetBits(px, 4, 1);
    // Copies pixels 0-2 one place right within the same image; an in-place left-to-right copy
    // would spread pixel 0 along, but the result must be the original shifted.
    img.Blit(&img, 1, 0, Rect(0, 0, 3, 1), Color::White, 0);
    EXPECT_EQ(TestPixels::Pixels(img), (std::vector<uint32_t>{0xFF000001, 0xFF000001, 0xFF000002, 0xFF000003}));
}

}  // namespace
}  // namespace Zest
