/*
 * Draws the push button and its variants and reports its mouse events to a ButtonListener by id.
 * Draw picks a look from the hover, press and disabled state kept by the Widget base: picture cels
 * or separate pictures when any are set, otherwise a grey bevel. overAlpha blends the hover
 * picture in and out as MouseEnter, MouseLeave and Update change it. The fade, noisy and hyperlink
 * variants reuse ButtonWidget::Draw or DrawLabel, then add tinting, a key-focus frame or an
 * underline.
 */
#include "framework/widgets/ButtonWidget.h"
#include <algorithm>
#include "framework/graphics/Graphics.h"
#include "framework/widgets/KeyFocusRing.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"

namespace Zest {

ButtonWidget::ButtonWidget(int buttonId, ButtonListener* buttonListener) : id(buttonId), listener(buttonListener) {
    hasAlpha = true;
    colors = {Color(0, 0, 0), Color(0, 0, 0)};
}

ButtonWidget::~ButtonWidget() { Text::Delete(font); }

void ButtonWidget::SetFont(Font* newFont) {
    // Duplicate before letting go of the old one: the caller may hand us our own.
    Font* copy = Text::Duplicate(newFont);
    Text::Delete(font);
    font = copy;
}

void ButtonWidget::EnsureFont(int pointSize) {
    if (!font && !label.empty()) font = Text::CreateSysFont("SansSerif", pointSize);
}

void ButtonWidget::GetLabelPos(int& lx, int& ly) const {
    int w = Text::Width(font, label);
    int ascent = Text::Ascent(font);
    // Example: width 100 and a label 40 wide give lx = 30 when centred and 60 when
    // right-justified.
    lx = labelJustify == 0 ? (width - w) / 2 : labelJustify == 1 ? width - w : 0;
    // Centred on the ascent less a sixth of it; ascent 12 and height 30 give (12 + 30 - 2 - 1) / 2
    // = 19.
    ly = (ascent + height - ascent / 6 - 1) / 2;
}

void ButtonWidget::DrawLabel(Graphics& g, const Color& color, int lx, int ly) {
    // Setting the colour here replaces a caller's tint colour, so the label keeps its own colours
    // while the pictures were tinted.
    g.SetColor(color);
    WidgetText* text = GetWidgetText();
    if (!font || !text || label.empty()) return;
    g.SetFont(font);
    text->DrawString(g, label, lx, ly);
}

void ButtonWidget::DrawButtonImage(Graphics& g, Image* picture, const Rect& rect, int dx, int dy) {
    // A set cel rect means a cel of `image` and ignores the picture argument; with no rect the
    // whole picture is drawn, and a null one draws nothing.
    if (rect.width != 0) {
        if (image) g.DrawImage(image, dx, dy, rect);
    } else if (picture) {
        g.DrawImage(picture, dx, dy);
    }
}

void ButtonWidget::Draw(Graphics& g) {
    if (noDraw) return;
    EnsureFont(10);
    // inverted swaps the pressed and released looks.
    bool pressed = IsButtonDown() != inverted;
    int lx = 0, ly = 0;
    GetLabelPos(lx, ly);
    if (image || downImage) {
        if (pressed) {
            // Pressed: the down cel or picture as it is, otherwise the hover or normal look
            // shifted one pixel down and right; the label always moves one pixel.
            if (downImage || downRect.width)
                DrawButtonImage(g, downImage, downRect, 0, 0);
            else if (HasHoverLook())
                DrawButtonImage(g, overImage, overRect, 1, 1);
            else
                DrawButtonImage(g, image, normalRect, 1, 1);
            DrawLabel(g, GetColor(1), lx + 1, ly + 1);
            return;
        }
        // When not pressed, the looks are tried in this order: disabled, fading hover, full hover,
        // normal.
        if (disabled && HasDisabledLook()) {
            DrawButtonImage(g, disabledImage, disabledRect, 0, 0);
        } else if (overAlpha > 0 && HasHoverLook()) {
            // The hover picture is laid over the normal one at alpha overAlpha * 255, so 0.5 gives
            // 127; the tint flag and colour are restored afterwards.
            if (image || normalRect.width) DrawButtonImage(g, image, normalRect, 0, 0);
            bool tint = g.GetTintImages();
            Color saved = g.GetColor();
            g.SetTintImages(true);
            g.SetColor(Color(255, 255, 255, int(overAlpha * 255)));
            DrawButtonImage(g, overImage, overRect, 0, 0);
            g.SetTintImages(tint);
            g.SetColor(saved);
        } else if ((isOver || isDown) && HasHoverLook()) {
            DrawButtonImage(g, overImage, overRect, 0, 0);
        } else if (image || normalRect.width) {
            DrawButtonImage(g, image, normalRect, 0, 0);
        }
        DrawLabel(g, isOver ? GetColor(1) : GetColor(0), lx, ly);
        return;
    }
    int w = width, h = height;
    if (!noFrame) {
        g.SetColor(Color(212, 212, 212));
        g.FillRect(0, 0, w, h);
    }
    // Pressed bevel: dark top and left edges, white bottom and right edges, a grey inner line
    // along the top and left, and the label moved one pixel.
    if (pressed) {
        if (!noFrame) {
            g.SetColor(Color(0, 0, 0));
            g.FillRect(0, 0, w - 1, 1);
            g.FillRect(0, 0, 1, h - 1);
            g.SetColor(Color(255, 255, 255));
            g.FillRect(0, h - 1, w, 1);
            g.FillRect(w - 1, 0, 1, h);
            g.SetColor(Color(132, 132, 132));
            g.FillRect(1, 1, w - 3, 1);
            g.FillRect(1, 1, 1, h - 3);
        }
        DrawLabel(g, Color(0, 0, 0), lx + 1, ly + 1);
        return;
    }
    if (!noFrame) {
        g.SetColor(Color(255, 255, 255));
        g.FillRect(0, 0, w - 1, 1);
        g.FillRect(0, 0, 1, h - 1);
        g.SetColor(Color(0, 0, 0));
        g.FillRect(0, h - 1, w, 1);
        g.FillRect(w - 1, 0, 1, h);
        g.SetColor(Color(132, 132, 132));
        g.FillRect(1, h - 2, w - 2, 1);
        g.FillRect(w - 2, 1, 1, h - 2);
    }
    DrawLabel(g, isOver ? GetColor(1) : GetColor(0), lx, ly);
}

void ButtonWidget::SetDisabled(bool d) {
    Widget::SetDisabled(d);
    // Only a button with a disabled look changes on screen, so only then is it repainted.
    if (HasDisabledLook()) MarkDirty();
}

void ButtonWidget::RepaintForHover() {
    // Repaints only when hovering changes what is drawn: a held button, a hover picture or cel, or
    // label colours 0 and 1 that differ.
    if (isDown || HasHoverLook() || GetColor(0) != GetColor(1)) MarkDirty();
}

void ButtonWidget::MouseEnter() {
    // With no fade-in speed the blend is dropped, so Draw uses the plain hover look at once.
    if (overAlphaInSpeed == 0 && overAlpha > 0) overAlpha = 0;
    RepaintForHover();
    if (listener) listener->ButtonMouseEnter(id);
}

void ButtonWidget::MouseLeave() {
    // With a fade-out speed and no blend yet, the hover look starts at full strength so Update can
    // fade it out; with no speed it goes at once.
    if (overAlphaOutSpeed == 0 && overAlpha > 0)
        overAlpha = 0;
    else if (overAlphaOutSpeed > 0 && overAlpha == 0)
        overAlpha = 1;
    RepaintForHover();
    if (listener) listener->ButtonMouseLeave(id);
}

void ButtonWidget::MouseMove(int mx, int my) {
    if (listener) listener->ButtonMouseMove(id, mx, my);
}

void ButtonWidget::MouseDown(int mx, int my, int clickCode) {
    Widget::MouseDown(mx, my, clickCode);
    if (listener) listener->ButtonPress(id, clickCode);
    MarkDirty();
}

void ButtonWidget::MouseUp(int, int) {
    // The click counts only if the mouse is released over the button while the application has
    // focus; with no manager the focus check is skipped.
    if (isOver && (!manager || manager->appHasFocus) && listener) listener->ButtonDepress(id);
    MarkDirty();
}

void ButtonWidget::Update() {
    Widget::Update();
    if (isDown && isOver && listener) listener->ButtonDownTick(id);
    if (isOver) {
        // Fades in by overAlphaInSpeed per update up to 1, so 0.25 takes four updates; fading out
        // waits until the mouse is away and the button is released.
        if (overAlphaInSpeed > 0 && overAlpha < 1) {
            overAlpha = std::min(1.0, overAlpha + overAlphaInSpeed);
            MarkDirty();
        }
    } else if (!isDown) {
        if (overAlpha > 0) {
            overAlpha = overAlphaOutSpeed > 0 ? std::max(0.0, overAlpha - overAlphaOutSpeed) : 0.0;
            MarkDirty();
        }
    }
}

// --- FadeButtonWidget ---

void FadeButtonWidget::Draw(Graphics& g) {
    g.SetTintImages(true);
    g.SetColor(Color(255, 255, 255, alpha));
    ButtonWidget::Draw(g);
    g.SetTintImages(false);
    DrawKeyFocusFrame(g, *this, alpha);
}

std::unique_ptr<FadeButtonWidget> MakeFadeButton(int id, ButtonListener* listener, Image* picture, int x, int y) {
    auto button = std::make_unique<FadeButtonWidget>(id, listener);
    button->doFinger = true;
    if (!picture) {
        button->Resize(x, y, 0, 0);
        return button;
    }
    // Three equal cels side by side: a 90x30 picture gives 30x30 cels at x 0, 30 and 60, and the
    // third serves as both pressed and disabled.
    const int cel = picture->width / 3;
    const int h = picture->height;
    button->image = picture;
    button->normalRect = Rect(0, 0, cel, h);
    button->overRect = Rect(cel, 0, cel, h);
    button->downRect = button->disabledRect = Rect(2 * cel, 0, cel, h);
    button->Resize(x, y, cel, h);
    return button;
}

// --- HyperlinkWidget ---

HyperlinkWidget::HyperlinkWidget(int linkId, ButtonListener* linkListener) : ButtonWidget(linkId, linkListener) {
    doFinger = true;
}

void NoisyButtonWidget::Draw(Graphics& g) {
    ButtonWidget::Draw(g);
    DrawKeyFocusFrame(g, *this);
}

void HyperlinkWidget::Draw(Graphics& g) {
    if (!font) font = Text::CreateSysFont("SansSerif", 10);
    int w = Text::Width(font, label);
    int lx = (width - w) / 2;
    // Unlike GetLabelPos this has no ascent correction: the label sits at (ascent + height) / 2 -
    // 1.
    int ly = (Text::Ascent(font) + height) / 2 - 1;
    Color c = isOver ? overColor : color;
    DrawLabel(g, c, lx, ly);
    g.SetColor(c);
    // Draws underlineSize rows of the label's width, starting underlineOffset pixels below ly; the
    // defaults give one row 3 pixels down.
    for (int i = 0; i < underlineSize; ++i) g.FillRect(lx, ly + underlineOffset + i, w, 1);
    DrawKeyFocusFrame(g, *this);
}

void HyperlinkWidget::MouseEnter() {
    ButtonWidget::MouseEnter();
    // Draw fills no background, so the area beneath is repainted along with the colour change.
    MarkDirtyAndBelow();
}

void HyperlinkWidget::MouseLeave() {
    ButtonWidget::MouseLeave();
    MarkDirtyAndBelow();
}

}  // namespace Zest
