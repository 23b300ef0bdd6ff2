// The blending arithmetic: pinned values from the formulas, and proof that
// every kernel level gives the reference bytes.
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include "framework/graphics/Bilinear.h"
#include "framework/graphics/Blend.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PixelKernels.h"
#include "PixelTestUtil.h"

namespace Zest {
namespace {

using TestPixels::Argb;

// Fills one pixel holding dest with colour c through Graphics in the given mode, and returns the
// resulting packed pixel.
uint32_t FillOne(uint32_t dest, Color c, int32_t mode = DrawMode::Normal) {
    MemoryImage img;
    TestPixels::Fill(img, 1, 1, dest);
    Graphics g(&img);
    g.SetColor(c);
    g.SetDrawMode(mode);
    g.FillRect(0, 0, 1, 1);
    return img.GetBits()[0];
}

TEST(FillRectBlend, PinnedValues) {
    struct Case {
        Color color;
        uint32_t dest, expected;
    } cases[] = {
        {Color(1, 2, 3, 0), Argb(0, 9, 9, 9), Argb(0, 9, 9, 9)},  // alpha 0 over transparent: untouched
        {Color(12, 34, 56, 255), Argb(10, 1, 2, 3), 0xFF0C2238},
        {Color(255, 0, 0, 128), Argb(255, 255, 255, 255), Argb(255, 255, 127, 127)},
        {Color(200, 100, 50, 128), Argb(0, 0, 0, 0), Argb(128, 199, 99, 49)},
        {Color(255, 255, 255, 200), Argb(100, 0, 0, 0), Argb(221, 229, 229, 229)},
    };
    // An opaque colour replaces the pixel outright, so Argb(10,1,2,3) becomes 12, 34, 56 with
    // alpha 255. Half red over opaque white keeps red at 255 and reduces green and blue to 255 *
    // (255 - 128) / 255 = 127. Alpha 200 over alpha 100 gives 200 + 100 * 55 / 255 = 221.
    for (const Case& c : cases) EXPECT_EQ(FillOne(c.dest, c.color), c.expected) << std::hex << c.expected;
}

// FillRect ignores the mode. In every MemoryImage primitive, a zero-alpha colour over a zero-alpha
// pixel would give a combined alpha of zero, and the pixel must come out unchanged.
TEST(FillRectBlend, IgnoresDrawModeAndAlphaZeroNeverDivides) {
    // Additive FillRect blends as Normal.
    EXPECT_EQ(FillOne(Argb(255, 255, 255, 255), Color(255, 0, 0, 128), DrawMode::Additive), Argb(255, 255, 127, 127));
    // Straight into the image, below the Graphics guard.
    MemoryImage img;
    TestPixels::Fill(img, 2, 2, 0);
    img.FillRect(Rect(0, 0, 2, 2), Color(50, 60, 70, 0), DrawMode::Normal);
    img.DrawRect(Rect(0, 0, 1, 1), Color(50, 60, 70, 0), DrawMode::Normal);
    img.DrawLine(0, 0, 1, 1, Color(50, 60, 70, 0), DrawMode::Normal);
    Span span{0, 0, 2};
    img.FillSpans(&span, 1, Color(50, 60, 70, 0), DrawMode::Normal);
    // All four pixels must still be 0 after the fill, outline, line and span calls.
    EXPECT_EQ(TestPixels::Pixels(img), std::vector<uint32_t>(4, 0u));
}

// Blits a 1x1 source over a 1x1 destination. destOpaqueFlags is negated for both ForceAlphaMode
// arguments, so true selects the path for a destination flagged opaque.
uint32_t BlitOne(uint32_t src, uint32_t dest, Color color, int32_t mode, bool destOpaqueFlags) {
    MemoryImage s, d;
    TestPixels::Fill(s, 1, 1, src);
    TestPixels::Fill(d, 1, 1, dest);
    d.ForceAlphaMode(!destOpaqueFlags, !destOpaqueFlags);
    d.Blit(&s, 0, 0, Rect(0, 0, 1, 1), color, mode);
    return d.GetBits()[0];
}

TEST(BlitNormal, ThreePathsPinned) {
    TestPixels::KernelLevelGuard guard;
    // Each kernel level up to the best available one is set in turn and must give the same bytes.
    // The guard is held across these changes to the global level.
    for (int32_t level = 0; level <= GetBestPixelKernelLevel(); ++level) {
        SetPixelKernelLevel(level);
        SCOPED_TRACE(level);
        // Step 1: opaque destination, white colour; blue rounds separately.
        EXPECT_EQ(BlitOne(Argb(128, 255, 255, 255), Argb(255, 1, 1, 1), Color::White, 0, true),
                  Argb(255, 128, 128, 127));
        // At alpha 128, the result halfway between 201 and 101 is 151 for red and green and 150
        // for blue.
        EXPECT_EQ(BlitOne(Argb(128, 201, 201, 201), Argb(255, 101, 101, 101), Color::White, 0, true),
                  Argb(255, 151, 151, 150));
        // Step 2 uses the FillRect formula...
        EXPECT_EQ(BlitOne(Argb(128, 200, 100, 50), 0, Color::White, 0, false), Argb(128, 199, 99, 49));
        // ...and copies an opaque source pixel as FillRect copies an opaque colour.
        EXPECT_EQ(BlitOne(Argb(255, 255, 255, 255), Argb(255, 0, 0, 0), Color::White, 0, false), 0xFFFFFFFFu);
        // A source with alpha 0 leaves the destination as it was, including its alpha of 7.
        EXPECT_EQ(BlitOne(Argb(0, 255, 255, 255), Argb(7, 1, 2, 3), Color::White, 0, false), Argb(7, 1, 2, 3));
        // Step 3: tinted.
        EXPECT_EQ(BlitOne(Argb(255, 200, 200, 200), Argb(255, 10, 10, 10), Color(255, 128, 0, 255), 0, true),
                  Argb(255, 198, 99, 0));
        EXPECT_EQ(BlitOne(Argb(255, 200, 200, 200), Argb(255, 100, 100, 100), Color(255, 255, 255, 128), 0, true) &
                      0xFF,
                  149u);
        EXPECT_EQ(BlitOne(0xFFFFFFFF, 0xFF000000, Color(255, 255, 255, 254), 0, true) & 0xFF, 252u);
        // Source alpha 1 times colour alpha 254 falls below one step, so the destination is
        // unchanged.
        EXPECT_EQ(BlitOne(Argb(1, 255, 255, 255), Argb(255, 5, 6, 7), Color(255, 255, 255, 254), 0, true),
                  Argb(255, 5, 6, 7));
    }
}

// Additive mode saturates each channel and leaves the destination alpha as it was.
TEST(BlitAdditive, PinnedAndKeepsDestinationAlpha) {
    TestPixels::KernelLevelGuard guard;
    for (int32_t level = 0; level <= GetBestPixelKernelLevel(); ++level) {
        SetPixelKernelLevel(level);
        SCOPED_TRACE(level);
        // 200 + 100 clamps to 255 in each channel, while the destination alpha of 77 is kept.
        EXPECT_EQ(BlitOne(Argb(255, 200, 200, 200), Argb(77, 100, 100, 100), Color::White, 1, true),
                  Argb(77, 255, 255, 255));
        EXPECT_EQ(BlitOne(Argb(255, 200, 200, 200), Argb(255, 0, 0, 0), Color(255, 128, 0, 255), 1, true),
                  Argb(255, 199, 100, 0));
        // A source with partial alpha takes the alpha-weighted form.
        EXPECT_EQ(BlitOne(Argb(128, 100, 100, 100), Argb(255, 10, 10, 10), Color::White, 1, true),
                  Argb(255, 60, 60, 60));
        // Any other mode draws nothing.
        EXPECT_EQ(BlitOne(0xFFFFFFFF, Argb(255, 1, 2, 3), Color::White, 2, true), Argb(255, 1, 2, 3));
    }
}

// Every kernel level against the reference, over all (value, alpha) pairs of
// each formula: sources with every alpha and channel value, over
// destinations with every alpha and channel value, for a set of colours.
TEST(PixelKernels, ExhaustiveAgainstReference) {
    // The scalar table is the reference. A SIMD table is tested only if it exists and the best
    // level on this machine reaches it.
    const Pixel::Kernels& ref = Pixel::ScalarKernels();
    std::vector<const Pixel::Kernels*> levels;
    if (Pixel::Sse2Kernels() && GetBestPixelKernelLevel() >= 1) levels.push_back(Pixel::Sse2Kernels());
    if (Pixel::Avx2Kernels() && GetBestPixelKernelLevel() >= 2) levels.push_back(Pixel::Avx2Kernels());
    if (Pixel::Avx512Kernels() && GetBestPixelKernelLevel() >= 3) levels.push_back(Pixel::Avx512Kernels());
    if (levels.empty()) GTEST_SKIP() << "no SIMD kernels on this machine";
    // Sources: (value v, alpha a) for all 65536 pairs, value in all three
    // channels with small per-channel offsets so channels differ.
    std::vector<uint32_t> src(65536), dstTable(65536);
    // Index a * 256 + v holds alpha a with channels derived from v, so each table covers every
    // alpha and value pair. The destination table runs its channels the other way.
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t v = 0; v < 256; ++v) {
            src[a * 256 + v] = Argb(a, v, (v * 7 + 3) & 0xFF, 255 - v);
            dstTable[a * 256 + v] = Argb(a, 255 - v, (v * 13 + 5) & 0xFF, v);
        }
    // The colours mix opaque, half, 0xFE, 0x01 and other alpha bytes.
    const uint32_t colours[] = {0xFFFFFFFF, 0x80FFFFFF, 0xFFFF8000, 0xFE123456, 0x01FFFFFF, 0x7F00FF80, 0xC0C0C0C0};
    // Destinations: every (value, alpha) against a few source rows, and
    // every source against a few destinations.
    const uint32_t fixedDest[] = {0xFF000000, 0xFFFFFFFF, 0xFF336699, 0x00000000, 0x80402010, 0x01FEFDFC};
    const uint32_t fixedSrc[] = {0xFFFFFFFF, 0x80C8C8C8, 0x01010101, 0x00FFFFFF, 0xFE7F8081};
    for (const Pixel::Kernels* k : levels) {
        // check runs one kernel on copies for both the reference and the candidate: first each
        // fixed destination under all 65536 sources, then each fixed source over the whole
        // destination table.
        auto check = [&](const char* name, auto run) {
            std::vector<uint32_t> a, b;
            for (uint32_t d : fixedDest) {
                a.assign(65536, d);
                b = a;
                run(ref, a.data(), src.data());
                run(*k, b.data(), src.data());
                ASSERT_EQ(a, b) << name << " dest " << std::hex << d;
            }
            for (uint32_t s : fixedSrc) {
                std::vector<uint32_t> srow(65536, s);
                a = dstTable;
                b = dstTable;
                run(ref, a.data(), srow.data());
                run(*k, b.data(), srow.data());
                ASSERT_EQ(a, b) << name << " src " << std::hex << s;
            }
        };
        // The opaque-source tint against the general one, on every opaque
        // source over every destination (value, alpha) pair.
        for (uint32_t c : colours) {
            for (const std::vector<uint32_t>* s : {&src, &dstTable}) {
                std::vector<uint32_t> o(s->size());
                // Setting alpha to 255 makes every source opaque, so the opaque-source kernel can
                // be compared with the general overTint.
                for (size_t i = 0; i < o.size(); ++i) o[i] = (*s)[i] | 0xFF000000u;
                std::vector<uint32_t> a = dstTable, b = dstTable;
                ref.overTint(a.data(), o.data(), 65536, c);
                k->overTintOpaqueSource(b.data(), o.data(), 65536, c);
                ASSERT_EQ(a, b) << "overTintOpaqueSource colour " << std::hex << c;
            }
        }
        for (uint32_t c : colours) {
            SCOPED_TRACE(c);
            check("overTint",
                  [c](const Pixel::Kernels& kk, uint32_t* d, const uint32_t* s) { kk.overTint(d, s, 65536, c); });
            check("addTintPlain",
                  [c](const Pixel::Kernels& kk, uint32_t* d, const uint32_t* s) { kk.addTintPlain(d, s, 65536, c); });
            check("addTintAlpha",
                  [c](const Pixel::Kernels& kk, uint32_t* d, const uint32_t* s) { kk.addTintAlpha(d, s, 65536, c); });
        }
        check("overOpaque",
              [](const Pixel::Kernels& kk, uint32_t* d, const uint32_t* s) { kk.overOpaque(d, s, 65536); });
        check("overBlend", [](const Pixel::Kernels& kk, uint32_t* d, const uint32_t* s) { kk.overBlend(d, s, 65536); });
        check("addPlain", [](const Pixel::Kernels& kk, uint32_t* d, const uint32_t* s) { kk.addPlain(d, s, 65536); });
        check("addAlpha", [](const Pixel::Kernels& kk, uint32_t* d, const uint32_t* s) { kk.addAlpha(d, s, 65536); });
        check("premultiply",
              [](const Pixel::Kernels& kk, uint32_t* d, const uint32_t* s) { kk.premultiply(d, s, 65536); });
        // Fills: every colour alpha 1..254 with every channel value, over
        // every destination (value, alpha) pair.
        for (uint32_t ca = 1; ca < 255; ++ca) {
            uint32_t c = Argb(ca, ca, 255 - ca, (ca * 5) & 0xFF);
            std::vector<uint32_t> a = dstTable, b = dstTable;
            ref.fillBlend(a.data(), 65536, c);
            k->fillBlend(b.data(), 65536, c);
            ASSERT_EQ(a, b) << "fillBlend colour " << std::hex << c;
        }
        // 37 is prime, so any vector width from 2 to 36 leaves a tail.
        std::vector<uint32_t> a(37, 1), b(37, 1);
        ref.fillOpaque(a.data(), 37, 0xFF123456);
        k->fillOpaque(b.data(), 37, 0xFF123456);
        EXPECT_EQ(a, b);
    }
}

// Random rows of every length 0..70 (all vector tails), random colours.
TEST(PixelKernels, RandomRowsAgainstReference) {
    std::vector<const Pixel::Kernels*> levels;
    if (Pixel::Sse2Kernels() && GetBestPixelKernelLevel() >= 1) levels.push_back(Pixel::Sse2Kernels());
    if (Pixel::Avx2Kernels() && GetBestPixelKernelLevel() >= 2) levels.push_back(Pixel::Avx2Kernels());
    if (Pixel::Avx512Kernels() && GetBestPixelKernelLevel() >= 3) levels.push_back(Pixel::Avx512Kernels());
    if (levels.empty()) GTEST_SKIP() << "no SIMD kernels on this machine";
    const Pixel::Kernels& ref = Pixel::ScalarKernels();
    std::mt19937 rng(1234);
    for (const Pixel::Kernels* k : levels) {
        for (int trial = 0; trial < 400; ++trial) {
            // Lengths cycle through 0..70. Each vector is one element longer than n, and the
            // comparison includes that element.
            int32_t n = trial % 71;
            std::vector<uint32_t> s(size_t(n) + 1), d(size_t(n) + 1), idx(size_t(n) + 1);
            for (auto& p : s) p = TestPixels::RandomPixel(rng);
            for (auto& p : d)
                p = (trial & 1) ? (TestPixels::RandomPixel(rng) | 0xFF000000) : TestPixels::RandomPixel(rng);
            uint32_t c = rng();
            // Every fifth colour is forced to be opaque.
            if (trial % 5 == 0) c |= 0xFF000000;
            std::vector<int32_t> index(size_t(n) + 1), stretch(size_t(n) + 1);
            // Random gather indices all lie in 0..n, within the n + 1 source pixels.
            for (auto& i : index) i = int32_t(rng() % (size_t(n) + 1));
            // A nearest-neighbour stretch of the row's first part to all of it.
            const int32_t part = 1 + int32_t(rng() % (size_t(n) + 1));
            // For example, n = 3 with part 2 gives 0, 0, 1, 1.
            for (size_t i = 0; i < stretch.size(); ++i) stretch[i] = int32_t(i * size_t(part) / stretch.size());
            auto run = [&](auto f) {
                std::vector<uint32_t> a = d, b = d;
                f(ref, a.data());
                f(*k, b.data());
                ASSERT_EQ(a, b) << "n=" << n << " trial " << trial;
            };
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.overOpaque(o, s.data(), n); });
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.overBlend(o, s.data(), n); });
            // The row as three rows of a third of it, with gaps between them.
            run([&](const Pixel::Kernels& kk, uint32_t* o) {
                // For n = 8, the rows are 8 / 3 = 2 pixels long and (8 - 2) / 2 = 3 apart,
                // starting at 0, 3 and 6, so the last row ends at 8 with one-pixel gaps.
                kk.overOpaqueRect(o, (n - n / 3) / 2, s.data(), (n - n / 3) / 2, n / 3, 3);
            });
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.overTint(o, s.data(), n, c); });
            std::vector<uint32_t> opaque = s;
            for (auto& p : opaque) p |= 0xFF000000u;
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.overTintOpaqueSource(o, opaque.data(), n, c); });
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.addPlain(o, s.data(), n); });
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.addAlpha(o, s.data(), n); });
            run([&](const Pixel::Kernels& kk, uint32_t* o) {
                kk.addAlphaRect(o, (n - n / 3) / 2, s.data(), (n - n / 3) / 2, n / 3, 3);
            });
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.addTintPlain(o, s.data(), n, c); });
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.addTintAlpha(o, s.data(), n, c); });
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.premultiply(o, s.data(), n); });
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.gather(o, s.data(), index.data(), n); });
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.gather(o, s.data(), stretch.data(), n); });
            // fillBlend runs only when the colour alpha is strictly between 0 and 255.
            if ((c >> 24) != 0 && (c >> 24) != 255)
                run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.fillBlend(o, n, c); });
            run([&](const Pixel::Kernels& kk, uint32_t* o) { kk.fillOpaque(o, n, c); });
        }
    }
}

