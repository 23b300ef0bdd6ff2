// The dialogs the application opens for the screens: each over whatever
// shows, given the focus, and kept by the dialog registry under its id.
#include "framework/graphics/Graphics.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/frontend/ChoiceDialogParts.h"
#include "game/frontend/ChoosePlayerDialog.h"
#include "game/frontend/CreditsDialog.h"
#include "game/frontend/HighScoresDialog.h"
#include "game/frontend/NewPlayerDialog.h"
#include "game/frontend/OptionsDialog.h"
#include "game/frontend/ResumeSavedGameDialog.h"
#include "game/frontend/StartGameDialog.h"
#include "game/frontend/TAMessageBox.h"
#include "game/players/ProfileManager.h"
#include "game/screen/GameMenuDialog.h"
#include "game/screen/HelpDialog.h"

namespace Zest {

// The options dialog and the pause menu open at the same fixed position, (55, 20).
void GameApp::ShowOptionsDialog() {
    auto* dialog = new OptionsDialog(*this);
    dialog->Move(55, 20);
    AddDialog(OptionsDialog::kId, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::ShowHelpDialog() {
    auto* help = new HelpDialog(*this);
    help->Move(23, 11);
    AddDialog(HelpDialog::kId, help);
    widgetManager->SetFocus(help);
}

void GameApp::ShowCreditsDialog() {
    auto* dialog = new CreditsDialog(*this);
    // Centred on the window: an 800-wide window and a 400-wide dialog give x = 200; integer
    // division drops any odd pixel.
    dialog->Move((window.width - dialog->width) / 2, (window.height - dialog->height) / 2);
    AddDialog(CreditsDialog::kId, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::ShowHighScoresDialog() {
    auto* dialog = new HighScoresDialog(*this);
    dialog->Move(54, 40);
    AddDialog(HighScoresDialog::kId, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::ShowPauseMenu() {
    auto* menu = new GameMenuDialog(*this);
    menu->Move(55, 20);
    AddDialog(GameMenuDialog::kId, menu);
    widgetManager->SetFocus(menu);
}

void GameApp::ShowNewPlayerDialog() {
    auto* dialog = new NewPlayerDialog(*this, nullptr);
    dialog->Move(178, 98);
    OpenDialogWithFocus(*this, NewPlayerDialog::kDialogId, dialog);
}

void GameApp::ShowChoosePlayerDialog() {
    // The welcome line waits until a player is chosen.
    showWelcome = false;
    auto* dialog = new ChoosePlayerDialog(*this);
    dialog->Move(55, 41);
    OpenDialogWithFocus(*this, ChoosePlayerDialog::kDialogId, dialog);
}

void GameApp::ShowStartGameDialog() {
    auto* dialog = new StartGameDialog(*this);
    dialog->Move((window.width - dialog->width) / 2, (window.height - dialog->height) / 2);
    // The game choice opens first, so a player dialog opened below lands above it and takes the
    // focus.
    OpenDialogWithFocus(*this, StartGameDialog::kDialogId, dialog);
    // Games are stored per player: with nobody current, the player is chosen
    // (or made) first, over the game choice.
    if (!profiles || profiles->currentId < 0) {
        // With saved players one is chosen; with none, or no profile manager, a new player is
        // made.
        if (profiles && profiles->PlayerCount() > 0)
            ShowChoosePlayerDialog();
        else
            ShowNewPlayerDialog();
    }
}

void GameApp::ShowResumeSavedGameDialog(int mode) {
    // Its answers go to the game choice beneath it.
    auto* owner = dynamic_cast<StartGameDialog*>(GetDialog(StartGameDialog::kDialogId));
    // Only classic and relaxed games can be resumed here. Any other mode, or no open game choice,
    // is logged and nothing opens.
    if (!owner || (mode != kModeClassic && mode != kModeRelaxed)) {
        DebugWrite("ShowResumeSavedGameDialog(" + std::to_string(mode) + "): no game choice open\r\n");
        return;
    }
    // Records the mode on the game choice before the resume dialog opens. The dialog also gets the
    // game choice's button id matching that mode.
    owner->chosenMode = mode;
    auto* dialog = new ResumeSavedGameDialog(*this, owner,
                                             mode == kModeClassic ? StartGameDialog::kClassicId
                                                                  : StartGameDialog::kRelaxedId);
    dialog->Move((window.width - dialog->width) / 2, (window.height - dialog->height) / 2);
    OpenDialogWithFocus(*this, ResumeSavedGameDialog::kDialogId, dialog);
}

void GameApp::OpenMessageBox(const MessageBoxRequest& box) {
    auto* dialog = new TAMessageBox(*this, box);  // the dialog registry deletes it
    AddDialog(box.id, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::DrawDimmer(Graphics& g) {
    // Alpha 128 of 255 covers the whole window in roughly half-transparent black.
    g.SetColor(Color(0, 0, 0, 128));
    g.FillRect(0, 0, window.width, window.height);
}

}  // namespace Zest
