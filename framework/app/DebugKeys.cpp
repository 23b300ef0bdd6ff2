// Keys for testers and developers (Ctrl+Alt+D switches them on): profiler,
// frame-rate overlay, single stepping, slow motion, screenshots and dumps.
#include <cstdio>
#include <random>
#include "framework/app/ZestAppBase.h"
#include "framework/core/Format.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Keys.h"
#include "framework/platform/Paths.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

namespace {

// A fresh random identifier in the usual 8-4-4-4-12 form, for file names.
std::string NewGuid() {
    std::random_device rd;
    uint32_t w[4] = {rd(), rd(), rd(), rd()};
    // Four 32-bit values from random_device supply the bits; the format sets the version nibble to
    // 4 and the top two variant bits to 10, giving groups of 8-4-4-4-12 hex digits.
    return Format("%08X-%04X-%04X-%04X-%04X%08X", w[0], w[1] >> 16, (w[1] & 0x0FFF) | 0x4000,
                  (w[2] >> 16 & 0x3FFF) | 0x8000, w[2] & 0xFFFF, w[3]);
}

}  // namespace

bool ZestAppBase::HandleDebugKey(int key) {
    WidgetManager& wm = *widgetManager;
    const bool shift = wm.IsShiftDown(), ctrl = wm.IsCtrlDown(), alt = wm.IsAltDown();
    Clock& clock = GetClock();
    switch (key) {
        case Key::R:
            // With Alt the tuning is reloaded, and if that reload fails the widget manager's key
            // table is cleared; this key returns false either way.
            if (alt && !ReloadTuning()) wm.ClearKeyTable();
            return false;
        case Key::F2:
            // The first press starts the profiler and shows nothing; the second shows its report
            // in a message box.
            if (std::string report = overlay.ToggleProfiler(pacer); !report.empty())
                ShowMessageBox(report, "Perf Results", MB_OK);
            // Both presses clear the pacer's accumulated time.
            pacer.lastAccTick = 0;
            pacer.timeAccMs = 0;
            return false;
        case Key::F3:
            overlay.ToggleFps(shift);
            wm.MarkAllDirty();
            return false;
        case Key::F8:
            if (shift) {
                // Only Shift+F8 acts, toggling 3D mode and announcing the new state; F8 returns
                // true either way.
                Set3D(!window.Is3D(), true);
                ShowMessageBox(std::string("3D-Mode: ") + (window.Is3D() ? "ON" : "OFF"), "Mode Switch", MB_OK);
                lastModeChangeTick = clock.TimerMs();
            }
            return true;
        case Key::F10:
            if (ctrl) {
                // Ctrl toggles between quarter and normal speed, and any other speed becomes a
                // quarter.
                pacer.updateSpeed = pacer.updateSpeed == 0.25 ? 1.0 : 0.25;
            } else if (shift) {
                // Shift resumes running and clears the accumulated time; plain F10 advances one
                // step.
                pacer.stepMode = LoopPacer::StepMode::Run;
                pacer.lastAccTick = 0;
                pacer.timeAccMs = 0;
            } else {
                pacer.stepMode = LoopPacer::StepMode::OneStep;
            }
            return true;
        case Key::F11:
            if (shift) {
                // Shift writes the program dump. Otherwise a screenshot is saved and, when that
                // succeeds, a tester report with the same name and ".txt" is written beside it.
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
        // Only the copy is done under the display lock; the PNG is encoded after the lock is
        // released.
        std::lock_guard<std::recursive_mutex> lock(imageRegistry.displayLock);
        const uint32_t* bits = screenImage->GetBits();
        if (!bits) return "";
        pixels.assign(bits, bits + size_t(screenImage->width) * size_t(screenImage->height));
    }
    // The screen's alpha means nothing; viewers would show it as holes.
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    // Returns the path without an extension, or "" on any failure, so the caller can add its own
    // suffix.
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
            // Counts 4 bytes a pixel and treats negative sizes as zero.
            size_t bytes = size_t(std::max(0, m->width)) * size_t(std::max(0, m->height)) * 4;
            total += bytes;
            images += Format("%p %dx%d %zu\n", static_cast<void*>(m), m->width, m->height, bytes);
        }
    }
    images += Format("Total: %zu images, %zu bytes\n", imageRegistry.memoryImages.size(), total);
    std::string info = GetCrashInfo() + window.DisplayInfoText(imageRegistry);
    info += Format("Updates: %d\r\nFrames drawn: %d\r\nDraw time: %d ms\r\nPresent time: %d ms\r\n", pacer.updateCount,
                   pacer.drawCount, pacer.drawTimeMs, pacer.bltTimeMs);
    info += Format("Dialogs: %d\r\n", dialogRegistry.GetDialogCount());
    bool ok = SafeWriteFile(dir + "/images.txt", images.data(), images.size());
    // The write comes before && ok, so a failed first file does not skip the second.
    ok = SafeWriteFile(dir + "/program.txt", info.data(), info.size()) && ok;
    DebugWrite("Program dump written to " + dir + "\r\n");
    return ok;
}

}  // namespace Zest
