/*
 * Draws the crash report window into a fixed 400 by 300 memory image and turns pumped message
 * records into scrolling, button presses and closing. Layout comes from the header's fixed
 * rectangles: the report area sits inside a two-pixel sunken edge, with a 16-pixel scroll bar on
 * its right and the wrapped text to its left. Input handlers only change state (the top line, the
 * held control, whether the pointer is over it) and set dirty, and Render repaints the whole
 * picture when dirty is set. Open creates and shows the window with a first frame, Step is then
 * called repeatedly until it returns false, and Close ends it.
 */
#include "framework/app/CrashWindow.h"
#include <algorithm>
#include <array>
#include "framework/fonts/SysFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/Keys.h"
#include "framework/platform/Platform.h"

namespace Zest {

const char* const CrashWindow::kCaption = "Fatal Error!";
const char* const CrashWindow::kIntro = "An unexpected error has occured!";
const char* const CrashWindow::kButtonLabel = "Close Now";

namespace {

// The desktop's classic 3D palette: the player has seen these colours on
// every dialog box, which is what a crash window should look like.
constexpr Color kFace{212, 208, 200};
constexpr Color kHighlight{255, 255, 255};
constexpr Color kShadow{128, 128, 128};
constexpr Color kDarkShadow{64, 64, 64};
constexpr Color kText{0, 0, 0};
constexpr Color kFrame{0, 0, 0};
constexpr Color kReportBack{255, 255, 255};

// Our system fonts: any name but Courier gives DejaVu Sans; Courier gives
// DejaVu Sans Mono, which lines up the report's columns of addresses.
constexpr const char* kUiFace = "DejaVu Sans";
constexpr const char* kMonoFace = "Courier New";
constexpr int kUiPoints = 9;
constexpr int kMonoPoints = 9;

constexpr int kBorder = 2;      // the report area's sunken edge
constexpr int kTextMargin = 2;  // between an edge and the text
// Smallest thumb length in pixels, so that a very long report still leaves a thumb that can be
// grabbed.
constexpr int kMinThumb = 8;
// Tabs expand to the next multiple of this many characters, counted in characters rather than
// pixels.
constexpr int kTabStop = 8;

void Fill(Graphics& g, const Rect& r, const Color& c) {
    g.SetColor(c);
    g.FillRect(r);
}

// One ring of an edge: the top and left sides in one colour, the bottom and
// right in another (the bottom-right pair wins the corners).
void Edge(Graphics& g, const Rect& r, const Color& topLeft, const Color& bottomRight) {
    Fill(g, Rect(r.x, r.y, r.width - 1, 1), topLeft);
    Fill(g, Rect(r.x, r.y, 1, r.height - 1), topLeft);
    Fill(g, Rect(r.x, r.y + r.height - 1, r.width, 1), bottomRight);
    Fill(g, Rect(r.x + r.width - 1, r.y, 1, r.height), bottomRight);
}

Rect Inset(const Rect& r, int by) { return Rect(r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by); }

// A raised box (scroll-bar arrows and thumb), or pushed in while held.
void RaisedBox(Graphics& g, const Rect& r, bool pushed) {
    Fill(g, r, kFace);
    if (pushed) {
        Edge(g, r, kShadow, kShadow);
        return;
    }
    Edge(g, r, kFace, kDarkShadow);
    Edge(g, Inset(r, 1), kHighlight, kShadow);
}

// A small solid triangle centred in r, pointing up or down.
void Arrow(Graphics& g, const Rect& r, bool up, bool enabled, bool pushed) {
    // The triangle's tip sits near the centre of r, and pressing shifts the whole arrow one pixel
    // right and down to match the pushed box.
    const int cx = r.x + r.width / 2 - 1 + (pushed ? 1 : 0);
    const int cy = r.y + r.height / 2 - 2 + (pushed ? 1 : 0);
    auto draw = [&](int dx, int dy, const Color& c) {
        // Four rows, 1, 3, 5 and 7 pixels wide, widest at the bottom for an up arrow and at the
        // top for a down one.
        for (int row = 0; row < 4; ++row) {
            const int half = up ? row : 3 - row;
            Fill(g, Rect(cx - half + dx, cy + row + dy, 2 * half + 1, 1), c);
        }
    };
    if (!enabled) {
        // Disabled: embossed grey, as the desktop draws it.
        draw(1, 1, kHighlight);
        draw(0, 0, kShadow);
    } else {
        draw(0, 0, kText);
    }
}

// Every other pixel, so the track reads as lighter than the face.
void DitheredTrack(Graphics& g, const Rect& r) {
    Fill(g, r, kFace);
    g.SetColor(kHighlight);
    // Lights the pixels where x + y is even in absolute coordinates, so the pattern does not shift
    // with the rectangle and uses the same parity as DottedRect.
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x + ((r.x + y) & 1); x < r.x + r.width; x += 2) g.FillRect(x, y, 1, 1);
}

// The focus mark of the desktop: a rectangle of single dots.
void DottedRect(Graphics& g, const Rect& r) {
    g.SetColor(kText);
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0) g.FillRect(x, y, 1, 1);
    };
    for (int x = r.x; x < r.x + r.width; ++x) {
        dot(x, r.y);
        dot(x, r.y + r.height - 1);
    }
    for (int y = r.y + 1; y < r.y + r.height - 1; ++y) {
        dot(r.x, y);
        dot(r.x + r.width - 1, y);
    }
}

