// Drawing a game frame again must not touch the heap: every buffer a draw
// needs is built by the first frame and kept.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "PixelTestUtil.h"

namespace {

// Counts calls to the replaced global operator new across the whole program. It is atomic so
// allocations from any thread are counted, and the test compares it before and after a single
// frame.
std::atomic<long> gAllocations{0};

}  // namespace

// Counts every allocation of the test program; the test below looks at the
// difference over one frame. GCC takes the replacements' own malloc and free
// for a mismatched pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Counts the call, then takes the block from malloc. A zero-byte request is turned into one byte
// so that a fresh, distinct pointer comes back. A failed malloc throws bad_alloc, as operator new
// must.
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Goes through the scalar form, so each array allocation is counted exactly once.
void* operator new[](std::size_t n) { return operator new(n); }
// Every delete form frees with free, matching the malloc in operator new. The sized forms ignore
// the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace Zest {
namespace {

// A soft-edged round tile: opaque body, partial rim, transparent corners.
void Tile(MemoryImage& img, int32_t size, uint32_t rgb) {
    std::vector<uint32_t> px(size_t(size) * size_t(size));
    // For size 40: c = 20 and r2 = 19 * 19 = 361.
    const int32_t c = size / 2, r2 = (size / 2 - 1) * (size / 2 - 1);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            int32_t d2 = (x - c) * (x - c) + (y - c) * (y - c);
            // Alpha is 0 outside r2 and 255 deep inside. Across a band 4 * size wide in squared
            // distance it ramps down linearly. Size 40 example: the band is d2 in (201, 361], so
            // d2 = 281 gives 255 * 80 / 160 = 127.
            uint32_t a = d2 > r2 ? 0 : d2 > r2 - 4 * size ? uint32_t(255 * (r2 - d2) / (4 * size)) : 255;
            px[size_t(y) * size_t(size) + size_t(x)] = (a << 24) | rgb;
        }
    img.SetBits(px.data(), size, size);
}

TEST(FrameAllocation, SecondFrameAllocatesNothingAtEveryLevel) {
    TestPixels::KernelLevelGuard guard;
    MemoryImage screen, background, tile, particle, dialog;
    std::mt19937 rng(3);
    TestPixels::RandomImage(background, 320, 240, rng);
    // Forces every background pixel opaque. The bits are written directly, so MarkBitsChanged
    // follows.
    for (uint32_t* p = background.GetBits(); p != background.GetBits() + 320 * 240; ++p) *p |= 0xFF000000u;
    background.MarkBitsChanged();
    TestPixels::Fill(screen, 320, 240, 0xFF000000u);
    screen.ForceAlphaMode(false, false);
    Tile(tile, 40, 0x3080E0);
    Tile(particle, 12, 0xFFC060);
    TestPixels::Fill(dialog, 200, 150, 0xFF405060);
    MemoryImage banner, palettised;
    TestPixels::RandomImage(banner, 80, 30, rng);
    TestPixels::RandomImage(palettised, 16, 16, rng);
    // Keeps only the alpha and blue bytes of each pixel before Palettize.
    for (uint32_t* p = palettised.GetBits(); p != palettised.GetBits() + 16 * 16; ++p) *p &= 0xFF0000FFu;
    palettised.MarkBitsChanged();
    ASSERT_TRUE(palettised.Palettize());
    // One frame covers many drawing paths: an opaque blit, alpha tiles, a rotated draw, a clipped
    // draw, additive particles, a translucent fill, a tinted draw, fast and smooth stretches, and
    // a palettised image.
    auto frame = [&] {
        // A new Graphics is built each frame, so constructing the context must also stay off the
        // heap on the second frame.
        Graphics g(&screen);
        g.DrawImage(&background, 0, 0);
        for (int32_t i = 0; i < 12; ++i) g.DrawImage(&tile, 20 + 45 * (i % 6), 30 + 90 * (i / 6));
        g.DrawImageRotated(&tile, 100.0f, 100.0f, 0.5, 20.0f, 20.0f);
        g.DrawImage(&tile, -10, 220);  // clipped
        g.SetDrawMode(DrawMode::Additive);
        for (int32_t i = 0; i < 20; ++i) g.DrawImage(&particle, 15 * i, 7 * i);
        g.SetDrawMode(DrawMode::Normal);
        g.SetColor(Color(0, 0, 0, 128));
        g.FillRect(0, 0, 320, 240);
        g.SetTintImages(true);
        g.SetColor(Color(255, 255, 255, 128));
        g.DrawImage(&dialog, 60, 45);
        g.SetTintImages(false);
        g.SetColor(Color::White);
        g.SetFastStretch(true);
        g.DrawImage(&banner, Rect(10, 10, 160, 60));
        g.SetFastStretch(false);
        g.DrawImage(&banner, Rect(10, 80, 120, 45));
        g.DrawImage(&palettised, 200, 200);
    };
    // Runs the check at every kernel level from 0 up to the best one, inclusive.
    for (int32_t level = 0; level <= GetBestPixelKernelLevel(); ++level) {
        SetPixelKernelLevel(level);
        // The first frame at this level may build and keep its buffers. Only the second frame is
        // measured.
        frame();
        long before = gAllocations.load();
        frame();
        EXPECT_EQ(gAllocations.load() - before, 0) << "level " << level;
    }
}

}  // namespace
}  // namespace Zest
