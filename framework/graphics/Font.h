#pragma once
#include <cstdint>
#include <string>
#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Zest {

class Graphics;

// A font measures and draws 8-bit text. The drawing context draws through
// this interface; the fonts folder has the kinds of font (image, system).
class Font {
public:
    int32_t ascent = 0;
    int32_t ascentPadding = 0;
    int32_t height = 0;
    int32_t lineSpacingOffset = 0;

    virtual ~Font() = default;
    virtual int GetAscent() { return ascent; }
    virtual int GetAscentPadding() { return ascentPadding; }
    virtual int GetDescent() { return height - ascent; }
    virtual int GetHeight() { return height; }
    virtual int GetLineSpacingOffset() { return lineSpacingOffset; }
    virtual int GetLineSpacing() { return height + lineSpacingOffset; }
    virtual int StringWidth(const std::string& text) = 0;
    virtual int CharWidth(char c) { return StringWidth(std::string(1, c)); }
    virtual int CharWidthKern(char c, char previous) {
        (void)previous;
        return CharWidth(c);
    }
    virtual void DrawString(Graphics& g, int x, int y, const std::string& text, const Color& color, const Rect& clip) {
        (void)g, (void)x, (void)y, (void)text, (void)color, (void)clip;
    }
    virtual Font* Duplicate() = 0;
};

}  // namespace Zest