// Whole blits through MemoryImage at every level, against level 0 (where
// the alpha runs drive the opaque-destination copy), over random images,
// positions, clips, colours, modes, destination flags and palettised sources.
TEST(PixelKernels, RandomBlitsMatchReferenceLevel) {
    TestPixels::KernelLevelGuard guard;
    std::mt19937 rng(99);
    for (int trial = 0; trial < 120; ++trial) {
        MemoryImage src, base;
        int32_t sw = 1 + int32_t(rng() % 90), sh = 1 + int32_t(rng() % 20);
        TestPixels::RandomImage(src, sw, sh, rng);
        if (trial % 4 == 1) {
            // Few colours so that it palettises.
            uint32_t* p = src.GetBits();
            // Keeping only the top two alpha bits and the low two blue bits leaves at most 16
            // colours, so Palettize must succeed.
            for (int32_t i = 0; i < sw * sh; ++i) p[i] = (p[i] & 0xC0000000) | (p[i] & 0x3);
            src.MarkBitsChanged();
            ASSERT_TRUE(src.Palettize());
        }
        if (trial % 5 == 2) {
            // Wholly opaque: the copy shortcut.
            uint32_t* p = src.GetBits();
            for (int32_t i = 0; i < sw * sh; ++i) p[i] |= 0xFF000000;
            src.MarkBitsChanged();
        }
        TestPixels::RandomImage(base, 100, 30, rng);
        // Flags and colour both follow trial % 3, and the mode follows (trial / 3) % 2.
        bool opaqueFlags = trial % 3 != 0;
        Color colors[] = {Color::White, Color(255, 255, 255, 128),
                          Color(int32_t(rng() & 255), int32_t(rng() & 255), int32_t(rng() & 255),
                                int32_t(rng() & 255))};
        Color color = colors[trial % 3];
        int32_t mode = (trial / 3) % 2;
        // x runs from -20 to 99 and y from -10 to 29 over a 100 x 30 base, so blits hang off every
        // edge.
        int32_t x = int32_t(rng() % 120) - 20, y = int32_t(rng() % 40) - 10;
        Rect sr(int32_t(rng() % uint32_t(sw)), int32_t(rng() % uint32_t(sh)), 0, 0);
        // The source rectangle stays inside the source: width 1..sw - x and height 1..sh - y.
        sr.width = 1 + int32_t(rng() % uint32_t(sw - sr.x));
        sr.height = 1 + int32_t(rng() % uint32_t(sh - sr.y));
        std::vector<uint32_t> expected;
        for (int32_t level = 0; level <= GetBestPixelKernelLevel(); ++level) {
            SetPixelKernelLevel(level);
            // Each level starts from a fresh copy of the same base, and level 0's pixels become
            // the expected result.
            MemoryImage d(base);
            d.ForceAlphaMode(!opaqueFlags, !opaqueFlags);
            d.Blit(&src, x, y, sr, color, mode);
            if (level == 0)
                expected = TestPixels::Pixels(d);
            else
                ASSERT_EQ(TestPixels::Pixels(d), expected) << "trial " << trial << " level " << level;
        }
    }
}