// The text's lines as a multi-line edit box shows them without a
// horizontal scroll bar: breaks after the last space that fits, or anywhere
// in a word longer than the line. Spaces at a break stay on the line they
// end (they take no room there), so no line starts with the gap.
std::vector<std::string> WrapText(Font* font, const std::string& text, int width) {
    // Widths of all 256 byte values are looked up once. With no font every character counts as one
    // pixel, so width then means characters.
    std::array<int, 256> widths{};
    for (int c = 0; c < 256; ++c) widths[size_t(c)] = font ? font->CharWidth(char(c)) : 1;
    auto charWidth = [&](char c) { return widths[size_t(static_cast<unsigned char>(c))]; };

    // Splits on newlines into source lines first, expanding tabs (for example "ab\t" becomes "ab"
    // and six spaces) and dropping other control bytes such as carriage returns.
    std::vector<std::string> sources(1);
    for (char c : text) {
        if (c == '\n') {
            sources.emplace_back();
        } else if (c == '\t') {
            do sources.back() += ' ';
            while (sources.back().size() % kTabStop != 0);
        } else if (static_cast<unsigned char>(c) >= 32) {
            sources.back() += c;
        }
    }
    // Empty source lines become blank entries; trailing blank entries are dropped afterwards, but
    // at least one entry always remains.
    std::vector<std::string> out;
    for (const std::string& line : sources) {
        if (line.empty()) {
            out.emplace_back();
            continue;
        }
        size_t pos = 0;
        while (pos < line.size()) {
            size_t end = pos, lastSpace = std::string::npos;
            int used = 0;
            while (end < line.size()) {
                const int w = charWidth(line[end]);
                // The end > pos test puts at least one character on each output line, so a
                // character wider than the line cannot stall the loop.
                if (used + w > width && end > pos) break;
                used += w;
                if (line[end] == ' ') lastSpace = end;
                ++end;
            }
            // Example with one-pixel characters and width 10: for "aaaa bbbbbbb" the scan stops at
            // index 10 inside the word, backs up to just past the space at 4 and emits "aaaa ",
            // and the next line is "bbbbbbb".
            if (end < line.size() && line[end] != ' ' && lastSpace != std::string::npos) end = lastSpace + 1;
            while (end < line.size() && line[end] == ' ') ++end;
            out.push_back(line.substr(pos, end - pos));
            pos = end;
        }
    }
    while (out.size() > 1 && out.back().empty()) out.pop_back();
    return out;
}

// SysFont draws a line with its top at y - ascent + 1.
void DrawLine(Graphics& g, Font* font, const std::string& text, int x, int top) {
    g.SetFont(font);
    g.SetColor(kText);
    g.DrawString(text, x, top + font->GetAscent() - 1);
}

}  // namespace

CrashWindow::CrashWindow(const std::string& report)
    : uiFont(std::make_unique<SysFont>(kUiFace, kUiPoints)),
      monoFont(std::make_unique<SysFont>(kMonoFace, kMonoPoints)) {
    // Clamped to 1 because VisibleLines divides by it.
    lineHeight = std::max(1, monoFont->GetLineSpacing());
    image.Create(kWidth, kHeight);
    image.GetBits();
    // Wrapping needs the mono font and ReportTextRect's width (360 pixels with the header's
    // layout), so it has to come after the fonts are made.
    Wrap(report);
}

