// Keys for testers and developers (Ctrl+Alt+D switches them on): profiler,
// frame-rate overlay, single stepping, slow motion, screenshots and dumps.
#include <cstdio>
#include <random>
#include "framework/core/Format.h"
#include "framework/app/ZestAppBase.h"
#include "framework/fonts/SysFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Paths.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

namespace {

enum : int { kF2 = 113, kF3 = 114, kF8 = 119, kF10 = 121, kF11 = 122 };

// A fresh random identifier in the usual 8-4-4-4-12 form, for file names.
std::string NewGuid() {
    std::random_device rd;
    uint32_t w[4] = {rd(), rd(), rd(), rd()};
    return Format("%08X-%04X-%04X-%04X-%04X%08X", w[0], w[1] >> 16, (w[1] & 0x0FFF) | 0x4000,
                  (w[2] >> 16 & 0x3FFF) | 0x8000, w[2] & 0xFFFF, w[3]);
}

}  // namespace

bool ZestAppBase::HandleDebugKey(int key) {
    WidgetManager& wm = *widgetManager;
    const bool shift = wm.IsShiftDown(), ctrl = wm.IsCtrlDown(), alt = wm.IsAltDown();
    Clock& clock = GetClock();
    switch (key) {
        case 'R':
            if (alt && !ReloadTuning()) wm.ClearKeyTable();
            return false;
        case kF2:
            if (profilerRunning) {
                profilerRunning = false;
                uint32_t ms = std::max<uint32_t>(1, clock.TimerMs() - profileStartTick);
                int updates = pacer.updateCount - profileStartUpdates, draws = pacer.drawCount - profileStartDraws;
                int drawMs = pacer.drawTimeMs - profileStartDrawMs, bltMs = pacer.bltTimeMs - profileStartBltMs;
                std::string text =
                    Format("Time: %u ms\r\n", unsigned(ms)) +
                    Format("Updates: %d (%.1f a second)\r\n", updates, updates * 1000.0 / ms) +
                    Format("Frames drawn: %d (%.1f a second)\r\n", draws, draws * 1000.0 / ms) +
                    Format("Drawing: %d ms (%.2f ms a frame)\r\n", drawMs, draws ? double(drawMs) / draws : 0.0) +
                    Format("Presenting: %d ms (%.2f ms a frame)\r\n", bltMs, draws ? double(bltMs) / draws : 0.0) +
                    Format("Sleeps: %d\r\n", pacer.sleepCount - profileStartSleeps);
                ShowMessageBox(text, "Perf Results", MB_OK);
            } else {
                profilerRunning = true;
                profileStartTick = clock.TimerMs();
                profileStartUpdates = pacer.updateCount;
                profileStartDraws = pacer.drawCount;
                profileStartDrawMs = pacer.drawTimeMs;
                profileStartBltMs = pacer.bltTimeMs;
                profileStartSleeps = pacer.sleepCount;
            }
            pacer.lastAccTick = 0;
            pacer.timeAccMs = 0;
            return false;
        case kF3:
            if (shift) {
                showFps = true;
                fpsMode = fpsMode == 0 ? 1 : 0;
            } else {
                showFps = !showFps;
            }
            wm.MarkAllDirty();
            if (showFps) {
                fpsStartTick = clock.TimerMs();
                fpsFrames = 0;
                fpsShownValue = -1;
            }
            return false;
        case kF8:
            if (shift) {
                Set3D(!Is3D(), true);
                ShowMessageBox(std::string("3D-Mode: ") + (Is3D() ? "ON" : "OFF"), "Mode Switch", MB_OK);
                lastModeChangeTick = clock.TimerMs();
            }
            return true;
        case kF10:
            if (ctrl) {
                pacer.updateSpeed = pacer.updateSpeed == 0.25 ? 1.0 : 0.25;
            } else if (shift) {
                pacer.stepMode = LoopPacer::StepMode::Run;
                pacer.lastAccTick = 0;
                pacer.timeAccMs = 0;
            } else {
                pacer.stepMode = LoopPacer::StepMode::OneStep;
            }
            return true;
        case kF11:
            if (shift) {
                WriteProgramDump();
            } else if (std::string base = SaveScreenshot(); !base.empty()) {
                WriteTesterReport(base + ".txt");
            }
            return true;
        default: return false;
    }
}

