// A scripted 800 x 600 scene that uses every drawing operation; its CRC is
// pinned so that any change to the renderer's bytes shows, and every kernel
// level must produce the same picture. Set ZEST_SCENE_PNG=path to look at it.
#include <gtest/gtest.h>
#include <zlib.h>
#include <cmath>
#include <cstdlib>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "PixelTestUtil.h"

namespace Zest {
namespace {

// Fills a w x h buffer in row order, calling f with each pixel's coordinates and the image size,
// and hands the buffer to SetBits without the extra true argument that the helpers in
// PixelTestUtil.h pass.
void Picture(MemoryImage& img, int32_t w, int32_t h, uint32_t (*f)(int32_t, int32_t, int32_t, int32_t)) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) px[size_t(y * w + x)] = f(x, y, w, h);
    img.SetBits(px.data(), w, h);
}

// Builds seven source images, draws a fixed sequence onto an 800 x 600 screen, optionally saves it
// as PNG, and returns the CRC-32 of its pixels. Each call blends over what earlier calls left, so
// moving, adding or removing any call changes the result.
uint32_t SceneCrc(std::string* pngPath) {
    MemoryImage screen, tile, sheet, glow, box, pal, sky;
    // Every channel stays within a byte, so the shifted values never overlap: red 40 + y reaches
    // at most 189, green 60 + x / 2 reaches 159, and blue 160 + (x ^ y) % 64 reaches 223.
    Picture(sky, 200, 150, [](int32_t x, int32_t y, int32_t, int32_t) {
        return 0xFF000000u | uint32_t(40 + y) << 16 | uint32_t(60 + x / 2) << 8 | uint32_t(160 + (x ^ y) % 64);
    });
    Picture(tile, 60, 60, [](int32_t x, int32_t y, int32_t, int32_t) {
        // Alpha falls from 255 to 0 across a soft rim: (28 - d) * 80 reaches 255 at about d = 24.8
        // and 0 at d = 28, measured from the centre at (29.5, 29.5).
        double d = std::hypot(x - 29.5, y - 29.5);
        uint32_t a = uint32_t(std::clamp((28.0 - d) * 80.0, 0.0, 255.0));
        return a << 24 | uint32_t(200 - x) << 16 | uint32_t(80 + y * 2) << 8 | 40u;
    });
    Picture(sheet, 120, 40, [](int32_t x, int32_t y, int32_t, int32_t) {
        // Cels are 40 x 20 in a 3 x 2 grid, numbered by row; for example x = 85, y = 25 gives cel
        // 2 + 3 = 5 and red 200. Pixels with (x + y) % 7 == 0 get alpha 0x80 instead of 0xFF.
        uint32_t cel = uint32_t(x / 40 + (y / 20) * 3);
        return ((x + y) % 7 == 0 ? 0x80000000u : 0xFF000000u) | (cel * 40) << 16 | uint32_t(x * 2) << 8 |
               uint32_t(y * 6);
    });
    // The grid set here matches the 40 x 20 cels: 120 / 3 = 40 and 40 / 2 = 20.
    sheet.numCols = 3;
    sheet.numRows = 2;
    Picture(glow, 24, 24, [](int32_t x, int32_t y, int32_t, int32_t) {
        double d = std::hypot(x - 11.5, y - 11.5) / 12.0;
        return uint32_t(std::clamp(1.0 - d, 0.0, 1.0) * 255) << 24 | 0xFFA040u;
    });
    Picture(box, 30, 30, [](int32_t x, int32_t y, int32_t, int32_t) {
        bool edge = x < 10 || y < 10 || x >= 20 || y >= 20;
        // The 10-pixel border is opaque, with (x + y) % 10 added into the blue bits, while the 10
        // x 10 middle is translucent with alpha 0xC0.
        return edge ? 0xFF806040u | uint32_t((x + y) % 10) << 2 : 0xC0F0E0C0u;
    });
    Picture(pal, 16, 16, [](int32_t x, int32_t y, int32_t, int32_t) {
        static const uint32_t colours[4] = {0x00000000, 0xFF20C040, 0x8040A0FF, 0xFFFFFFFF};
        // Diagonal bands of 4 x 4 blocks use only four colours, so Palettize is expected to
        // succeed.
        return colours[(x / 4 + y / 4) % 4];
    });
    EXPECT_TRUE(pal.Palettize());

    screen.Create(800, 600);
    Graphics g(&screen);
    g.SetColor(Color(30, 40, 50, 255));
    g.FillRect(0, 0, 800, 600);
    screen.ForceAlphaMode(false, false);
    // The first sky draw is exactly 2x with fast stretch on. With it off, the second stretches a
    // 180 x 130 sub-rect to 400 x 300, a non-integer scale, and the third shrinks the whole sky to
    // 90 x 60.
    g.SetFastStretch(true);
    g.DrawImage(&sky, Rect(0, 0, 400, 300), sky.GetRect());
    g.SetFastStretch(false);
    g.DrawImage(&sky, Rect(400, 0, 400, 300), Rect(10, 10, 180, 130));
    g.DrawImage(&sky, Rect(400, 300, 90, 60), sky.GetRect());
    // Twelve tiles 62 pixels apart: the last one starts at x = 702 and ends at 762, inside the
    // screen.
    for (int32_t i = 0; i < 12; ++i) g.DrawImage(&tile, 20 + i * 62, 320);
    g.SetTintImages(true);
    // The draws between SetTintImages(true) and SetTintImages(false) use translucent colours, with
    // alpha 160 and then 128.
    g.SetColor(Color(255, 180, 90, 160));
    g.DrawImage(&tile, 20, 390);
    g.SetColor(Color(255, 255, 255, 128));
    g.DrawImage(&sky, 100, 390);
    g.SetTintImages(false);
    // c runs over 0 to 5, covering all six cels of the 3 x 2 sheet.
    for (int32_t c = 0; c < 6; ++c) g.DrawCel(&sheet, 320 + c * 45, 390, c);
    // Draws the cel at column 1, row 1, stretched to 80 x 40, twice its size.
    g.DrawCel(&sheet, Rect(600, 390, 80, 40), 1, 1);
    // 0.5236 radians is about 30 degrees; the 30, 30 pair matches the middle of the 60 x 60 tile.
    g.DrawImageRotated(&tile, 700.0f, 400.0f, 0.5236, 30.0f, 30.0f);
    g.DrawImageRotated(&tile, 640, 460, -1.2, 30, 30, Rect(10, 10, 40, 40));
    // The quarter-pixel and three-quarter-pixel offsets make the subpixel path spread each source
    // pixel over neighbouring screen pixels.
    g.DrawImageSubpixel(&tile, 580.25f, 470.75f, tile.GetRect());
    g.SetDrawMode(DrawMode::Additive);
    // The positions scatter the glows over x 30 to 769 and y 460 to 579; for example i = 9 lands
    // at (163, 577), so its 24-pixel-high glow runs one row past 600 and must be clipped.
    for (int32_t i = 0; i < 30; ++i) g.DrawImage(&glow, 30 + (i * 97) % 740, 460 + (i * 53) % 120);
    g.SetTintImages(true);
    g.SetColor(Color(80, 255, 120, 200));
    g.DrawImage(&glow, 300, 540);
    g.DrawImage(&tile, 340, 520);
    g.SetTintImages(false);
    g.DrawImageRotated(&glow, 400.0f, 540.0f, 0.3, 12.0f, 12.0f);
    g.SetDrawMode(DrawMode::Normal);
    g.DrawImage(&pal, 460, 540);
    g.DrawTiledBox(Rect(500, 520, 95, 70), &box);
    Matrix3 m;
    // Only the 2 x 2 part of the default-constructed matrix is set, giving a mixed rotation, scale
    // and shear; the position comes from the 650, 540 passed with it.
    m.m[0][0] = 0.8f, m.m[0][1] = -0.5f, m.m[1][0] = 0.4f, m.m[1][1] = 0.9f;
    g.DrawImageTransformed(&tile, 650.0f, 540.0f, m, tile.GetRect(), true);
    TriVertex tri[3] = {{730, 500, 0, 0, 0xFFFF0000}, {795, 520, 60, 0, 0xFF00FF00}, {740, 595, 30, 60, 0xFF0000FF}};
    g.DrawTriangles(&tile, tri, 1, true);
    g.SetColor(Color(255, 255, 0, 255));
    g.DrawRect(5, 5, 390, 290);
    g.SetColor(Color(255, 255, 255, 100));
    g.DrawRect(410, 310, 60, 40);
    // A diagonal that runs from the bottom-left pixel (0, 599) to x = 799, the last column.
    g.DrawLine(0, 599, 799, 301);
    g.SetColor(Color(0, 200, 255, 255));
    g.DrawLine(10, 10, 300, 200);
    g.SetDrawMode(DrawMode::Additive);
    g.SetColor(Color(200, 50, 50, 180));
    g.DrawLine(300, 10, 20, 250);
    g.SetDrawMode(DrawMode::Normal);
    Span spans[3] = {{305, 500, 50}, {306, 498, 54}, {307, 496, 58}};
    // FillSpans is called on the image directly, so it takes its own colour and mode rather than
    // the Graphics state.
    screen.FillSpans(spans, 3, Color(250, 250, 250, 90), DrawMode::Normal);
    g.ClearRect(780, 0, 20, 20);
    // The half-pixel translate and the 100 x 60 clip last only until PopState; the 400 x 400 fill
    // starts off-screen, so the clip alone bounds it.
    g.PushState();
    g.Translate(200.5f, 150.5f);
    g.IntersectClip(0, 0, 100, 60);
    g.SetColor(Color(0, 0, 0, 128));
    g.FillRect(-50, -50, 400, 400);
    g.PopState();

    if (pngPath) {
        // The PNG is written before the CRC pass, so it shows exactly the pixels being summed.
        EXPECT_TRUE(ImageLib::WritePNG(*pngPath, screen.GetBits(), 800, 600));
    }
    const uint32_t* px = screen.GetBits();
    // Starts from zlib's initial CRC value. Each pixel is then fed low byte first, so the sum does
    // not depend on the host's byte order.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (size_t i = 0; i < 800 * 600; ++i) {
        unsigned char b[4] = {uint8_t(px[i]), uint8_t(px[i] >> 8), uint8_t(px[i] >> 16), uint8_t(px[i] >> 24)};
        crc = crc32(crc, b, 4);
    }
    return uint32_t(crc);
}

TEST(GoldenScene, EveryOperationAtEveryKernelLevelGivesThePinnedPicture) {
    // Any change in the rendered bytes makes this test fail until the constant is replaced with
    // the new CRC.
    constexpr uint32_t kPinned = 0xE4C8145C;
    // The guard puts back the level that was active before the loop, so later tests are not left
    // at the last level tried.
    TestPixels::KernelLevelGuard guard;
    const char* out = std::getenv("ZEST_SCENE_PNG");
    // Levels run from 0 through the best one inclusive, and every level must match the same single
    // constant.
    for (int32_t level = 0; level <= GetBestPixelKernelLevel(); ++level) {
        SetPixelKernelLevel(level);
        std::string path = out ? std::string(out) : std::string();
        // Only level 0 receives the path, so at most one PNG is written per run.
        uint32_t crc = SceneCrc(out && level == 0 ? &path : nullptr);
        EXPECT_EQ(crc, kPinned) << "level " << level << " gives " << std::hex << crc;
    }
}

}  // namespace
}  // namespace Zest