CrashWindow::~CrashWindow() = default;

void CrashWindow::Wrap(const std::string& report) { lines = WrapText(monoFont.get(), report, ReportTextRect().width); }

Rect CrashWindow::ScrollBarRect() const {
    // With kReportRect inset by 2 this is x 374, y 94, 16 wide and 164 high: the bar fills the
    // inner height against the right edge.
    const Rect inner = Inset(kReportRect, kBorder);
    return Rect(inner.x + inner.width - kScrollBarWidth, inner.y, kScrollBarWidth, inner.height);
}

Rect CrashWindow::ReportTextRect() const {
    const Rect inner = Inset(kReportRect, kBorder);
    // Text starts 2 pixels in from the left and 1 down, leaving 360 by 162 pixels.
    return Rect(inner.x + kTextMargin, inner.y + 1, inner.width - kScrollBarWidth - 2 * kTextMargin, inner.height - 2);
}

Rect CrashWindow::UpArrowRect() const {
    const Rect bar = ScrollBarRect();
    return Rect(bar.x, bar.y, bar.width, kScrollBarWidth);
}

Rect CrashWindow::DownArrowRect() const {
    const Rect bar = ScrollBarRect();
    return Rect(bar.x, bar.y + bar.height - kScrollBarWidth, bar.width, kScrollBarWidth);
}

Rect CrashWindow::TrackRect() const {
    const Rect bar = ScrollBarRect();
    // The track is what remains between the two square arrow buttons, 132 pixels high with this
    // layout.
    return Rect(bar.x, bar.y + kScrollBarWidth, bar.width, bar.height - 2 * kScrollBarWidth);
}

// At least one, so paging always moves; a partly visible last line is not counted.
int CrashWindow::VisibleLines() const { return std::max(1, ReportTextRect().height / lineHeight); }

int CrashWindow::MaxTopLine() const { return std::max(0, int(lines.size()) - VisibleLines()); }

Rect CrashWindow::ThumbRect() const {
    const int maxTop = MaxTopLine();
    // A maxTop of zero gives an empty rect, which also keeps the division below from seeing zero.
    if (maxTop == 0) return Rect();
    const Rect track = TrackRect();
    // Length is the visible fraction of the track, clamped between kMinThumb and the track height;
    // the position is top's share of maxTop over the remaining travel, computed in 64 bits.
    // Example: track 132 with 10 of 40 lines visible gives length 33 and maxTop 30, and top 15
    // puts y at 110 + 99 * 15 / 30 = 159.
    const int length = std::clamp(int(int64_t(track.height) * VisibleLines() / int64_t(lines.size())), kMinThumb,
                                  track.height);
    const int y = track.y + int(int64_t(track.height - length) * top / maxTop);
    return Rect(track.x, y, track.width, length);
}

void CrashWindow::ScrollTo(int line) {
    line = std::clamp(line, 0, MaxTopLine());
    // Only a real change sets dirty, so scrolling past either end repaints nothing.
    if (line != top) {
        top = line;
        dirty = true;
    }
}

void CrashWindow::HandleMessage(const MessageRecord& m) {
    switch (m.message) {
        case MSG_CLOSE:
        case MSG_QUIT: done = true; break;
        case MSG_KEYDOWN:
            switch (m.wParam) {
                case Key::Enter:
                case Key::Escape:
                case Key::Space:  // the button has the focus
                    done = true;
                    break;
                case Key::Up: ScrollBy(-1); break;
                case Key::Down: ScrollBy(1); break;
                case Key::PageUp: ScrollBy(-VisibleLines()); break;
                case Key::PageDown: ScrollBy(VisibleLines()); break;
                case Key::Home: ScrollTo(0); break;
                case Key::End: ScrollTo(MaxTopLine()); break;
                default: break;
            }
            break;
        // The wheel value is read as signed and negated, so a positive value scrolls up three
        // lines per unit.
        case MSG_MOUSEWHEEL: ScrollBy(-int32_t(m.wParam) * kWheelLines); break;
        case MSG_BUTTONDOWN:
            if (int32_t(m.wParam) == 1 || int32_t(m.wParam) == 2) MouseDown(m.ptX, m.ptY);
            break;
        case MSG_BUTTONUP:
            if (int32_t(m.wParam) == 1 || int32_t(m.wParam) == 2) MouseUp(m.ptX, m.ptY);
            break;
        case MSG_MOUSEMOVE: MouseMove(m.ptX, m.ptY); break;
        case MSG_MOUSELEAVE:
            // Leaving the window releases a held button's pushed look; the arrows change theirs
            // only in MouseMove.
            if (grab == Grab::Button && grabInside) {
                grabInside = false;
                dirty = true;
            }
            break;
        case MSG_EXPOSE:
        case MSG_RESTORE:
        case MSG_ACTIVATE: dirty = true; break;
        default: break;
    }
}

