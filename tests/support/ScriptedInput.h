#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetText.h"

namespace Zest {

class WidgetManager;

// Test aid: drives a widget manager with a readable sequence of mouse and
// key events and update steps, the way the application loop would.
//
//   ScriptedInput(mgr).Move(10, 10).Press(10, 10).Move(200, 10).Release(200, 10).Updates(3);
class ScriptedInput {
public:
    explicit ScriptedInput(WidgetManager& manager) : mgr(manager) {}

    ScriptedInput& Move(int x, int y);
    // clickCode: 1 left, 2 left double, -1 right, -2 right double, 3 middle.
    ScriptedInput& Press(int x, int y, int clickCode = 1);
    ScriptedInput& Release(int x, int y, int clickCode = 1);
    ScriptedInput& Click(int x, int y, int clickCode = 1);
    // Two left clicks, the second reported as a double click (code 2).
    ScriptedInput& DoubleClick(int x, int y, bool right = false);
    // Press at the first point, move through the others, release at the last.
    ScriptedInput& Drag(int fromX, int fromY, int toX, int toY, int steps = 1);
    ScriptedInput& Wheel(int notches);
    ScriptedInput& Exit();
    ScriptedInput& KeyDown(int key);
    ScriptedInput& KeyUp(int key);
    // Key down and up.
    ScriptedInput& Key(int key);
    ScriptedInput& Char(int ch);
    ScriptedInput& Focus(bool appFocused);
    // n fixed updates, each followed by one fractional update of `fraction`
    // (none when fraction is 0).
    ScriptedInput& Updates(int n, float fraction = 0.0f);
    ScriptedInput& Fractions(int n, float fraction = 1.0f);
    // Draws the dirty widgets; remembers whether anything was drawn.
    ScriptedInput& Draw();
    bool drewLast = false;

private:
    WidgetManager& mgr;
};

// An image that draws nothing and records every drawing call it receives,
// in destination pixels (translation and clipping applied by Graphics).
class RecordingImage : public Image {
public:
    struct Op {
        std::string kind;  // "fill", "clear", "line", "blit", "stretch"
        Rect rect;         // destination rectangle
        Rect source;       // source rectangle of blits
        Color color;
        Image* image = nullptr;
        int32_t mode = 0;
    };
    RecordingImage(int w, int h) {
        width = w;
        height = h;
    }
    void FillRect(const Rect& rect, const Color& color, int32_t mode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t mode) override;
    void Blit(Image* source, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t mode) override;
    void BlitStretched(Image* source, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                       int32_t mode, bool fast) override;
    // Fills only, as "x,y,w,h" strings, for compact expectations.
    std::vector<std::string> Fills() const;
    void Clear() { ops.clear(); }
    std::vector<Op> ops;
};

// A text service for tests: every character is `charWidth` pixels wide, fonts
// are TestFont records, DrawString is recorded with the colour in use.
class TestText : public WidgetText {
public:
    struct TestFont {
        int ascent = 12, ascentPadding = 0, height = 16, lineSpacing = 16, charWidth = 10;
        std::string face;
        int pointSize = 0;
    };
    struct DrawnText {
        std::string text;
        int x, y;
        Color color;
        float transX, transY;
    };
    TestText();
    ~TestText() override;
    // A font this service owns until it is destroyed.
    Font* MakeFont(int ascent, int ascentPadding, int height, int lineSpacing, int charWidth = 10);
    static TestFont* Get(Font* f) { return reinterpret_cast<TestFont*>(f); }

    int Ascent(Font* font) override { return Get(font)->ascent; }
    int AscentPadding(Font* font) override { return Get(font)->ascentPadding; }
    int Height(Font* font) override { return Get(font)->height; }
    int LineSpacing(Font* font) override { return Get(font)->lineSpacing; }
    int StringWidth(Font* font, const std::string& text) override;
    Font* Duplicate(Font* font) override;
    void Delete(Font* font) override;
    Font* CreateSysFont(const std::string& face, int pointSize) override;
    void DrawString(Graphics& g, const std::string& text, int x, int y) override;
    int DrawTextRun(Graphics& g, const std::string& text, int x, int y, int width, int justification, bool draw,
                    int start, int length) override;
    // Breaks at spaces; every line takes lineSpacing.
    int DrawWrappedText(Graphics& g, const Rect& rect, const std::string& text, int lineSpacing,
                        int justification) override;

    std::vector<DrawnText> drawn;
    int liveFonts = 0;
    // Fonts made by CreateSysFont, for checks of face and size.
    std::vector<TestFont> sysFontsMade;

private:
    std::vector<TestFont*> owned;
};

}  // namespace Zest
