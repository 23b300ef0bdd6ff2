/*
 * Builds a dialog sized to its background picture, with a title picture or header text, text lines
 * and a centred close button. The five-argument constructor lets subclasses add their widgets
 * before the fade-in starts; the four-argument one starts it at once. Once the outro runs, KeyDown
 * and ButtonDepress ignore input. Otherwise only Tab and the close button are acted on.
 */
#include "game/frontend/GenericDialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/Keys.h"
#include "framework/widgets/WidgetText.h"
#include "game/frontend/DialogLook.h"
#include "game/screen/GameServices.h"

namespace Zest {

GenericDialog::GenericDialog(GameServices& gameServices, int dialogKind, int dialogId,
                             const std::string& backgroundPath)
    : GenericDialog(gameServices, dialogKind, dialogId, backgroundPath, true) {}

GenericDialog::GenericDialog(GameServices& gameServices, int dialogKind, int dialogId,
                             const std::string& backgroundPath, bool startIntro)
    : DynamicDialog(dialogKind, dialogId, false), services(gameServices) {
    background = services.LoadImage(backgroundPath);
    // Without a background picture the dialog gets zero width and height.
    Resize(0, 0, background ? background->width : 0, background ? background->height : 0);
    SetHeaderFont(services.GetFont(5));
    SetLinesFont(services.GetFont(4));
    closeButton = AddStandardButton(*this, kCloseId, this, services.GetResourceImage("KORARES_IMAGE_BUTTON_DONE"), 270,
                                    400);
    // Keeps the y of 400 given above and only recentres horizontally: a 540-wide dialog with a
    // 100-wide button puts it at x 220.
    closeButton->Move((width - closeButton->width) / 2, closeButton->y);
    if (startIntro) StartIntro();
}

// The button is taken out of the widget list here, before the member unique_ptr frees it after
// this body.
GenericDialog::~GenericDialog() { RemoveWidget(closeButton.get()); }

void GenericDialog::ClearLines() {
    lines.clear();
    MarkDirty();
}

std::vector<std::string> GenericDialog::DrawnText() const {
    std::vector<std::string> text;
    // Mirrors Draw: the header text counts only when no title picture is drawn in its place.
    if (!titleImage && !header.empty()) text.push_back(header);
    text.insert(text.end(), lines.begin(), lines.end());
    return text;
}

void GenericDialog::Draw(Graphics& g) {
    BeginDialogDraw(g, *this, background.get());
    if (titleImage) {
        g.DrawImage(titleImage.get(), (width - titleImage->width) / 2, 70);
    } else if (!header.empty()) {
        g.SetFont(headerFont);
        g.SetColor(DialogInk(alpha));
        DrawCenteredText(g, Text::Ascent(headerFont) - Text::AscentPadding(headerFont) + 67, header);
    }
    g.SetFont(linesFont);
    g.SetColor(Color(0, 0, 0, alpha));
    // Line i goes at y 100 + 23·i, so the third line sits at 146.
    for (size_t i = 0; i < lines.size(); ++i) g.DrawString(lines[i], 50, 100 + 23 * int(i));
    g.SetTintImages(false);
}

void GenericDialog::KeyDown(int key) {
    if (outroRunning) return;
    if (key == Key::Tab) DynamicDialog::KeyDown(key);  // Tab moves the focus; nothing else
}

void GenericDialog::ButtonDepress(int buttonId) {
    if (outroRunning) return;
    // The close button acts only while a game screen exists; otherwise there is no sound and the
    // press is dropped.
    if (buttonId != kCloseId || !services.GetGameScreen()) return;
    services.PlayButtonSound();
    StartOutro(0);
}

}  // namespace Zest