void CrashWindow::MouseDown(int x, int y) {
    // Any earlier grab is dropped first. The button is tested before the scroll bar, and arrow and
    // track presses scroll once at once.
    grab = Grab::None;
    if (kButtonRect.Contains(x, y)) {
        grab = Grab::Button;
    } else if (MaxTopLine() == 0) {
        return;  // a scroll bar with nothing to scroll does nothing
    } else if (UpArrowRect().Contains(x, y)) {
        grab = Grab::UpArrow;
        ScrollBy(-1);
    } else if (DownArrowRect().Contains(x, y)) {
        grab = Grab::DownArrow;
        ScrollBy(1);
    } else if (ThumbRect().Contains(x, y)) {
        grab = Grab::Thumb;
        // Remembers where within the thumb it was caught, so a drag keeps that point under the
        // pointer.
        thumbGrabOffset = y - ThumbRect().y;
    } else if (TrackRect().Contains(x, y)) {
        grab = Grab::Track;
        // A track click pages one screen toward the click: up when above the thumb, otherwise
        // down.
        ScrollBy(y < ThumbRect().y ? -VisibleLines() : VisibleLines());
    }
    grabInside = grab != Grab::None;
    if (grab != Grab::None) dirty = true;
}

void CrashWindow::MouseMove(int x, int y) {
    if (grab == Grab::Button || grab == Grab::UpArrow || grab == Grab::DownArrow) {
        const Rect r = grab == Grab::Button ? kButtonRect : grab == Grab::UpArrow ? UpArrowRect() : DownArrowRect();
        // Tracks whether the pointer is over the pressed control, so that it draws pushed only
        // while the pointer is over it.
        if (r.Contains(x, y) != grabInside) {
            grabInside = !grabInside;
            dirty = true;
        }
    } else if (grab == Grab::Thumb) {
        const Rect track = TrackRect();
        const int travel = track.height - ThumbRect().height;
        // Travel is zero when the thumb fills the track; returning here avoids dividing by it.
        if (travel <= 0) return;
        const int64_t offset = std::clamp(y - thumbGrabOffset - track.y, 0, travel);
        // Inverts ThumbRect's placement, rounded to the nearest line. Example: travel 99, maxTop
        // 30 and offset 50 give (1500 + 49) / 99 = 15.
        ScrollTo(int((offset * MaxTopLine() + travel / 2) / travel));
    }
}

void CrashWindow::MouseUp(int x, int y) {
    // The window closes only when both press and release land on the button; releasing elsewhere
    // cancels the press.
    if (grab == Grab::Button && kButtonRect.Contains(x, y)) done = true;
    if (grab != Grab::None) dirty = true;
    grab = Grab::None;
    grabInside = false;
}

