#pragma once
#include "framework/graphics/Rect.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Widget.h"

namespace Zest {

class Font;

// The picture `--test-screen` shows in place of the game: a still 800 x 600
// pattern in which a window that scales, crops or shifts the screen image
// shows at a glance (and to a pixel comparison), plus one button to prove
// that clicks land where they are drawn. Nothing moves, so two captures of
// an untouched window are identical.
class TestScreen : public Widget, public ButtonListener {
public:
    static constexpr int kWidth = 800, kHeight = 600;
    static constexpr Rect kButtonRect{330, 480, 140, 36};

    TestScreen();
    ~TestScreen() override;

    void Draw(Graphics& g) override;
    void ButtonDepress(int id) override;

    int Presses() const { return presses; }
    const ButtonWidget& Button() const { return button; }

private:
    void DrawBorder(Graphics& g);
    void DrawRulers(Graphics& g);
    void DrawCorners(Graphics& g);
    void DrawBars(Graphics& g);
    void DrawRamps(Graphics& g);
    void DrawGratings(Graphics& g);
    void DrawText(Graphics& g);

    ButtonWidget button;
    Font* titleFont = nullptr;
    Font* smallFont = nullptr;
    int presses = 0;
};

}  // namespace Zest
