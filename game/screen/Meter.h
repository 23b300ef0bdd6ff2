#pragma once
#include <string>

namespace Zest {

class Graphics;

// A HUD gauge over the game screen's frame: a position, a size, a value
// with its maximum, and a visibility flag. Not a widget: the game screen
// updates and draws the five it owns.
class Meter {
public:
    Meter(int x, int y, int width = 0, int height = 0) : x(x), y(y), width(width), height(height) {}
    virtual ~Meter() = default;

    // Recomputes what is drawn.
    virtual void Update() {}
    virtual void Draw(Graphics& /*g*/) {}
    // Moves the value by delta, kept within 0..maximum; 0 does nothing.
    virtual void Add(int delta);
    // Sets the value as it is, without the limits of Add.
    virtual void SetValue(int v);

    void Move(int nx, int ny) {
        x = nx;
        y = ny;
    }
    bool Full() const { return value >= maximum; }

    int x, y;
    int width, height;
    float fill = 0;
    int maximum = 0;
    bool visible = true;
    int value = 0;

protected:
    // value / maximum; a maximum of 0 or less counts as nothing filled
    // rather than dividing by it.
    float Ratio() const { return maximum > 0 ? float(value) / float(maximum) : 0.0f; }
    // How many of h pixels a bar shows for fill, within 0..h.
    static int Filled(int h, float fill);
};

// Value with a comma between each group of three digits: 1234567 gives
// "1,234,567", 0 gives "0".
std::string ThousandsText(int value);

}  // namespace Zest
