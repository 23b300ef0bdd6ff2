/*
 * Shows the help picture with a Done button and a checkbox for whether help opens at each game
 * start. The checkbox starts from the player's help flag and is written back to the services when
 * Done is pressed. Done and the checkbox are child widgets and are also listed in fadeButtons and
 * fadeCheckboxes, so they fade with the dialog.
 */
#include "game/screen/HelpDialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/screen/DialogKeys.h"
#include "game/screen/GameServices.h"

namespace Zest {

HelpDialog::HelpDialog(GameServices& s) : DynamicDialog(0, kId, false), services(s) {
    backgroundImage = services.LoadImage("images/help/MDW_pop-up_help");
    Resize(0, 0, backgroundImage ? backgroundImage->GetWidth() : 0, backgroundImage ? backgroundImage->GetHeight() : 0);
    if (Font* f = services.GetFont(5)) SetHeaderFont(f);
    if (Font* f = services.GetFont(4)) SetLinesFont(f);
    // Done sits at (309, 460) of the dialog; its id is the one ButtonDepress accepts.
    doneButton = MakeFadeButton(kDoneId, this, services.GetResourceImage("KORARES_IMAGE_BUTTON_DONE"), 309, 460);
    AddWidget(doneButton.get());
    fadeButtons.push_back(doneButton.get());
    showHelpCheckbox = std::make_unique<FadeCheckbox>(services.GetResourceImage("KORARES_IMAGE_CHECKBOX"),
                                                      services.GetResourceImage("KORARES_IMAGE_CHECKBOX_ON"),
                                                      kCheckboxId, this);
    // The checkbox's rectangle is set by hand: x 23, y 490, 62 by 61.
    showHelpCheckbox->Resize(23, 490, 62, 61);
    // Starts from the stored flag, so reopening the dialog shows the player's last choice.
    showHelpCheckbox->SetChecked(services.GetHelpFlag(), false);
    AddWidget(showHelpCheckbox.get());
    fadeCheckboxes.push_back(showHelpCheckbox.get());
    StartIntro();
}

HelpDialog::~HelpDialog() {
    // Each widget is detached only if it is still in the tree; the unique_ptrs then delete it.
    if (doneButton && HasWidget(doneButton.get())) RemoveWidget(doneButton.get());
    if (showHelpCheckbox && HasWidget(showHelpCheckbox.get())) RemoveWidget(showHelpCheckbox.get());
}

void HelpDialog::Draw(Graphics& g) {
    g.SetTintImages(true);
    g.SetColor(Color(255, 255, 255, alpha));
    if (backgroundImage) g.DrawImage(backgroundImage.get(), 0, 0);
    g.SetTintImages(false);
}

void HelpDialog::KeyDown(int key) {
    // Every close key acts as Done and so also stores the flag; A toggles the box in place.
    if (IsCloseKey(key))
        ButtonDepress(kDoneId);
    else if (key == Key::A)
        showHelpCheckbox->SetChecked(!showHelpCheckbox->IsChecked(), false);
}

void HelpDialog::ButtonDepress(int id) {
    // Only Done reacts. Once the outro has started, further presses are dropped, so the flag is
    // stored and the sound played once; a press during the intro still closes.
    if (id != kDoneId || outroRunning) return;
    // The flag is written before the outro starts, from the box as it stands at that moment.
    services.SetHelpFlag(showHelpCheckbox->IsChecked());
    StartOutro(0);
    services.PlayButtonSound();
}

}  // namespace Zest
