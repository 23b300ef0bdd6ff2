#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "framework/platform/Messages.h"

namespace Zest {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowDesc {
    std::string title;
    int x = 0, y = 0;               // outer top-left; ignored in full screen
    int width = 800, height = 600;  // client size
    bool windowed = true;
    // The player may resize a windowed window; the picture scales to fit.
    bool resizable = true;
    int minWidth = 0, minHeight = 0;
    // Kept above other windows (the crash window, over a frozen full-screen
    // game).
    bool alwaysOnTop = false;
};

// The desktop's system cursors the game can ask for.
enum class SystemCursor { Arrow, IBeam, No, SizeAll, SizeNESW, SizeNS, SizeNWSE, SizeWE, Wait };

// What the desktop tells about the player being away, for the idle pause.
struct IdleInfo {
    bool known = false;  // false: no idle pause on this desktop
    int screenSaverTimeoutS = 0;
    bool screenSaverEnabled = false;
    bool screenSaverRunning = false;
    bool hasLastInput = false;  // idleMs is meaningful
    uint32_t idleMs = 0;        // time since the last input anywhere on the desktop
};

// How a wait for input ended.
enum class InputWait {
    Unavailable,  // this back-end cannot wake on input: the caller sleeps instead
    TimedOut,
    Arrived,
};

// The main window and the stream of input and system events.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual bool CreateMainWindow(const WindowDesc& desc) = 0;
    virtual void DestroyMainWindow() = 0;
    virtual bool HasMainWindow() const = 0;
    virtual void Show(bool activate) = 0;
    virtual void Hide() = 0;
    virtual void RaiseAndRestore() = 0;
    // Appends every waiting event; never blocks.
    virtual void Pump(std::vector<MessageRecord>& out) = 0;
    // Blocks up to ms for the next event, leaving it for Pump, so that a
    // screen at rest need not wake a hundred times a second to see input.
    virtual InputWait WaitForInput(int32_t /*ms*/) { return InputWait::Unavailable; }
    virtual WindowRect WorkArea() = 0;
    // The desktop's size; an empty rectangle when it cannot be told.
    virtual WindowRect DesktopSize() = 0;
    // Extra outer size a windowed window of the given client size takes.
    virtual WindowRect FrameSize(int clientWidth, int clientHeight) = 0;
    virtual void SetCapture(bool capture) = 0;
    virtual void AllowScreenSaver(bool allow) = 0;
    virtual IdleInfo QueryIdle() = 0;
    // The main window's client size as the player left it.
    virtual WindowRect ClientRect() = 0;

    // Cursors over the main window. Shapes are made once and cached by id.
    virtual void SetSystemCursor(SystemCursor cursor) = 0;
    // A 32 x 32 monochrome cursor from its AND and XOR masks (128 bytes each,
    // rows of 4 bytes, most significant bit leftmost).
    virtual void SetMaskCursor(int id, const uint8_t* andMask, const uint8_t* xorMask, int hotX, int hotY) = 0;
    // A colour cursor from ARGB pixels.
    virtual void SetImageCursor(const void* id, const uint32_t* argb, int width, int height, int hotX, int hotY) = 0;
    virtual void HideCursor() = 0;
    // The picture the desktop shows for the window (task bar, switcher).
    virtual void SetIcon(const uint32_t* /*argb*/, int /*width*/, int /*height*/) {}
};

}  // namespace Zest
