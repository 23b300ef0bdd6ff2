#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"

namespace Zest {

class LoopPacer;

// What the debug keys show: a small box 10 pixels in from the bottom-right
// corner with the frame rate (or the mouse position), and the profiler,
// which compares the loop's statistics between two presses of its key.
class DebugOverlay {
public:
    bool showFps = false;
    // 0 the frame rate, 1 the mouse position.
    int32_t fpsMode = 0;

    // The overlay's key: on and off, or with shift the other mode (on).
    void ToggleFps(bool otherMode);
    // Counts a presented frame for the frame rate.
    void FrameDrawn() { ++fpsFrames; }
    // Redraws the box when what it shows has changed; its image is made under
    // the display lock, as every image the display may be reading.
    void UpdateFps(int mouseX, int mouseY, std::recursive_mutex& displayLock);
    void DrawFps(MemoryImage* screen);
    // Lets go of the box's image (under the caller's display lock) and font.
    void Release();

    bool profilerRunning = false;
    // Starts the profiler; the next call stops it and returns its report.
    std::string ToggleProfiler(const LoopPacer& pacer);

private:
    std::unique_ptr<MemoryImage> fpsImage;
    std::unique_ptr<Font> fpsFont;
    uint32_t fpsStartTick = 0;
    int32_t fpsFrames = 0, fpsValue = 0, fpsShownValue = -1, fpsShownX = -1, fpsShownY = -1, fpsShownMode = -1;
    uint32_t profileStartTick = 0;
    int32_t profileStartUpdates = 0, profileStartDraws = 0, profileStartDrawMs = 0, profileStartBltMs = 0,
            profileStartSleeps = 0;
};

}  // namespace Zest
