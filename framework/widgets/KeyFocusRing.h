#pragma once
#include <vector>

namespace Zest {

class Graphics;
class Widget;

// Lets the keyboard reach a screen's controls without the mouse. Tab and
// Shift+Tab (and, where the screen allows, the arrow keys) step a focus
// through the controls in reading order; Enter or Space then presses the
// button, or flips the check box, it is on; Left and Right move a slider it
// is on. Until a key has set the focus, keys keep the meaning the screen
// gives them, so the screens' own shortcuts are untouched.
class KeyFocusRing {
public:
    // The controls, not owned: the screen lists its own, which outlive the
    // ring's use of them (it is the screen's member).
    std::vector<Widget*> items;
    // Whether the arrow keys step the focus too (off where a screen uses them).
    bool arrows = true;

    // True when the key was used. Hidden and disabled controls are skipped.
    bool HandleKey(int key, bool shift);
    // The mouse takes over: no control keeps the keyboard's focus.
    void Clear();
    Widget* Focused() const;

private:
    void Step(int direction);
    void Mark(Widget* w, bool on);
    int index = -1;
};

// The frame a control with the keyboard's focus draws around itself, in its
// own coordinates: gold, three pixels, corners cut to follow round buttons;
// alpha follows a fading dialog.
void DrawKeyFocusFrame(Graphics& g, const Widget& w, int alpha = 255);

}  // namespace Zest
