/*
 * Draws the checkbox and slider widgets, with fading variants that tint their pictures and add a
 * key-focus frame. Each reports changes to its listener by id. The slider maps its 0..1 value onto
 * the widget width less the thumb width, and while dragging it keeps the grab point under the
 * cursor.
 */
#include "framework/widgets/Checkbox.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/KeyFocusRing.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

Checkbox::Checkbox(Image* unchecked, Image* checkedPicture, int boxId, CheckboxListener* boxListener)
    : listener(boxListener), id(boxId), uncheckedImage(unchecked), checkedImage(checkedPicture) {
    doFinger = true;
}

void Checkbox::SetChecked(bool on, bool tellListener) {
    checked = on;
    // Passing tellListener false sets the state silently; otherwise the listener hears even when
    // the state did not change.
    if (tellListener && listener) listener->CheckboxChecked(id, checked);
    MarkDirty();
}

void Checkbox::MouseDown(int mx, int my, int clickCode) {
    Widget::MouseDown(mx, my, clickCode);
    // Any click code flips the box.
    checked = !checked;
    if (listener) listener->CheckboxChecked(id, checked);
    MarkDirty();
}

void Checkbox::Draw(Graphics& g) {
    // No cel rect: two separate pictures. With checkedRect: both looks are cels of uncheckedImage.
    // With only one picture and no rect, nothing is drawn. With no pictures: an outlined box with
    // an X.
    if (checkedRect.width == 0 && uncheckedImage && checkedImage) {
        g.DrawImage(checked ? checkedImage : uncheckedImage, 0, 0);
        return;
    }
    if (checkedRect.width != 0 && uncheckedImage) {
        g.DrawImage(uncheckedImage, 0, 0, checked ? checkedRect : uncheckedRect);
        return;
    }
    if (uncheckedImage || checkedImage) return;
    int w = width, h = height;
    g.SetColor(outlineColor);
    g.FillRect(0, 0, w, h);
    g.SetColor(backgroundColor);
    g.FillRect(1, 1, w - 2, h - 2);
    if (checked) {
        g.SetColor(checkColor);
        g.DrawLine(1, 1, w - 2, h - 2);
        g.DrawLine(w - 1, 1, 1, h - 2);
    }
}

void FadeCheckbox::Draw(Graphics& g) {
    g.SetTintImages(true);
    g.SetColor(Color(255, 255, 255, alpha));
    Checkbox::Draw(g);
    g.SetTintImages(false);
    DrawKeyFocusFrame(g, *this, alpha);
}

// --- Slider ---

Slider::Slider(Image* track, Image* thumb, int sliderId, SliderListener* sliderListener)
    : listener(sliderListener), id(sliderId), trackImage(track), thumbImage(thumb) {}

int Slider::ThumbWidth() const { return thumbImage ? thumbImage->width : 0; }
int Slider::ThumbHeight() const { return thumbImage ? thumbImage->height : 0; }
// Example: width 200, thumb 20 and value 0.5 give x = 90.
int Slider::ThumbX() const { return int((width - ThumbWidth()) * value); }

void Slider::SetValue(double v) {
    value = v;
    MarkDirtyAndBelow();
}

void Slider::SetCursor(int kind) {
    if (manager) manager->SetCursorKind(kind);
}

void Slider::Draw(Graphics& g) {
    if (trackImage) {
        int c = trackImage->width / 3;
        int th = trackImage->height;
        int ty = (height - th) / 2;
        // A track picture too narrow to split into three parts is not drawn.
        if (c > 0) {
            g.DrawImage(trackImage, 0, ty, Rect(0, 0, c, th));
            g.PushState();
            g.IntersectClip(c, ty, width - 2 * c, th);
            // The copies start after the left cap and are clipped to the gap between the caps. A
            // 30-wide track gives c = 10, and width 100 then gives 8 copies at 10 to 80, up to the
            // right cap at 90.
            int copies = (width - c - 1) / c;
            for (int i = 0; i < copies; ++i) g.DrawImage(trackImage, c + i * c, ty, Rect(c, 0, c, th));
            g.PopState();
            g.DrawImage(trackImage, width - c, ty, Rect(2 * c, 0, c, th));
        }
    }
    if (thumbImage) g.DrawImage(thumbImage, ThumbX(), (height - ThumbHeight()) / 2);
}

void Slider::MouseDown(int mx, int, int) {
    int tx = ThumbX();
    // A press off the thumb does nothing, so clicking the track never jumps the value.
    if (mx < tx || mx >= tx + ThumbWidth()) return;
    SetCursor(CursorDragging);
    dragging = true;
    grabOffset = mx - tx;
}

void Slider::MouseMove(int mx, int) {
    int tx = ThumbX();
    SetCursor(mx >= tx && mx < tx + ThumbWidth() ? CursorDragging : CursorPointer);
}

void Slider::MouseDrag(int mx, int) {
    if (!dragging) return;
    int range = width - ThumbWidth();
    // A thumb as wide as the track has nowhere to go (and 0/0 would be NaN).
    if (range <= 0) return;
    // Example: a thumb at 90 grabbed at 95 (offset 5), with range 180, dragged to 185 gives 180 /
    // 180 = 1.
    double v = double(mx - grabOffset) / double(range);
    v = v < 0 ? 0 : v > 1 ? 1 : v;
    // During a drag the listener hears only real changes.
    if (v == value) return;
    value = v;
    if (listener) listener->SliderVal(id, value);
    MarkDirtyAndBelow();
}

void Slider::MouseUp(int, int) {
    dragging = false;
    SetCursor(CursorPointer);
    // Every release reports the value, whether or not there was a drag.
    if (listener) listener->SliderVal(id, value);
}

void Slider::MouseLeave() {
    if (!dragging) SetCursor(CursorPointer);
}

void FadeSlider::Draw(Graphics& g) {
    g.SetTintImages(true);
    g.SetColor(Color(255, 255, 255, alpha));
    Slider::Draw(g);
    g.SetTintImages(false);
    DrawKeyFocusFrame(g, *this, alpha);
}

}  // namespace Zest
