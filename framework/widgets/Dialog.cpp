/*
 * Shows a message dialog with optional yes/no or single buttons, and draws the button those use.
 * The dialog draws a picture frame or a plain box, a centred header, wrapped lines and a footer,
 * and GetPreferredHeight adds up the same spacing Draw uses. Its buttons are separate widgets in
 * the same manager and report back to the dialog as its ButtonListener. ButtonDepress stores the
 * result that WaitForResult waits for while pumping the host. Colours come from a shared default
 * table that constructors read and may change.
 */
#include "framework/widgets/Dialog.h"
#include <algorithm>
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"

namespace Zest {

namespace {

// Colour slots: 0 header, 1 lines, 2 footer, 3 and 4 the button label's normal and hover colours,
// 5 box fill, 6 box outline. This copy is used to restore the changeable table below.
const int32_t kDefaultColors[7][3] = {{255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255},
                                      {255, 255, 255}, {80, 80, 80},  {255, 255, 255}};
int32_t gDefaultColors[7][3] = {{255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255},
                                {255, 255, 255}, {80, 80, 80},  {255, 255, 255}};

}  // namespace

void Dialog::ResetDefaultColors() {
    // 21 values: 7 slots of 3 channels.
    std::copy(&kDefaultColors[0][0], &kDefaultColors[0][0] + 21, &gDefaultColors[0][0]);
}

Color Dialog::DefaultColor(int i) { return Color(gDefaultColors[i][0], gDefaultColors[i][1], gDefaultColors[i][2]); }

Dialog::Dialog(Image* frame, Image* buttonImage, int dialogId, bool modal, const std::string& headerText,
               const std::string& linesText, const std::string& footerText, int mode)
    : listener(GetWidgetHost() ? GetWidgetHost()->GetDialogListener() : nullptr),
      componentImage(frame),
      header(headerText),
      footer(footerText),
      lines(linesText),
      buttonMode(mode),
      buttonHeight(buttonImage ? buttonImage->height : 24),
      id(dialogId),
      isModal(modal) {
    hasTransparencies = true;
    hasAlpha = true;
    priority = 1;
    // Mode 1 gives YES/NO and mode 2 OK/CANCEL. Mode 3 gives one button labelled with the footer,
    // which is then not drawn as text. Any other mode has no buttons, and the buttons report to
    // this dialog.
    if (mode == 1 || mode == 2) {
        yesButton = std::make_unique<DialogButton>(buttonImage, YesButtonId, this);
        noButton = std::make_unique<DialogButton>(buttonImage, NoButtonId, this);
        yesButton->label = mode == 1 ? "YES" : "OK";
        noButton->label = mode == 1 ? "NO" : "CANCEL";
    } else if (mode == 3) {
        yesButton = std::make_unique<DialogButton>(buttonImage, YesButtonId, this);
        yesButton->label = footer;
    }
    // With no button picture, label colours 3 and 4 turn black in the shared table and stay black
    // for later dialogs until ResetDefaultColors.
    if (!buttonImage) {
        for (int i : {3, 4})
            for (int c = 0; c < 3; ++c) gDefaultColors[i][c] = 0;
    }
    SetColors(gDefaultColors, 7);
}

Dialog::~Dialog() {
    *alive = false;
    Text::Delete(headerFont);
    Text::Delete(linesFont);
}

void Dialog::SetButtonFont(Font* font) {
    if (yesButton) yesButton->SetFont(font);
    if (noButton) noButton->SetFont(font);
}

void Dialog::SetHeaderFont(Font* font) {
    Font* copy = Text::Duplicate(font);  // before the delete: font may be our own
    Text::Delete(headerFont);
    headerFont = copy;
}

void Dialog::SetLinesFont(Font* font) {
    Font* copy = Text::Duplicate(font);
    Text::Delete(linesFont);
    linesFont = copy;
}

void Dialog::EnsureFonts() {
    if (!headerFont) headerFont = Text::CreateSysFont("SansSerif", 14);
    if (!linesFont) linesFont = Text::CreateSysFont("SansSerif", 12);
}

int Dialog::GetPreferredHeight(int forWidth) {
    EnsureFonts();
    int h = contentInsets.top + contentInsets.bottom + backgroundInsets.top + backgroundInsets.bottom;
    bool something = false;
    if (!header.empty()) {
        h += Text::Height(headerFont) - Text::AscentPadding(headerFont);
        something = true;
    }
    if (!lines.empty()) {
        if (something) h += spaceAfterHeader;
        Graphics g;
        g.SetFont(linesFont);
        // The 4 matches Draw's 2-pixel inset on each side, so the text wraps here as it does when
        // drawn.
        int textWidth = forWidth - contentInsets.right - contentInsets.left - backgroundInsets.right -
                        backgroundInsets.left - 4;
        h += GetWrappedTextHeight(g, textWidth, lines, Text::LineSpacing(linesFont) + lineSpacingOffset);
        something = true;
    }
    if (!footer.empty() && buttonMode != 3) {
        // The 8-pixel gaps match Draw. With only a header and buttons the total is insets + header
        // + 8 + buttonHeight + 8.
        if (something) h += 8;
        h += Text::LineSpacing(headerFont);
        something = true;
    }
    if (yesButton) {
        if (something) h += 8;
        h += buttonHeight + 8;
    }
    return h;
}

int Dialog::WaitForResult(bool autoKill) {
    WidgetHost* host = GetWidgetHost();
    std::weak_ptr<bool> watch = alive;
    bool updated = false;
    // Pumps the host until a button sets result, the dialog leaves its manager, or Step returns
    // false.
    while (host && manager && result == NoResult) {
        if (!host->Step(updated)) break;
        // A nested step may have killed and deleted this dialog.
        if (watch.expired() || !*alive) return NoResult;
    }
    int got = result;
    // By identity: a newer dialog may hold the id by now.
    if (autoKill && host && host->GetDialog(id) == this) host->KillDialog(id);
    return got;
}

void Dialog::OnAddedToManager(WidgetManager* mgr) {
    Widget::OnAddedToManager(mgr);
    // The buttons are siblings in the manager, not children, so they are added and removed along
    // with the dialog.
    if (yesButton) mgr->AddWidget(yesButton.get());
    if (noButton) mgr->AddWidget(noButton.get());
}

void Dialog::OnRemovedFromManager(WidgetManager* mgr) {
    Widget::OnRemovedFromManager(mgr);
    if (yesButton) mgr->RemoveWidget(yesButton.get());
    if (noButton) mgr->RemoveWidget(noButton.get());
}

void Dialog::OnZOrderChanged() {
    if (!manager) return;
    // Keeps the buttons in front of the dialog after any reordering.
    if (yesButton) manager->PutInFront(yesButton.get(), this);
    if (noButton) manager->PutInFront(noButton.get(), this);
}

void Dialog::SetColor(int i, const Color& color) {
    Widget::SetColor(i, color);
    // Dialog colours 3 and 4 become the buttons' label colours 0 and 1.
    for (DialogButton* b : {yesButton.get(), noButton.get()}) {
        if (!b) continue;
        if (i == 3) b->SetColor(0, color);
        if (i == 4) b->SetColor(1, color);
    }
}

void Dialog::Resize(int nx, int ny, int w, int h) {
    Widget::Resize(nx, ny, w, h);
    LayoutButtons();
}

void Dialog::LayoutButtons() {
    // Manager coordinates, offset by x and y, because the buttons are siblings; they rest on the
    // bottom inset.
    int by = y + height - contentInsets.bottom - backgroundInsets.bottom - buttonHeight;
    int left = x + backgroundInsets.left + contentInsets.left;
    if (yesButton && noButton) {
        // Example: width 300, each of the four insets 10, margin 10 and spacing 20 give w = (300 -
        // 20 - 40 - 20) / 2 = 110, with yes at x + 30 and no at x + 160.
        int w = (width - 2 * buttonSideMargin - contentInsets.right - backgroundInsets.right - backgroundInsets.left -
                 contentInsets.left - buttonSpacing) /
                2;
        yesButton->Resize(left + buttonSideMargin, by, w, buttonHeight);
        noButton->Resize(yesButton->x + w + buttonSpacing, by, w, buttonHeight);
    } else if (yesButton) {
        yesButton->Resize(left, by,
                          width - contentInsets.right - backgroundInsets.right - backgroundInsets.left -
                              contentInsets.left,
                          buttonHeight);
    }
}

void Dialog::MouseDown(int mx, int my, int clickCode) {
    // Only a left click starts a drag.
    if (clickCode == 1) {
        if (manager) manager->SetCursorKind(CursorDragging);
        dragging = true;
        dragX = mx;
        dragY = my;
    }
    Widget::MouseDown(mx, my, clickCode);
}

void Dialog::MouseDrag(int mx, int my) {
    if (!dragging || !manager) return;
    int sw = manager->width, sh = manager->height;
    int nx = x + mx - dragX;
    // The dialog may go at most 8 pixels past any edge of the screen.
    if (nx < -8)
        nx = -8;
    else if (nx + width > sw + 8)
        nx = sw - width + 8;
    int ny = y + my - dragY;
    if (ny < -8)
        ny = -8;
    else if (ny + height > sh + 8)
        ny = sh - height + 8;
    // Moves the grab point by however far the dialog could not follow. On an 800-wide screen, a
    // 300-wide dialog at x 500 dragged 20 right stops at 508, so dragX = mx - 8.
    dragX = std::clamp(mx + (x - nx), 8, std::max(8, width - 9));
    dragY = std::clamp(my + (y - ny), 8, std::max(8, height - 9));
    Move(nx, ny);
}

void Dialog::MouseUp(int, int) {
    if (!dragging) return;
    if (manager) manager->SetCursorKind(CursorPointer);
    dragging = false;
}

void Dialog::ButtonPress(int buttonId) {
    if ((buttonId == YesButtonId || buttonId == NoButtonId) && listener) listener->DialogButtonPress(id, buttonId);
}

void Dialog::ButtonDepress(int buttonId) {
    if (buttonId != YesButtonId && buttonId != NoButtonId) return;
    // Setting result ends the loop in WaitForResult.
    result = buttonId;
    if (listener) listener->DialogButtonDepress(id, buttonId);
}

void Dialog::Draw(Graphics& g) {
    EnsureFonts();
    Rect r(backgroundInsets.left, backgroundInsets.top, width - backgroundInsets.right - backgroundInsets.left,
           height - backgroundInsets.bottom - backgroundInsets.top);
    if (componentImage) {
        // Plain look: an outline and fill inset 12 pixels, with a half-transparent shadow along
        // the right and bottom.
        g.DrawTiledBox(r, componentImage);
    } else {
        g.SetColor(GetColor(6));
        g.DrawRect(12, 12, width - 25, height - 25);
        g.SetColor(GetColor(5));
        g.FillRect(13, 13, width - 26, height - 26);
        g.SetColor(Color(0, 0, 0, 128));
        g.FillRect(width - 12, 24, 12, height - 36);
        g.FillRect(24, height - 12, width - 24, 12);
    }
    int ty = contentInsets.top + backgroundInsets.top;
    if (!header.empty()) {
        g.SetFont(headerFont);
        g.SetColor(GetColor(0));
        DrawCenteredText(g, ty + Text::Ascent(headerFont) - Text::AscentPadding(headerFont), header);
        ty += Text::Height(headerFont) - Text::AscentPadding(headerFont) + spaceAfterHeader;
    }
    g.SetFont(linesFont);
    g.SetColor(GetColor(1));
    // The rect has zero height, and the returned n places the footer below the text.
    int n = DrawWrappedText(g,
                            Rect(backgroundInsets.left + contentInsets.left + 2, ty,
                                 width - contentInsets.right - backgroundInsets.left - contentInsets.left -
                                     backgroundInsets.right - 4,
                                 0),
                            lines, Text::LineSpacing(linesFont) + lineSpacingOffset, linesJustify);
    if (!footer.empty() && buttonMode != 3) {
        g.SetFont(headerFont);
        g.SetColor(GetColor(2));
        // The footer baseline sits one header line spacing plus 8 below the text, as
        // GetPreferredHeight counts it.
        DrawCenteredText(g, ty + n + Text::LineSpacing(headerFont) + 8, footer);
    }
}

// --- DialogButton ---

DialogButton::DialogButton(Image* frame, int buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener), componentImage(frame) {
    doFinger = true;
    // These are the label colours until Dialog::SetColor forwards its colours 3 and 4.
    colors = {Color(255, 255, 255), Color(255, 255, 255)};
}

void DialogButton::Draw(Graphics& g) {
    if (noDraw) return;
    if (!componentImage) {
        ButtonWidget::Draw(g);
        return;
    }
    EnsureFont(12);
    bool pressed = IsButtonDown();
    Rect box(0, 0, width, height);
    // With cel rects the look is chosen disabled first, then pressed, hover and normal, and only
    // the label moves when pressed. With no cel rects the whole frame moves by the press offset.
    if (normalRect.width != 0) {
        Rect source = normalRect;
        if (disabled && disabledRect.width != 0)
            source = disabledRect;
        else if (pressed && downRect.width != 0)
            source = downRect;
        else if (isOver && overRect.width != 0)
            source = overRect;
        g.DrawTiledBox(box, componentImage, source);
        if (pressed) g.Translate(float(pressOffsetX), float(pressOffsetY));
    } else {
        if (pressed) g.Translate(float(pressOffsetX), float(pressOffsetY));
        g.DrawTiledBox(box, componentImage);
    }
    int ascent = Text::Ascent(font);
    int lx = (width - Text::Width(font, label)) / 2 + labelOffsetX;
    // Centred as in GetLabelPos, less the ascent padding, then moved by the label offsets.
    int ly = labelOffsetY + (height + ascent - ascent / 6 - Text::AscentPadding(font) - 1) / 2;
    g.SetTintImages(true);
    DrawLabel(g, isOver ? GetColor(1) : GetColor(0), lx, ly);
    g.SetTintImages(false);
    // Undone by one pixel whatever the offset was.
    if (pressed) g.Translate(-1, -1);
}

}  // namespace Zest
