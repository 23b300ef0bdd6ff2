#pragma once
#include <memory>
#include <string>
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Zest {

class Font;
class Image;

// A push button drawn from picture cels, or in a plain bevelled look.
// Pictures are not owned; the font is (a duplicate of the one given).
class ButtonWidget : public Widget {
public:
    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    int32_t id;
    std::string label;
    int32_t labelJustify = 0;  // 0 centred, 1 right, anything else left
    Font* font = nullptr;
    Image* image = nullptr;
    Image* overImage = nullptr;
    Image* downImage = nullptr;
    Image* disabledImage = nullptr;
    Rect normalRect, overRect, downRect, disabledRect;  // cels of `image`; width 0 = not set
    bool inverted = false;
    bool noDraw = false;
    bool noFrame = false;
    ButtonListener* listener;
    double overAlpha = 0;
    double overAlphaOutSpeed = 0;
    double overAlphaInSpeed = 0;

    virtual void DrawButtonImage(Graphics& g, Image* picture, const Rect& rect, int dx, int dy);
    virtual void SetFont(Font* newFont);
    virtual bool IsButtonDown() const { return isDown && isOver && !disabled; }

    void Update() override;
    void Draw(Graphics& g) override;
    void SetDisabled(bool d) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int mx, int my) override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int clickCode) override;
    using Widget::MouseUp;
    void MouseUp(int mx, int my) override;

    bool HasHoverLook() const { return overImage || overRect.width != 0; }
    bool HasDisabledLook() const { return disabledImage || disabledRect.width != 0; }
    // Where the label goes inside the button (font metrics, integer maths).
    void GetLabelPos(int& lx, int& ly) const;

protected:
    // Makes the default font for a non-empty label when none was given.
    void EnsureFont(int pointSize);
    void DrawLabel(Graphics& g, const Color& color, int lx, int ly);
    void RepaintForHover();
};

// Pictures tinted with the dialog's fade level; the label keeps its colours.
class FadeButtonWidget : public ButtonWidget {
public:
    using ButtonWidget::ButtonWidget;
    int32_t alpha = 255;
    void Draw(Graphics& g) override;
};

// The standard button of a fading dialog. Its picture holds three cels side
// by side: normal, highlighted and pressed, the pressed one also showing it
// disabled. The button is one cel big at (x, y) and shows the hand cursor; a
// missing picture gives a button with nothing to show and no size.
std::unique_ptr<FadeButtonWidget> MakeFadeButton(int id, ButtonListener* listener, Image* picture, int x, int y);

// The main menu's buttons: the same as a ButtonWidget.
class NoisyButtonWidget : public ButtonWidget {
public:
    using ButtonWidget::ButtonWidget;
    void Draw(Graphics& g) override;
};

// Underlined text that shows the hand cursor.
class HyperlinkWidget : public ButtonWidget {
public:
    HyperlinkWidget(int id, ButtonListener* listener);
    Color color{255, 255, 255};
    Color overColor{255, 255, 255};
    int32_t underlineSize = 1;
    int32_t underlineOffset = 3;
    void Draw(Graphics& g) override;
    void MouseEnter() override;
    void MouseLeave() override;
};

}  // namespace Zest
