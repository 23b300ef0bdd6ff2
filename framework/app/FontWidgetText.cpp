/*
 * Implements WidgetText by passing each font query to the Font itself and each drawing call to
 * Graphics. Every font query on a null font returns 0 or nullptr instead of calling through.
 */
#include "framework/app/FontWidgetText.h"
#include <memory>
#include "framework/fonts/SysFont.h"
#include "framework/graphics/Graphics.h"

namespace Zest {

int FontWidgetText::Ascent(Font* f) { return f ? f->GetAscent() : 0; }
int FontWidgetText::AscentPadding(Font* f) { return f ? f->GetAscentPadding() : 0; }
int FontWidgetText::Height(Font* f) { return f ? f->GetHeight() : 0; }
int FontWidgetText::LineSpacing(Font* f) { return f ? f->GetLineSpacing() : 0; }
int FontWidgetText::StringWidth(Font* f, const std::string& s) { return f ? f->StringWidth(s) : 0; }
Font* FontWidgetText::Duplicate(Font* f) { return f ? f->Duplicate() : nullptr; }
// The unique_ptr takes the font and goes out of scope at once, so the font is destroyed here; a
// null pointer is accepted.
void FontWidgetText::Delete(Font* f) { std::unique_ptr<Font> gone(f); }

Font* FontWidgetText::CreateSysFont(const std::string& face, int pointSize) {
    auto font = std::make_unique<SysFont>(face, pointSize);
    // The font is handed out only if it reports valid. Otherwise the unique_ptr frees it and the
    // caller gets nullptr.
    return font->IsValid() ? font.release() : nullptr;
}

void FontWidgetText::DrawString(Graphics& g, const std::string& s, int x, int y) { g.DrawString(s, x, y); }

int FontWidgetText::DrawTextRun(Graphics& g, const std::string& s, int x, int y, int width, int justification,
                                bool draw, int start, int length) {
    return g.DrawTextRun(s, x, y, width, justification, draw, start, length);
}

int FontWidgetText::DrawWrappedText(Graphics& g, const Rect& rect, const std::string& s, int lineSpacing,
                                    int justification) {
    return g.DrawWrappedText(rect, s, lineSpacing, justification);
}

}  // namespace Zest
