// The SDL window and display under SDL's dummy video driver.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "framework/platform/sdl/SdlVideo.h"

using namespace Zest;

namespace {

// Fills a w x h image in row order. Each pixel mixes its index with a fixed multiply and shift so
// that neighbouring pixels differ, and the top byte is always 0xFF so every pixel is opaque.
std::vector<uint32_t> Pattern(int w, int h) {
    std::vector<uint32_t> p(size_t(w) * size_t(h));
    for (size_t i = 0; i < p.size(); ++i) p[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    return p;
}

}  // namespace

TEST(SdlVideo, PresentShowsTheScreenImageAndSurvivesADeviceReset) {
    // Set before any SDL window exists, so the test runs without a real display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlWindowSystem windows;
    SdlDisplay display(windows);
    WindowDesc desc;
    desc.title = "test";
    desc.x = desc.y = 10;
    ASSERT_TRUE(windows.CreateMainWindow(desc)) << windows.lastError;
    ASSERT_EQ(display.Init(true, 800, 600), RESULT_OK) << display.ErrorText();
    std::vector<uint32_t> pixels = Pattern(800, 600);
    // The pixels are one contiguous 800 x 600 block, the same size the display was initialised
    // with.
    ASSERT_TRUE(display.Present(pixels.data(), 800, 600, 800));
    std::vector<uint32_t> shown(pixels.size());
    SDL_Renderer* renderer = SDL_GetRenderer(windows.Window());
    ASSERT_NE(renderer, nullptr);
    // Reads the whole render target back as ARGB8888 with a pitch of 800 * 4 = 3200 bytes per row.
    // SDL returns 0 on success.
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), 800 * 4), 0);
    EXPECT_EQ(shown, pixels);

    // A reset device fails the next present once; initialising again recovers.
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    std::vector<MessageRecord> records;
    // Pumping is what lets the window system see the pushed reset. The records it fills are not
    // checked here.
    windows.Pump(records);
    EXPECT_FALSE(display.Present(pixels.data(), 800, 600, 800));
    ASSERT_EQ(display.Init(true, 800, 600), RESULT_OK);
    EXPECT_TRUE(display.Present(pixels.data(), 800, 600, 800));
    windows.DestroyMainWindow();
}