MemoryImage& CrashWindow::Render() {
    if (!dirty) return image;
    // Cleared before drawing; the whole picture is repainted, not just the part that changed.
    dirty = false;
    Graphics g(&image);
    Fill(g, Rect(0, 0, kWidth, kHeight), kFace);

    // The introduction: a read-only text box without a border.
    g.SetClipRect(kIntroRect);
    int y = kIntroRect.y + 1;
    // The intro is rewrapped on each repaint rather than stored.
    for (const std::string& line : WrapText(uiFont.get(), kIntro, kIntroRect.width - 2 * kTextMargin)) {
        DrawLine(g, uiFont.get(), line, kIntroRect.x + kTextMargin, y);
        y += std::max(1, uiFont->GetLineSpacing());
    }
    g.ClearClipRect();

    // The report: sunken, with its scroll bar inside the edge.
    Edge(g, kReportRect, kShadow, kHighlight);
    Edge(g, Inset(kReportRect, 1), kDarkShadow, kFace);
    const Rect bar = ScrollBarRect();
    const Rect inner = Inset(kReportRect, kBorder);
    Fill(g, Rect(inner.x, inner.y, inner.width - bar.width, inner.height), kReportBack);
    const Rect text = ReportTextRect();
    // Clipping to the white area keeps the extra bottom line and overlong lines off the scroll bar
    // and the edge.
    g.SetClipRect(Rect(inner.x, inner.y, inner.width - bar.width, inner.height));
    // One more than VisibleLines, so a partly visible line at the bottom is drawn and then cut by
    // the clip.
    const int last = std::min<int>(int(lines.size()), top + VisibleLines() + 1);
    for (int i = top; i < last; ++i)
        DrawLine(g, monoFont.get(), lines[size_t(i)], text.x, text.y + (i - top) * lineHeight);
    g.ClearClipRect();

    // With nothing to scroll, the arrows are drawn in embossed grey and the thumb is left out.
    const bool scrollable = MaxTopLine() > 0;
    DitheredTrack(g, TrackRect());
    const bool upHeld = grab == Grab::UpArrow && grabInside, downHeld = grab == Grab::DownArrow && grabInside;
    RaisedBox(g, UpArrowRect(), upHeld);
    Arrow(g, UpArrowRect(), true, scrollable, upHeld);
    RaisedBox(g, DownArrowRect(), downHeld);
    Arrow(g, DownArrowRect(), false, scrollable, downHeld);
    if (scrollable) RaisedBox(g, ThumbRect(), false);

    // The button: the default one (black frame), with the focus.
    const bool pushed = grab == Grab::Button && grabInside;
    Fill(g, kButtonRect, kFace);
    Edge(g, kButtonRect, kFrame, kFrame);
    if (pushed)
        Edge(g, Inset(kButtonRect, 1), kShadow, kShadow);
    else {
        Edge(g, Inset(kButtonRect, 1), kHighlight, kDarkShadow);
        Edge(g, Inset(kButtonRect, 2), kFace, kShadow);
    }
    const int labelWidth = uiFont->StringWidth(kButtonLabel);
    const int shift = pushed ? 1 : 0;
    // The label is centred in the button and moves one pixel right and down while pushed.
    const int labelTop = kButtonRect.y + (kButtonRect.height - uiFont->GetHeight()) / 2;
    DrawLine(g, uiFont.get(), kButtonLabel, kButtonRect.x + (kButtonRect.width - labelWidth) / 2 + shift,
             labelTop + shift);
    DottedRect(g, Inset(kButtonRect, 4));
    return image;
}

bool CrashWindow::Open(Platform& platform) {
    // Both the window system and the display are required.
    if (!platform.windows || !platform.display) return false;
    WindowDesc desc;
    desc.title = kCaption;
    desc.x = kScreenX;
    desc.y = kScreenY;
    desc.width = kWidth;
    desc.height = kHeight;
    desc.windowed = true;
    desc.resizable = false;
    // The game's frozen window may still cover the screen.
    desc.alwaysOnTop = true;
    if (!platform.windows->CreateMainWindow(desc)) return false;
    if (platform.display->Init(true, kWidth, kHeight) != RESULT_OK) {
        // A window whose display fails to start is destroyed again before failure is reported.
        platform.windows->DestroyMainWindow();
        return false;
    }
    platform.windows->SetSystemCursor(SystemCursor::Arrow);
    platform.windows->Show(true);
    // Setting dirty forces Render to paint, so the first present has content.
    dirty = true;
    Render();
    // The pitch equals kWidth because the image is exactly the window's size.
    platform.display->Present(image.GetBits(), kWidth, kHeight, kWidth);
    return true;
}

bool CrashWindow::Step(Platform& platform) {
    std::vector<MessageRecord> messages;
    if (platform.windows) platform.windows->Pump(messages);
    for (const MessageRecord& m : messages) {
        HandleMessage(m);
        // Stops at the first message that finishes the window; later messages in the batch are not
        // handled.
        if (done) return false;
    }
    // Capture changes go to the window system only when WantsCapture flips.
    if (platform.windows && WantsCapture() != captured) {
        captured = WantsCapture();
        platform.windows->SetCapture(captured);
    }
    if (dirty && platform.display) {
        Render();
        platform.display->Present(image.GetBits(), kWidth, kHeight, kWidth);
    }
    return true;
}

void CrashWindow::Close(Platform& platform) {
    if (!platform.windows) return;
    // Capture is released before the window is destroyed.
    if (captured) platform.windows->SetCapture(false);
    captured = false;
    platform.windows->DestroyMainWindow();
}

}  // namespace Zest
