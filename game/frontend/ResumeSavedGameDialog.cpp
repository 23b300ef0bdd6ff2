/*
 * Asks whether to resume the stored game of the mode just chosen, and passes the answer to the
 * game choice that opened it. Buttons and keys both lead to ButtonDepress. New Game first opens a
 * Yes/No box that listens to this dialog, and that box's answers come back through ButtonDepress
 * as the message box id plus one or two. Answer hands each final choice to the owner's
 * StartChosenGame and then fades this dialog out. Once the fade-out has begun, every further key
 * and click is ignored.
 */
#include "game/frontend/ResumeSavedGameDialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/Keys.h"
#include "game/frontend/StartGameDialog.h"
#include "game/frontend/TAMessageBox.h"
#include "game/screen/GameServices.h"

namespace Zest {

namespace {

// These are the ids the message box answers with: its first button is its id + 1 (Yes) and its
// second is id + 2 (No).
constexpr int kBoxYes = GameServices::kMessageBoxId + 1;
constexpr int kBoxNo = GameServices::kMessageBoxId + 2;

}  // namespace

ResumeSavedGameDialog::ResumeSavedGameDialog(GameServices& gameServices, StartGameDialog* ownerDialog, int modeButton)
    : DynamicDialog(0, kDialogId, false),
      services(gameServices),
      owner(ownerDialog),
      modeButtonId(modeButton),
      parts(*this, gameServices) {
    parts.Background("images/mdw/MDW_pop-up_large");
    SetHeaderFont(services.GetFont(5));
    resumeButton = parts.Button(kResumeId, "images/mdw/MDW_button_Resume-Game_anim", 134, 230);
    newGameButton = parts.Button(kNewGameId, "images/mdw/MDW_button_New-Game_anim", 387, 230);
    mainMenuButton = parts.Button(kMainMenuId, "images/mdw/MDW_button_Main-Menu_anim", 441, 359);
    titleImage = parts.Picture("images/mdw/MDW_pop-up_title_resume-saved-game");
    StartIntro();
}

void ResumeSavedGameDialog::Draw(Graphics& g) {
    parts.BeginDraw(g);
    // The title is drawn after BeginDraw, so it lies over the pop-up background.
    if (titleImage) g.DrawImage(titleImage, 36, 67);
    g.SetTintImages(false);
}

void ResumeSavedGameDialog::KeyDown(int key) {
    if (outroRunning) return;
    switch (key) {
        case Key::Enter:
        case Key::Escape:
        // Enter and Escape take the Main Menu answer, which is the owner's kBack, so neither of
        // them resumes the game.
        case Key::M: ButtonDepress(kMainMenuId); return;
        case Key::N: ButtonDepress(kNewGameId); return;
        case Key::R: ButtonDepress(kResumeId); return;
        default: return;
    }
}

void ResumeSavedGameDialog::Answer(int action) {
    // Without an owner the answer is dropped and the dialog only fades out.
    if (owner) owner->StartChosenGame(modeButtonId, action);
    StartOutro(0);
}

void ResumeSavedGameDialog::ButtonDepress(int id) {
    if (outroRunning) return;
    // The sound plays for every id that reaches this point, including the box's Yes and No.
    services.PlayButtonSound();
    switch (id) {
        case kResumeId: Answer(StartGameDialog::kResumeGame); return;
        case kNewGameId: {
            MessageBoxRequest box;
            box.id = GameServices::kMessageBoxId;
            box.kind = MessageBoxKind::YesNo;
            box.header = "Start New Game?";
            box.listener = this;
            box.titleImage = "images/mdw/MDW_pop-up_title_start-new-game";
            box.titleX = 252;
            box.titleY = 124;
            services.OpenMessageBox(box);
            return;
        }
        case kMainMenuId: Answer(StartGameDialog::kBack); return;
        case kBoxYes:
            // The box is taken off at once, and its pause is released, before the new game starts
            // beneath it.
            TAMessageBox::Dismiss(services, GameServices::kMessageBoxId);
            Answer(StartGameDialog::kNewGame);
            return;
        case kBoxNo: TAMessageBox::Dismiss(services, GameServices::kMessageBoxId); return;
        // Any id not listed above resumes the game (kResumeAnyway, 0).
        default: Answer(StartGameDialog::kResumeAnyway); return;
    }
}

}  // namespace Zest
