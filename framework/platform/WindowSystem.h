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
    int x = 0, y = 0;           // outer top-left; ignored in full screen
    int width = 800, height = 600;  // client size
    bool windowed = true;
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
    virtual WindowRect WorkArea() = 0;
    virtual WindowRect DesktopSize() = 0;
    // Extra outer size a windowed window of the given client size takes.
    virtual WindowRect FrameSize(int clientWidth, int clientHeight) = 0;
    virtual void SetCapture(bool capture) = 0;
    virtual void AllowScreenSaver(bool allow) = 0;
    // Milliseconds since the last input anywhere on the desktop (0 if unknown).
    virtual uint32_t IdleMs() = 0;
};

}  // namespace Zest
