#pragma once
#include <cstdint>
#include <string>
#include "framework/platform/WindowSystem.h"

namespace Zest {

class AppSettings;
class Image;
class ImageRegistry;

// The window side's own state and rules: the game's size and the window's
// mode, where a window goes and how large, the cursor, the idle pause and
// presenting through the graphics card ("3D") with its cached test. It talks
// to the platform only; the application decides when the window and the
// display are made again (see ZestAppWindow.cpp).
class WindowController {
public:
    // The game's size: the client size in a window, the display mode in full
    // screen.
    int32_t width = 640, height = 480;
    // The mode asked for, and the mode of the window that exists now.
    bool windowed = true;
    bool windowedNow = true;
    // Windowed mode failed for its colour depth: every request is full screen.
    bool windowedImpossible = false;
    // Full screen failed: it is not tried again by itself.
    bool fullscreenImpossible = false;
    // Start in full screen when the settings show no earlier run.
    bool fullscreenOnFirstLaunch = false;
    int32_t fullscreenBits = 16;
    // Where the player left the window (-1: centre it).
    int32_t preferredX = -1, preferredY = -1;
    // Windowed size as a multiple of width x height: 0 = the remembered size
    // (or 2x on a first run when the work area holds it); N from --scale.
    int32_t windowScale = 0;
    // The windowed client size the player left the window at (0: none yet).
    int32_t windowClientWidth = 0, windowClientHeight = 0;
    // The display was made once; a present failed and the display must be
    // made again (tried at most once a second while windowed and inactive).
    bool displayCreated = false;
    bool restorePending = false;
    uint32_t restoreAttemptTick = 0;

    // The windowed client size for a work area: --scale, else what the
    // player left, else twice the game's size when that fits.
    void WindowClientSize(const WindowRect& work, int& clientWidth, int& clientHeight) const;
    // Keeps the windowed client size the player has now (windowed only).
    void RememberWindowSize();
    // Where a windowed window of this outer size goes: centred at 38.2 % of
    // the free height, or at the preferred spot kept 4 pixels inside.
    static void PlaceWindow(const WindowRect& work, int outerWidth, int outerHeight, int32_t preferredX,
                            int32_t preferredY, int& x, int& y);

    // Cursors: the kind shown over the window, images per kind, and a system
    // cursor that overrides the kind's own (-1: none).
    // clang-format off
    enum CursorKind {
        CursorPointer, CursorHand, CursorDragging, CursorText, CursorNo, CursorSizeAll, CursorSizeNESW,
        CursorSizeNS, CursorSizeNWSE, CursorSizeWE, CursorWait, CursorNone, CursorCustom, NumCursorKinds
    };
    // clang-format on
    int32_t cursorKind = 0;
    Image* cursorImages[NumCursorKinds] = {};
    int32_t cursorOverride = -1;
    // Picture cursors for every kind, not only the custom one.
    bool customCursors = false;
    // The cursor changed since the last present.
    bool cursorNeedsDraw = false;
    // Shows the cursor of the current kind; the arrow while the pointer is
    // outside the window or the window is hidden.
    void RefreshCursor(bool pointerOverWindow);

    // Idle pause: in a window, the game stops two seconds before the screen
    // saver would start, and goes on at the next input. The threshold comes
    // from the screen saver's time-out, read again every 10 s.
    int32_t idleThresholdMs = 0;
    uint32_t lastIdleQueryTick = 0;
    bool idleQueried = false, screenSaverEnabled = false;
    bool idlePaused = false;
    uint32_t lastIdleCheckTick = 0;
    // Looks at the desktop's idle time (which may move lastInputTick later);
    // true when a pause has just ended and the screen must be drawn anew.
    bool RunIdleCheck(uint32_t now, uint32_t& lastInputTick);
    static int32_t IdleThresholdMs(int screenSaverTimeoutS) {
        return (screenSaverTimeoutS >= 3 ? screenSaverTimeoutS - 2 : 1) * 1000;
    }

    // 3D: presenting through the graphics card (the pixels stay ours).
    bool changed3D = false;
    bool autoEnable3D = false;
    bool test3D = false;
    int32_t min3DVideoMemoryMB = 6, recommended3DVideoMemoryMB = 14;
    // What the 3D test found (cached under "Test3D" between runs).
    struct ThreeDTestResult {
        bool ran = false, fromCache = false, retest = false;
        std::string failure, warning;
        bool Possible() const { return ran && failure.empty(); }
        bool Recommended() const { return Possible() && warning.empty(); }
    };
    ThreeDTestResult threeDTest;
    bool Is3D() const;
    // Switches the display's 3D flag; false when there was nothing to switch.
    // The display must be initialised again for it to take effect.
    bool SetDisplay3D(bool enable);
    void RunThreeDTest(AppSettings& settings);
    // True when a line of a card list ("vhwb.dat", "vhw.dat") names the card:
    // lines are trimmed, blank ones ignored, matched ignoring case.
    static bool CardListMatches(const std::string& card, const std::string& listText);
    // At exit: keep or drop a 3D setting changed during the run (asking the
    // player when it was switched on and is not recommended).
    void ConfirmThreeDAtExit(AppSettings& settings, const std::string& companyName);
    std::string DisplayInfoText(ImageRegistry& images) const;
};

}  // namespace Zest
