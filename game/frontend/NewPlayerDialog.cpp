/*
 * Collects a new player's name key by key into the public name string; NameChanged keeps OK
 * disabled while the name is empty and asks for a redraw. Draw measures the name into nameWidth,
 * and KeyDown uses that figure to refuse more characters, so the width limit follows the last
 * drawn frame. A refused OK or Escape starts a shake trigger, and IsShaking scans the trigger
 * manager so at most one shake runs. OK creates the player, refreshes the list, has the owner
 * select it and fades out.
 */
#include "game/frontend/NewPlayerDialog.h"
#include <memory>
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Keys.h"
#include "framework/widgets/DialogShakeTrigger.h"
#include "game/frontend/ChoosePlayerDialog.h"
#include "game/players/ProfileManager.h"
#include "game/screen/GameServices.h"

namespace Zest {

namespace {

constexpr int kShakeTriggerId = 70;  // the shake trigger's own id

}  // namespace

NewPlayerDialog::NewPlayerDialog(GameServices& gameServices, ChoosePlayerDialog* ownerDialog)
    : DynamicDialog(0, kDialogId, false), services(gameServices), owner(ownerDialog), parts(*this, gameServices) {
    // The arrow keys are this dialog's own; Tab still moves the keyboard's focus.
    keyFocus.arrows = false;
    parts.Background("images/mdw/MDW_pop-up_small");
    SetHeaderFont(services.GetFont(5));
    okButton = parts.Button(kOkId, "images/mdw/MDW_button_Okay_anim", 33, 276);
    // OK starts disabled because the name starts empty.
    okButton->SetDisabled(true);
    fieldImage = parts.Picture("images/mdw/MDW_button_new-player-field");
    cursorAnim.SetImage(parts.Picture("images/mdw/MDW_new-player_cursor-anim", 3));
    // Every frame of the cursor animation is shown for 20 ticks.
    cursorAnim.SetAllFrameDelays(20);
    cursorAnim.SetFrame(0);
    cursorAnim.SetStopped(false);
    cursorAnim.Reset(true);
    StartIntro();
}

bool NewPlayerDialog::IsShaking() const {
    for (const auto& t : triggerManager.primary)
        if (t->id == kShakeTriggerId && t->state != Trigger::Finished) return true;
    return false;
}

void NewPlayerDialog::Shake() {
    // A second shake on top of a running one would take the shaken place as
    // the dialog's home and leave it there.
    if (IsShaking()) return;
    triggerManager.Add(std::make_unique<DialogShakeTrigger>(this, kShakeUpdates));
}

void NewPlayerDialog::NameChanged() {
    okButton->SetDisabled(name.empty());
    MarkDirty();
}

void NewPlayerDialog::Update() {
    DynamicDialog::Update();
    cursorAnim.Tick();
    // The dialog is marked dirty on every update so the cursor animation keeps being redrawn.
    MarkDirty();
}

void NewPlayerDialog::Draw(Graphics& g) {
    parts.BeginDraw(g);
    if (fieldImage) g.DrawImage(fieldImage, 88, 29);
    g.SetFont(headerFont);
    g.SetColor(Color(63, 33, 117, alpha));
    const Rect r = DrawCenteredText(g, 202, name);
    // Without a header font nameWidth stays 0, so only the length limit applies.
    nameWidth = headerFont ? headerFont->StringWidth(name) : 0;
    g.SetColor(Color(255, 255, 255, alpha));
    // The cursor goes at the end of the drawn name, 7 pixels above the top of its text rect.
    cursorAnim.Draw(g, r.x + r.width, r.y - 7);
    g.SetTintImages(false);
}

void NewPlayerDialog::KeyDown(int key) {
    if (outroRunning) return;
    switch (key) {
        case Key::Backspace:
        case Key::Left:
        case Key::Delete:
            // Left and Delete remove the last character just as Backspace does; there is no cursor
            // position inside the name.
            if (!name.empty()) name.pop_back();
            NameChanged();
            return;
        case Key::Enter:
        case Key::Accept: ButtonDepress(kOkId); return;
        case Key::Shift:
            shiftDown = true;
            // The name is unchanged here; NameChanged only triggers a redraw.
            NameChanged();
            return;
        case Key::Escape: {
            // Escape does nothing while the name holds any text.
            if (!name.empty()) return;
            ProfileManager* profiles = services.GetProfiles();
            if (profiles && profiles->PlayerCount() > 0) {
                services.PlayButtonSound();
                StartOutro(0);
            } else {
                Shake();  // the first player has to be made
            }
            return;
        }
        default: break;
    }
    // The checks come before adding a character, so a 15-character name, or one wider than 229
    // pixels at the last draw, takes no more.
    if (int(name.size()) >= kMaxNameLength || nameWidth > kMaxNameWidth) return;
    if (key == Key::Minus)
        name += '-';
    else if (key >= Key::A && key <= Key::Z)  // a letter key's code is its capital
        name += char(shiftDown ? key : key - Key::A + 'a');
    else if (key >= Key::Digit0 && key <= Key::Digit9)
        name += char(key);
    NameChanged();
}

void NewPlayerDialog::KeyUp(int key) {
    if (key == Key::Shift) shiftDown = false;
}

void NewPlayerDialog::ButtonDepress(int id) {
    if (outroRunning || id != kOkId) return;
    ProfileManager* profiles = services.GetProfiles();
    // An empty name, no profile manager, or a name already in use shakes the dialog and creates
    // nothing.
    if (name.empty() || !profiles || profiles->PlayerNameExists(name)) {
        Shake();
        return;
    }
    services.PlayButtonSound();
    const int newId = profiles->CreatePlayer(name);
    // The list is refreshed before the owner is asked to select the new id.
    profiles->ListPlayers();
    if (owner) owner->SelectById(newId);
    StartOutro(0);
}

}  // namespace Zest