// Pictures whose alpha is constant over 4 x 4 blocks (0, 255 or any), so that
// both the one-alpha and the mixed neighbourhoods of the sampler come up.
void BlockAlphaImage(MemoryImage& img, int32_t w, int32_t h, std::mt19937& rng) {
    // Block counts round up with (w + 3) / 4; for example, a width of 37 gives 10 blocks.
    std::vector<uint32_t> alpha(size_t((w + 3) / 4) * size_t((h + 3) / 4));
    for (auto& a : alpha) a = TestPixels::RandomPixel(rng) & 0xFF000000;
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            px[size_t(y) * size_t(w) + size_t(x)] = alpha[size_t(y / 4) * size_t((w + 3) / 4) + size_t(x / 4)] |
                                                    (rng() & 0xFFFFFF);
    img.SetBits(px.data(), w, h, true);
}

TEST(PixelKernels, BilinearRowsAgainstReference) {
    std::vector<const Pixel::Kernels*> levels;
    if (Pixel::Sse2Kernels() && GetBestPixelKernelLevel() >= 1) levels.push_back(Pixel::Sse2Kernels());
    if (Pixel::Avx2Kernels() && GetBestPixelKernelLevel() >= 2) levels.push_back(Pixel::Avx2Kernels());
    if (Pixel::Avx512Kernels() && GetBestPixelKernelLevel() >= 3) levels.push_back(Pixel::Avx512Kernels());
    if (levels.empty()) GTEST_SKIP() << "no SIMD kernels on this machine";
    std::mt19937 rng(4321);
    MemoryImage img;
    BlockAlphaImage(img, 37, 29, rng);
    const uint32_t* bits = img.GetBits();
    // Coordinates are 16.16 fixed point in [0, (side - 1) * 65536), so a sample's right and lower
    // neighbours stay inside the image.
    auto inside = [&](int32_t side) { return int64_t(rng() % (uint64_t(side - 1) * 65536)); };
    for (int trial = 0; trial < 3000; ++trial) {
        int32_t n = int32_t(rng() % 40);
        int64_t u0 = inside(37), v0 = inside(29), u1 = inside(37), v1 = inside(29);
        if (trial % 7 == 0) v1 = v0;  // a level row: whole groups of one alpha
        // The steps spread n samples from the start point toward the end point. max(n - 1, 1)
        // prevents n = 0 or 1 from giving a zero or negative divisor.
        int64_t du = (u1 - u0) / std::max(n - 1, 1), dv = (v1 - v0) / std::max(n - 1, 1);
        // Both rows start with the same fill and are one element longer than n, so a write past n
        // shows up as a mismatch.
        std::vector<uint32_t> want(size_t(n) + 1, 0xDEADBEEF), got = want;
        Blend::BilinearRow(want.data(), bits, 37, u0, v0, du, dv, n);
        for (const Pixel::Kernels* k : levels) {
            k->bilinearRow(got.data(), bits, 37, u0, v0, du, dv, n);
            ASSERT_EQ(got, want) << "trial " << trial << " n=" << n;
        }
    }
}

