/*
 * Keeps the debug overlay's frame-rate box and its profiler. UpdateFps makes the font and a
 * 50-pixel-wide image when they are missing, recounts the rate once a second from the frames
 * FrameDrawn counted, and redraws the image only when the shown text would change. DrawFps then
 * copies that image onto the screen. ToggleProfiler records LoopPacer's counters on one call and
 * reports the differences on the next.
 */
#include "framework/app/DebugOverlay.h"
#include <algorithm>
#include "framework/app/LoopPacer.h"
#include "framework/core/Format.h"
#include "framework/fonts/SysFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/Platform.h"

namespace Zest {

void DebugOverlay::ToggleFps(bool otherMode) {
    if (otherMode) {
        showFps = true;
        // Shift turns the box on and flips between the two modes.
        fpsMode = fpsMode == 0 ? 1 : 0;
    } else {
        showFps = !showFps;
    }
    if (showFps) {
        fpsStartTick = GetClock().TimerMs();
        fpsFrames = 0;
        // The count restarts from now, and a shown value of -1 makes the next UpdateFps redraw.
        fpsShownValue = -1;
    }
}

void DebugOverlay::UpdateFps(int mouseX, int mouseY, std::recursive_mutex& displayLock) {
    if (!fpsFont) {
        fpsFont = std::make_unique<SysFont>("Tahoma", 8);
        fpsStartTick = GetClock().TimerMs();
        fpsFrames = 0;
    }
    uint32_t now = GetClock().TimerMs();
    // Unsigned subtraction keeps the elapsed time right across timer wraparound. The rate is
    // rounded: 59 frames in 1010 ms gives (59000 + 505) / 1010 = 58.
    if (uint32_t(now - fpsStartTick) >= 1000) {
        fpsValue = int32_t((fpsFrames * 1000 + (now - fpsStartTick) / 2) / (now - fpsStartTick));
        fpsStartTick = now;
        fpsFrames = 0;
    }
    int h = fpsFont->GetHeight() + 4;
    // The image is recreated when the font height changes the box height.
    bool fresh = !fpsImage || fpsImage->height != h;
    if (fresh) {
        std::lock_guard<std::recursive_mutex> lock(displayLock);
        fpsImage = std::make_unique<MemoryImage>();
        fpsImage->Create(50, h);
    }
    // Skips the repaint when the mode and what it shows are as last drawn: the rate in mode 0, the
    // mouse position in mode 1.
    if (!fresh && fpsShownMode == fpsMode &&
        (fpsMode == 0 ? fpsShownValue == fpsValue : (fpsShownX == mouseX && fpsShownY == mouseY)))
        return;
    fpsShownMode = fpsMode;
    fpsShownValue = fpsValue;
    fpsShownX = mouseX;
    fpsShownY = mouseY;
    Graphics g(fpsImage.get());
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, fpsImage->width, fpsImage->height);
    g.SetColor(Color(255, 255, 255));
    g.SetFont(fpsFont.get());
    std::string text = fpsMode == 0 ? Format("FPS: %d", fpsValue) : Format("%d,%d", mouseX, mouseY);
    g.DrawString(text, 2, fpsFont->GetAscent() + 2);
}

void DebugOverlay::DrawFps(MemoryImage* screen) {
    if (!fpsImage || !screen) return;
    Graphics g(screen);
    g.DrawImage(fpsImage.get(), screen->width - fpsImage->width - 10, screen->height - fpsImage->height - 10);
}

void DebugOverlay::Release() {
    fpsImage.reset();
    fpsFont.reset();
}

std::string DebugOverlay::ToggleProfiler(const LoopPacer& pacer) {
    Clock& clock = GetClock();
    if (!profilerRunning) {
        profilerRunning = true;
        profileStartTick = clock.TimerMs();
        profileStartUpdates = pacer.updateCount;
        profileStartDraws = pacer.drawCount;
        profileStartDrawMs = pacer.drawTimeMs;
        profileStartBltMs = pacer.bltTimeMs;
        profileStartSleeps = pacer.sleepCount;
        return {};
    }
    profilerRunning = false;
    // At least one millisecond, so the per-second rates never divide by zero; the per-frame
    // averages show 0 when no frames were drawn.
    uint32_t ms = std::max<uint32_t>(1, clock.TimerMs() - profileStartTick);
    int updates = pacer.updateCount - profileStartUpdates, draws = pacer.drawCount - profileStartDraws;
    int drawMs = pacer.drawTimeMs - profileStartDrawMs, bltMs = pacer.bltTimeMs - profileStartBltMs;
    return Format("Time: %u ms\r\n", unsigned(ms)) +
           Format("Updates: %d (%.1f a second)\r\n", updates, updates * 1000.0 / ms) +
           Format("Frames drawn: %d (%.1f a second)\r\n", draws, draws * 1000.0 / ms) +
           Format("Drawing: %d ms (%.2f ms a frame)\r\n", drawMs, draws ? double(drawMs) / draws : 0.0) +
           Format("Presenting: %d ms (%.2f ms a frame)\r\n", bltMs, draws ? double(bltMs) / draws : 0.0) +
           Format("Sleeps: %d\r\n", pacer.sleepCount - profileStartSleeps);
}

}  // namespace Zest
