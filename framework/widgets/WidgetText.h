#pragma once
#include <string>
#include "framework/graphics/Rect.h"

namespace Zest {

class Font;
class Graphics;

// How widgets measure and draw text. Fonts live in their own library, which
// installs one of these; until one is installed widgets draw no text and
// measure every string as empty. Text is drawn with the context's font and
// colour.
class WidgetText {
public:
    virtual ~WidgetText() = default;
    virtual int Ascent(Font* font) = 0;
    virtual int AscentPadding(Font* font) = 0;
    virtual int Height(Font* font) = 0;
    virtual int LineSpacing(Font* font) = 0;
    virtual int StringWidth(Font* font, const std::string& text) = 0;
    virtual Font* Duplicate(Font* font) = 0;
    virtual void Delete(Font* font) = 0;
    // A system font; null when none can be made.
    virtual Font* CreateSysFont(const std::string& face, int pointSize) = 0;
    virtual void DrawString(Graphics& g, const std::string& text, int x, int y) = 0;
    // The context's text-run operation: returns the width in pixels.
    virtual int DrawTextRun(Graphics& g, const std::string& text, int x, int y, int width, int justification, bool draw,
                            int start, int length) = 0;
    // The context's word-wrapped text: returns the height in pixels.
    virtual int DrawWrappedText(Graphics& g, const Rect& rect, const std::string& text, int lineSpacing,
                                int justification) = 0;
};

// Not owned; null switches text off.
void SetWidgetText(WidgetText* text);
WidgetText* GetWidgetText();

// Installs a text service for its lifetime (tests: declare it after the
// service and before the widgets, so fonts are freed while it is there).
class ScopedWidgetText {
public:
    explicit ScopedWidgetText(WidgetText* text) { SetWidgetText(text); }
    ~ScopedWidgetText() { SetWidgetText(nullptr); }
    ScopedWidgetText(const ScopedWidgetText&) = delete;
    ScopedWidgetText& operator=(const ScopedWidgetText&) = delete;
};

// Small helpers that tolerate a missing font or text service.
namespace Text {
int Ascent(Font* f);
int AscentPadding(Font* f);
int Height(Font* f);
int LineSpacing(Font* f);
int Width(Font* f, const std::string& s);
Font* Duplicate(Font* f);
void Delete(Font* f);
Font* CreateSysFont(const std::string& face, int pointSize);
}  // namespace Text

}  // namespace Zest