std::string ZestAppBase::SaveScreenshot() {
    std::string dir = UserFilePath("_screenshots");
    if (!screenImage || !MakeDirs(dir)) return "";
    std::vector<uint32_t> pixels;
    {
        std::lock_guard<std::recursive_mutex> lock(imageRegistry.displayLock);
        const uint32_t* bits = screenImage->GetBits();
        if (!bits) return "";
        pixels.assign(bits, bits + size_t(screenImage->width) * size_t(screenImage->height));
    }
    // The screen's alpha means nothing; viewers would show it as holes.
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    std::string base = dir + "/" + NewGuid();
    if (!ImageLib::WritePNG(base + ".png", pixels.data(), screenImage->width, screenImage->height)) return "";
    DebugWrite("Screenshot: " + base + ".png\r\n");
    return base;
}

bool ZestAppBase::WriteProgramDump() {
    std::string dir = UserFilePath("_dump");
    if (!MakeDirs(dir)) return false;
    std::string images = "Images in memory (width x height, bytes):\n";
    size_t total = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(imageRegistry.displayLock);
        for (MemoryImage* m : imageRegistry.memoryImages) {
            size_t bytes = size_t(std::max(0, m->width)) * size_t(std::max(0, m->height)) * 4;
            total += bytes;
            images += Format("%p %dx%d %zu\n", static_cast<void*>(m), m->width, m->height, bytes);
        }
    }
    images += Format("Total: %zu images, %zu bytes\n", imageRegistry.memoryImages.size(), total);
    std::string info = GetCrashInfo() + DisplayInfoText();
    info += Format("Updates: %d\r\nFrames drawn: %d\r\nDraw time: %d ms\r\nPresent time: %d ms\r\n", pacer.updateCount,
                   pacer.drawCount, pacer.drawTimeMs, pacer.bltTimeMs);
    info += Format("Dialogs: %d\r\n", dialogRegistry.GetDialogCount());
    bool ok = SafeWriteFile(dir + "/images.txt", images.data(), images.size());
    ok = SafeWriteFile(dir + "/program.txt", info.data(), info.size()) && ok;
    DebugWrite("Program dump written to " + dir + "\r\n");
    return ok;
}

void ZestAppBase::UpdateFpsOverlay() {
    if (!fpsFont) {
        fpsFont = std::make_unique<SysFont>("Tahoma", 8);
        fpsStartTick = GetClock().TimerMs();
        fpsFrames = 0;
    }
    uint32_t now = GetClock().TimerMs();
    if (uint32_t(now - fpsStartTick) >= 1000) {
        fpsValue = int32_t((fpsFrames * 1000 + (now - fpsStartTick) / 2) / (now - fpsStartTick));
        fpsStartTick = now;
        fpsFrames = 0;
    }
    int h = fpsFont->GetHeight() + 4;
    bool fresh = !fpsImage || fpsImage->height != h;
    if (fresh) {
        std::lock_guard<std::recursive_mutex> lock(imageRegistry.displayLock);
        fpsImage = std::make_unique<MemoryImage>();
        fpsImage->Create(50, h);
    }
    int mx = widgetManager->mouseX, my = widgetManager->mouseY;
    if (!fresh && fpsShownMode == fpsMode &&
        (fpsMode == 0 ? fpsShownValue == fpsValue : (fpsShownX == mx && fpsShownY == my)))
        return;
    fpsShownMode = fpsMode;
    fpsShownValue = fpsValue;
    fpsShownX = mx;
    fpsShownY = my;
    Graphics g(fpsImage.get());
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, fpsImage->width, fpsImage->height);
    g.SetColor(Color(255, 255, 255));
    g.SetFont(fpsFont.get());
    std::string text = fpsMode == 0 ? Format("FPS: %d", fpsValue) : Format("%d,%d", mx, my);
    g.DrawString(text, 2, fpsFont->GetAscent() + 2);
}

void ZestAppBase::DrawFpsOverlay() {
    if (!fpsImage || !screenImage) return;
    Graphics g(screenImage.get());
    g.DrawImage(fpsImage.get(), width - fpsImage->width - 10, height - fpsImage->height - 10);
}

}  // namespace Zest
