/*
 * Builds the credits dialog from a background picture, three fonts and a Done button, draws the
 * version line over the picture, and closes through Done or a close key.
 */
#include "game/frontend/CreditsDialog.h"
#include "framework/graphics/Graphics.h"
#include "game/frontend/DialogLook.h"
#include "game/screen/DialogKeys.h"
#include "game/screen/GameServices.h"

namespace Zest {

CreditsDialog::CreditsDialog(GameServices& gameServices) : DynamicDialog(0, kId, false), services(gameServices) {
    background = services.LoadImage("images/mdw/MDW_screen_credits");
    // A missing background leaves the dialog 0 x 0.
    Resize(0, 0, background ? background->width : 0, background ? background->height : 0);
    SetHeaderFont(services.GetFont(5));
    SetLinesFont(services.GetFont(4));
    versionFont = services.GetFont(3);
    // The dialog keeps the button in doneButton; the destructor removes it from the dialog before
    // it is freed.
    doneButton = AddStandardButton(*this, kDoneId, this, services.GetResourceImage("KORARES_IMAGE_BUTTON_DONE"), 7,
                                   486);
    StartIntro();
}

CreditsDialog::~CreditsDialog() { RemoveWidget(doneButton.get()); }

std::string CreditsDialog::VersionLine() const {
    return "Version: " + services.GetVersion() + " Build: " + services.GetBuildNumber() + ",  " +
           services.GetBuildDate();
}

void CreditsDialog::Draw(Graphics& g) {
    BeginDialogDraw(g, *this, background.get());
    // The version text uses the dialog's alpha, so it fades with the picture.
    g.SetColor(Color(34, 54, 0, alpha));
    g.SetFont(versionFont);
    g.DrawString(VersionLine(), 363, 508);
    // Tinting was switched on by BeginDialogDraw and is switched off again here.
    g.SetTintImages(false);
}

void CreditsDialog::KeyDown(int key) {
    if (outroRunning) return;
    if (IsCloseKey(key))
        ButtonDepress(kDoneId);
    else
        DynamicDialog::KeyDown(key);
}

void CreditsDialog::ButtonDepress(int buttonId) {
    // Other ids, and presses during the outro, are ignored, so the outro and sound start once.
    if (outroRunning || buttonId != kDoneId) return;
    StartOutro(0);
    services.PlayButtonSound();  // after the fade-out is asked for, as the player hears it
}

}  // namespace Zest
