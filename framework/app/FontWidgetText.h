/*
 * Declares the final WidgetText implementation whose definitions forward measuring to Font and
 * drawing to Graphics. Each member overrides the abstract interface.
 */
#pragma once
#include "framework/widgets/WidgetText.h"

namespace Zest {

// Widgets measure and draw their text with the real fonts through this.
class FontWidgetText final : public WidgetText {
public:
    int Ascent(Font* f) override;
    int AscentPadding(Font* f) override;
    int Height(Font* f) override;
    int LineSpacing(Font* f) override;
    int StringWidth(Font* f, const std::string& s) override;
    Font* Duplicate(Font* f) override;
    // Destroys the font passed in; the caller must not use it afterwards.
    void Delete(Font* f) override;
    // Returns a font the caller owns, or nullptr when the system font could not be made valid.
    Font* CreateSysFont(const std::string& face, int pointSize) override;
    void DrawString(Graphics& g, const std::string& s, int x, int y) override;
    int DrawTextRun(Graphics& g, const std::string& s, int x, int y, int width, int justification, bool draw, int start,
                    int length) override;
    int DrawWrappedText(Graphics& g, const Rect& rect, const std::string& s, int lineSpacing,
                        int justification) override;
};

}  // namespace Zest
