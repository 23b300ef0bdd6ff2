/*
 * Play's mode choice. Hovering over a mode button sets hoverMode, which Draw uses to pick a
 * preview. Clicking a mode button looks up that mode's saved game for the current player. With no
 * record, the player dialogs open. With an empty record, the game starts fresh. With a stored
 * game, a ResumeSavedGameDialog opens and later calls StartChosenGame with the answer.
 * StartChosenGame relies on chosenMode, which ButtonDepress set, to know which record to reset for
 * a new game. It then starts the mode and fades out.
 */
#include "game/frontend/StartGameDialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/Keys.h"
#include "game/frontend/ResumeSavedGameDialog.h"
#include "game/players/ProfileManager.h"
#include "game/screen/GameServices.h"

namespace Zest {

namespace {

// Preview positions are indexed by mode minus one.
constexpr int kPreviewX[2] = {116, 170};
constexpr int kPreviewY[2] = {265, 264};

// Returns -1 for any button that is not a mode button, Back included.
int ModeOfButton(int buttonId) {
    return buttonId == StartGameDialog::kClassicId   ? kModeClassic
           : buttonId == StartGameDialog::kRelaxedId ? kModeRelaxed
                                                     : -1;
}

}  // namespace

StartGameDialog::StartGameDialog(GameServices& gameServices)
    : DynamicDialog(0, kDialogId, false), services(gameServices), parts(*this, gameServices) {
    parts.Background("images/mdw/MDW_pop-up_large");
    SetHeaderFont(services.GetFont(5));
    // The mode buttons have two cels: normal, and lit for every other look.
    classicButton = parts.Button(kClassicId, "images/mdw/MDW_button_choose-game_classic_anim", 72, 185, 2, 1, 1);
    relaxedButton = parts.Button(kRelaxedId, "images/mdw/MDW_button_choose-game_relaxed_anim", 410, 185, 2, 1, 1);
    backButton = parts.Button(kBackId, "images/mdw/MDW_button_Back_anim", 491, 399);
    titleImage = parts.Picture("images/mdw/MDW_pop-up_title_choose-game");
    previewImages[0] = parts.Picture("images/mdw/MDW_button_choose-game_classic-preview");
    previewImages[1] = parts.Picture("images/mdw/MDW_button_choose-game_relaxed-preview");
    StartIntro();
}

void StartGameDialog::Draw(Graphics& g) {
    parts.BeginDraw(g);
    g.SetFont(headerFont);
    if (titleImage) g.DrawImage(titleImage, 126, 109);
    if (hoverMode == kModeClassic || hoverMode == kModeRelaxed) {
        // hoverMode is 1 or 2 here, so i is 0 or 1.
        const int i = hoverMode - 1;
        if (previewImages[size_t(i)]) g.DrawImage(previewImages[size_t(i)], kPreviewX[i], kPreviewY[i]);
    }
    g.SetTintImages(false);
}

void StartGameDialog::KeyDown(int key) {
    if (outroRunning) return;
    // Enter and the answers of other questions (B, N, Y) go back: only C and
    // R choose a mode.
    switch (key) {
        case Key::Enter:
        case Key::Escape:
        case Key::B:
        case Key::N:
        case Key::Y: ButtonDepress(kBackId); return;
        case Key::C: ButtonDepress(kClassicId); return;
        case Key::R: ButtonDepress(kRelaxedId); return;
        default: return;
    }
}

void StartGameDialog::ButtonDepress(int id) {
    // Once fading out, a second click must not start a second game.
    if (outroRunning) return;
    services.PlayButtonSound();
    // chosenMode is cleared on every press, so Back or an unknown id leaves it at -1.
    chosenMode = -1;
    if (id == kBackId) {
        StartOutro(0);
        return;
    }
    const int mode = ModeOfButton(id);
    if (mode < 0) return;
    chosenMode = mode;
    ProfileManager* profiles = services.GetProfiles();
    // The record is null when there are no profiles, or when GetSavedGame finds none for this
    // mode.
    SavedGame* record = profiles ? profiles->GetSavedGame(mode) : nullptr;
    if (!record) {
        // Games are stored per player: with nobody current, the player is
        // chosen (or made) first, and this dialog waits beneath.
        if (profiles && profiles->PlayerCount() > 0)
            services.ShowChoosePlayerDialog();
        else
            services.ShowNewPlayerDialog();
        return;
    }
    // A record holding no game needs no question, so the mode starts at once as a new game.
    if (!record->HasGame()) {
        StartChosenGame(id, kNewGame);
        return;
    }
    // The resume dialog keeps this dialog as its owner and the clicked button id, which it passes
    // back to StartChosenGame. It is centred on the 800×600 screen.
    auto* resume = new ResumeSavedGameDialog(services, this, id);
    resume->Move((800 - resume->width) / 2, (600 - resume->height) / 2);
    OpenDialogWithFocus(services, ResumeSavedGameDialog::kDialogId, resume);
}

void StartGameDialog::StartChosenGame(int buttonId, int action) {
    if (outroRunning) return;
    if (action == kBack) {
        // A Back answer goes through ButtonDepress, which plays the button sound again and fades
        // out.
        ButtonDepress(kBackId);
        return;
    }
    ProfileManager* profiles = services.GetProfiles();
    // Only kNewGame resets the stored game, and it resets the record of chosenMode, the last mode
    // clicked. The bounds check keeps -1 and out-of-range modes away from GetSavedGame.
    if (action == kNewGame && chosenMode >= 0 && chosenMode < ProfileManager::kModes && profiles) {
        if (SavedGame* record = profiles->GetSavedGame(chosenMode)) profiles->ResetSavedGame(*record);
    }
    const int mode = ModeOfButton(buttonId);
    if (mode < 0) return;
    // The mode is recorded before the game is started in it.
    services.SetGameMode(mode);
    services.StartGame(mode);
    StartOutro(0);
}

void StartGameDialog::ButtonMouseEnter(int id) {
    if (id == kClassicId || id == kRelaxedId) {
        hoverMode = ModeOfButton(id);
        MarkDirty();
    }
}

// Leaving any button clears the preview, including Back, which never set one.
void StartGameDialog::ButtonMouseLeave(int) {
    hoverMode = -1;
    MarkDirty();
}

}  // namespace Zest
