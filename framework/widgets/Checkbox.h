#pragma once
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Zest {

class Image;

// A two-state box; any mouse button flips it. Pictures are not owned.
class Checkbox : public Widget {
public:
    Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener);

    CheckboxListener* listener;
    int32_t id;
    bool checked = false;
    Image* uncheckedImage;
    Image* checkedImage;
    // With a checkedRect, both looks are cels of uncheckedImage.
    Rect checkedRect, uncheckedRect;
    Color outlineColor{255, 255, 255};
    Color backgroundColor{80, 80, 80};
    Color checkColor{255, 255, 0};

    virtual void SetChecked(bool on, bool tellListener = true);
    virtual bool IsChecked() const { return checked; }

    void Draw(Graphics& g) override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int clickCode) override;
};

// Pictures tinted with the dialog's fade level.
class FadeCheckbox : public Checkbox {
public:
    using Checkbox::Checkbox;
    int32_t alpha = 255;
    void Draw(Graphics& g) override;
};

// A horizontal slider dragged by its thumb; value is 0..1.
class Slider : public Widget {
public:
    Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener);

    SliderListener* listener;
    double value = 0;
    int32_t id;
    Image* trackImage;
    Image* thumbImage;
    bool dragging = false;
    int32_t grabOffset = 0;

    // Not clamped: callers pass 0..1.
    virtual void SetValue(double v);

    int ThumbWidth() const;
    int ThumbHeight() const;
    int ThumbX() const;

    void Draw(Graphics& g) override;
    void MouseLeave() override;
    void MouseMove(int mx, int my) override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int clickCode) override;
    using Widget::MouseUp;
    void MouseUp(int mx, int my) override;
    void MouseDrag(int mx, int my) override;

private:
    void SetCursor(int kind);
};

class FadeSlider : public Slider {
public:
    using Slider::Slider;
    int32_t alpha = 255;
    void Draw(Graphics& g) override;
};

}  // namespace Zest