// Rotated and sub-pixel blits at every level against level 0.
TEST(PixelKernels, RandomRotatedBlitsMatchReferenceLevel) {
    TestPixels::KernelLevelGuard guard;
    std::mt19937 rng(77);
    for (int trial = 0; trial < 60; ++trial) {
        MemoryImage src, base;
        int32_t sw = 2 + int32_t(rng() % 40), sh = 2 + int32_t(rng() % 30);
        BlockAlphaImage(src, sw, sh, rng);
        TestPixels::RandomImage(base, 70, 50, rng);
        bool opaqueFlags = trial % 3 != 0;
        Color colors[] = {Color::White, Color(255, 255, 255, 128),
                          Color(int32_t(rng() & 255), int32_t(rng() & 255), int32_t(rng() & 255),
                                int32_t(rng() & 255))};
        Color color = colors[trial % 3];
        int32_t mode = (trial / 3) % 2;
        // Every fourth trial is unrotated. The rest take an angle between -3.141 and 3.141 radians
        // in steps of 0.001.
        double angle = trial % 4 == 0 ? 0.0 : (int32_t(rng() % 6283) - 3141) / 1000.0;
        // Positions and centres are in tenths of a pixel, which gives sub-pixel placement.
        float x = float(int32_t(rng() % 800) - 100) / 10.0f, y = float(int32_t(rng() % 600) - 100) / 10.0f;
        float cx = float(rng() % 400) / 10.0f, cy = float(rng() % 300) / 10.0f;
        Rect clip(int32_t(rng() % 20), int32_t(rng() % 20), 30 + int32_t(rng() % 50), 20 + int32_t(rng() % 40));
        std::vector<uint32_t> expected;
        for (int32_t level = 0; level <= GetBestPixelKernelLevel(); ++level) {
            SetPixelKernelLevel(level);
            MemoryImage d(base);
            d.ForceAlphaMode(!opaqueFlags, !opaqueFlags);
            // The whole source rectangle is drawn with the random clip, angle and centre values.
            d.BlitRotated(&src, x, y, src.GetRect(), clip, color, mode, angle, cx, cy);
            if (level == 0)
                expected = TestPixels::Pixels(d);
            else
                ASSERT_EQ(TestPixels::Pixels(d), expected) << "trial " << trial << " level " << level;
        }
    }
}

}  // namespace
}  // namespace Zest

// Unset, empty, negative or trailing-garbage text keeps the best level. A digit below best lowers
// the level, while 3 with best 2 and 9 with best 3 both give best.
TEST(PixelKernels, TheEnvironmentMayOnlyLowerTheDefaultLevel) {
    const struct {
        const char* value;
        int32_t best, expected;
    } cases[] = {
        {nullptr, 3, 3}, {"2", 3, 2}, {"0", 2, 0}, {"3", 2, 2}, {"", 3, 3}, {"9", 3, 3}, {"-1", 3, 3}, {"2x", 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zest::DefaultPixelKernelLevel(c.value, c.best), c.expected) << (c.value ? c.value : "(unset)");
}
