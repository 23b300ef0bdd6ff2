#pragma once
#include <string>
#include <vector>

namespace Zest {

class Font;
class Graphics;

// Measures and draws the rising texts; wired to the font library by the
// game screen (a font's height and widths, Graphics::DrawString).
class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    virtual int Height(Font* font) = 0;
    virtual int Width(Font* font, const std::string& text) = 0;
    // Draws text at (x, y) in the graphics' colour (Graphics::DrawString).
    virtual void DrawString(Graphics& g, Font* font, const std::string& text, int x, int y) = 0;
};

// Rising, fading white texts over the board. They fade by update steps, so a
// text lives as long at any refresh rate; they rise by the fractions of
// steps each drawn frame stands for, so they move smoothly.
class FloatingTextList {
public:
    struct Entry {
        int kind = 0;  // 0 large, 4 small
        int alpha = 255;
        float x = 0, y = 0;
        float riseSpeed = 0;
        int fadeStep = 1;
        std::string text;
    };

    FloatingTextList(int mode = 1, float speedBonus = -1.0f, float speedPoints = -1.0f)
        : mode(mode), speedBonus(speedBonus), speedPoints(speedPoints) {}

    void AddText(const std::string& text, float x, float y);
    void AddSmallText(const std::string& text, float x, float y);
    // One update step: every entry fades by its fade step; the faded go.
    void Update();
    // A drawn frame worth f update steps: every entry rises f times its speed.
    void UpdateF(float f);
    // Text goes through renderer in font; nothing is drawn without either.
    void Draw(Graphics& g);
    void Clear() { entries.clear(); }

    int mode;
    // The application's "speedBonus" and "speedPoints" (rise speeds).
    float speedBonus, speedPoints;
    std::vector<Entry> entries;
    Font* font = nullptr;
    TextRenderer* renderer = nullptr;
};

}  // namespace Zest
