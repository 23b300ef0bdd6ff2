/*
 * Implements three test aids. ScriptedInput turns each chained call into the widget manager's
 * mouse, key, focus, update or draw call and returns itself. RecordingImage appends one Op per
 * drawing call. TestText is a fixed-width text service whose Font pointers are TestFont records
 * cast back and forth with reinterpret_cast. Fonts from MakeFont stay in the owned list until
 * TestText is destroyed, while Duplicate and CreateSysFont add to liveFonts and Delete takes one
 * back.
 */
#include "tests/support/ScriptedInput.h"
#include <algorithm>
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

ScriptedInput& ScriptedInput::Move(int x, int y) {
    mgr.MouseMove(x, y);
    return *this;
}
ScriptedInput& ScriptedInput::Press(int x, int y, int clickCode) {
    mgr.MouseDown(x, y, clickCode);
    return *this;
}
ScriptedInput& ScriptedInput::Release(int x, int y, int clickCode) {
    mgr.MouseUp(x, y, clickCode);
    return *this;
}
ScriptedInput& ScriptedInput::Click(int x, int y, int clickCode) {
    // Press and release at the same point with the same code.
    return Press(x, y, clickCode).Release(x, y, clickCode);
}
ScriptedInput& ScriptedInput::DoubleClick(int x, int y, bool right) {
    int one = right ? -1 : 1;
    // The first click uses code 1 and the second 2, or -1 then -2 for the right button.
    return Click(x, y, one).Click(x, y, 2 * one);
}
ScriptedInput& ScriptedInput::Drag(int fromX, int fromY, int toX, int toY, int steps) {
    Press(fromX, fromY);
    // Each step moves to a point found by integer division, so going from 0 to 10 in 3 steps moves
    // to 3, 6 and 10 and ends on the target. With 0 steps no move is sent. Press and Release use
    // the default code 1.
    for (int i = 1; i <= steps; ++i) Move(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    return Release(toX, toY);
}
ScriptedInput& ScriptedInput::Wheel(int notches) {
    mgr.MouseWheel(notches);
    return *this;
}
ScriptedInput& ScriptedInput::Exit() {
    // The exit is reported at the manager's last known mouse position.
    mgr.MouseExit(mgr.mouseX, mgr.mouseY);
    return *this;
}
ScriptedInput& ScriptedInput::KeyDown(int key) {
    mgr.KeyDown(key);
    return *this;
}
ScriptedInput& ScriptedInput::KeyUp(int key) {
    mgr.KeyUp(key);
    return *this;
}
ScriptedInput& ScriptedInput::Key(int key) { return KeyDown(key).KeyUp(key); }
ScriptedInput& ScriptedInput::Char(int ch) {
    mgr.KeyChar(ch);
    return *this;
}
ScriptedInput& ScriptedInput::Focus(bool appFocused) {
    if (appFocused)
        mgr.GotFocus();
    else
        mgr.LostFocus();
    return *this;
}
ScriptedInput& ScriptedInput::Updates(int n, float fraction) {
    for (int i = 0; i < n; ++i) {
        mgr.UpdateFrame();
        // A fraction of 0 gives fixed updates only.
        if (fraction != 0.0f) mgr.UpdateFrameFraction(fraction);
    }
    return *this;
}
ScriptedInput& ScriptedInput::Fractions(int n, float fraction) {
    // Fractional updates with no fixed update between them.
    for (int i = 0; i < n; ++i) mgr.UpdateFrameFraction(fraction);
    return *this;
}
ScriptedInput& ScriptedInput::Draw() {
    // Keeps DrawScreen's answer for the test to check.
    drewLast = mgr.DrawScreen();
    return *this;
}

// --- RecordingImage ---

void RecordingImage::FillRect(const Rect& rect, const Color& color, int32_t mode) {
    // Fills have no source rectangle and no image.
    ops.push_back(Op{"fill", rect, Rect(), color, nullptr, mode});
}
void RecordingImage::ClearRect(const Rect& rect) { ops.push_back(Op{"clear", rect, Rect(), Color(), nullptr, 0}); }
void RecordingImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t mode) {
    // The line's endpoints go into the rectangle's x, y, width and height slots, truncated: (1.7,
    // 2, 30, 40) is stored as Rect(1, 2, 30, 40).
    ops.push_back(Op{"line", Rect(int(x1), int(y1), int(x2), int(y2)), Rect(), color, nullptr, mode});
}
void RecordingImage::Blit(Image* source, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t mode) {
    // The destination is placed at x, y and takes the source rectangle's size.
    ops.push_back(Op{"blit", Rect(x, y, srcRect.width, srcRect.height), srcRect, color, source, mode});
}
void RecordingImage::BlitStretched(Image* source, const Rect& destRect, const Rect& srcRect, const Rect&,
                                   const Color& color, int32_t mode, bool) {
    // The clip rectangle and the fast flag are dropped.
    ops.push_back(Op{"stretch", destRect, srcRect, color, source, mode});
}
std::vector<std::string> RecordingImage::Fills() const {
    std::vector<std::string> out;
    for (const Op& op : ops)
        if (op.kind == "fill")
            out.push_back(std::to_string(op.rect.x) + "," + std::to_string(op.rect.y) + "," +
                          std::to_string(op.rect.width) + "," + std::to_string(op.rect.height));
    return out;
}

