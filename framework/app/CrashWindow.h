#pragma once
#include <memory>
#include <string>
#include <vector>
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"
#include "framework/platform/Messages.h"

namespace Zest {

class Font;
struct Platform;

// The window the crash helper shows the report in. It draws itself into a
// 400 x 300 picture with our own graphics and fonts and takes input as
// message records, so it needs nothing from the window system but a window
// to present into and a stream of events; that keeps it usable (and
// testable) on every back-end. It lives in a process of its own, started
// after the game died, so it shares nothing with the game's widgets.
class CrashWindow {
public:
    static constexpr int kWidth = 400, kHeight = 300;
    static constexpr int kScreenX = 64, kScreenY = 64;
    static constexpr Rect kIntroRect{8, 8, 384, 84};
    static constexpr Rect kReportRect{8, 92, 384, 168};
    static constexpr Rect kButtonRect{8, 268, 384, 24};
    static constexpr int kScrollBarWidth = 16;
    static constexpr int kWheelLines = 3;
    static const char* const kCaption;
    static const char* const kIntro;
    static const char* const kButtonLabel;

    explicit CrashWindow(const std::string& report);
    ~CrashWindow();
    CrashWindow(const CrashWindow&) = delete;
    CrashWindow& operator=(const CrashWindow&) = delete;

    // Input, in window pixels. The window is done after a close request or a
    // press of its button (by mouse, Enter, Space or Escape).
    void HandleMessage(const MessageRecord& m);
    bool Done() const { return done; }

    // The picture, redrawn when something changed since the last call.
    MemoryImage& Render();
    bool NeedsRedraw() const { return dirty; }

    // The report as shown: cut to the text area's width, one entry per line.
    const std::vector<std::string>& Lines() const { return lines; }
    int TopLine() const { return top; }
    int MaxTopLine() const;
    int VisibleLines() const;
    int LineHeight() const { return lineHeight; }
    Font* ReportFont() const { return monoFont.get(); }
    // Where report lines are drawn (inside the border, left of the scroll bar).
    Rect ReportTextRect() const;
    Rect ScrollBarRect() const;
    // Empty when there is nothing to scroll.
    Rect ThumbRect() const;
    // True while a mouse button is held on one of the window's controls, so
    // the host keeps the mouse while it leaves the window.
    bool WantsCapture() const { return grab != Grab::None; }

    // The window on a platform: made, shown with the first picture presented.
    // False when the window system or the display cannot show it.
    bool Open(Platform& platform);
    // Takes the waiting events, presents a new picture when needed; false
    // once the window is done.
    bool Step(Platform& platform);
    void Close(Platform& platform);

private:
    enum class Grab { None, Button, UpArrow, DownArrow, Thumb, Track };

    void Wrap(const std::string& report);
    void ScrollTo(int line);
    void ScrollBy(int lines) { ScrollTo(top + lines); }
    Rect UpArrowRect() const;
    Rect DownArrowRect() const;
    Rect TrackRect() const;
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);

    std::unique_ptr<Font> uiFont, monoFont;
    MemoryImage image;
    std::vector<std::string> lines;
    int lineHeight = 1;
    int top = 0;
    bool done = false;
    bool dirty = true;
    Grab grab = Grab::None;
    bool grabInside = false;  // the held control is under the mouse
    int thumbGrabOffset = 0;
    bool captured = false;
};

}  // namespace Zest