// --- TestText ---

TestText::TestText() = default;
TestText::~TestText() {
    // Only MakeFont's fonts are freed here; fonts from Duplicate and CreateSysFont must go through
    // Delete.
    for (TestFont* f : owned) delete f;
}

Font* TestText::MakeFont(int ascent, int ascentPadding, int height, int lineSpacing, int charWidth) {
    // These fonts are not counted in liveFonts.
    auto* f = new TestFont{ascent, ascentPadding, height, lineSpacing, charWidth, "", 0};
    owned.push_back(f);
    return reinterpret_cast<Font*>(f);
}

// Width is charWidth times the byte count, so "abc" at 10 pixels is 30.
int TestText::StringWidth(Font* font, const std::string& text) { return Get(font)->charWidth * int(text.size()); }

Font* TestText::Duplicate(Font* font) {
    ++liveFonts;
    // Copies the record and counts the copy as live.
    return reinterpret_cast<Font*>(new TestFont(*Get(font)));
}

void TestText::Delete(Font* font) {
    auto it = std::find(owned.begin(), owned.end(), Get(font));
    // An owned font is neither freed nor counted, so liveFonts counts only Duplicate and
    // CreateSysFont fonts not yet deleted.
    if (it != owned.end()) return;  // MakeFont's fonts live as long as the service
    --liveFonts;
    delete Get(font);
}

Font* TestText::CreateSysFont(const std::string& face, int pointSize) {
    ++liveFonts;
    // The ascent equals the point size, the height and line spacing are 4 more, and the width is a
    // fixed 10. A copy goes to sysFontsMade so that the face and size can still be checked after
    // the font is deleted.
    auto* f = new TestFont{pointSize, 0, pointSize + 4, pointSize + 4, 10, face, pointSize};
    sysFontsMade.push_back(*f);
    return reinterpret_cast<Font*>(f);
}

void TestText::DrawString(Graphics& g, const std::string& text, int x, int y) {
    // The colour and translation are taken at the moment of drawing.
    drawn.push_back(DrawnText{text, x, y, g.GetColor(), g.transX, g.transY});
}

int TestText::DrawTextRun(Graphics& g, const std::string& text, int x, int y, int, int, bool draw, int start,
                          int length) {
    // The start is clamped to 0 through the length of the text, and a negative length takes the
    // rest: "hello" with start 1 and length 3 gives "ell", and start -2 reads from 0. The width
    // and justification arguments are ignored.
    std::string part = text.substr(std::min<size_t>(size_t(std::max(start, 0)), text.size()),
                                   length < 0 ? std::string::npos : size_t(length));
    if (draw) DrawString(g, part, x, y);
    // The part's width in the current font is returned whether or not it was drawn.
    return StringWidth(g.GetFont(), part);
}

int TestText::DrawWrappedText(Graphics& g, const Rect& rect, const std::string& text, int lineSpacing, int) {
    if (text.empty()) return 0;
    int cw = Get(g.GetFont())->charWidth;
    // At least one character per line: a width of 95 at 10 pixels per character gives 9.
    int perLine = std::max(1, rect.width / std::max(1, cw));
    int lines = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = std::min(text.size(), pos + size_t(perLine));
        if (end < text.size()) {
            // When more text follows, the line breaks at the last space at or before the limit.
            // With no space after pos, it breaks hard at the limit.
            size_t space = text.rfind(' ', end);
            if (space != std::string::npos && space > pos) end = space;
        }
        // Lines are counted even with no target image, so the height can be measured without
        // drawing.
        if (g.GetDestImage() && g.GetDestImage()->width > 0)
            DrawString(g, text.substr(pos, end - pos), rect.x, rect.y + lines * lineSpacing);
        ++lines;
        pos = end;
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
    // "aaa bbb" at width 40 with a 10-pixel font breaks into "aaa" and "bbb", giving 2 times
    // lineSpacing.
    return lines * lineSpacing;
}

}  // namespace Zest
