/*
 * Shows a window onto the profile manager's player list: selected is the index of the top row, and
 * the rows below show the next entries. Every selection change goes through SetSelected, which
 * clamps the index and refreshes the arrows; SelectById first maps an id to an index. Keys and the
 * double click are turned into ButtonDepress calls, and the delete box's Yes and No come back
 * there too. Without a profile manager an empty static list stands in, so all code sees zero
 * players.
 */
#include "game/frontend/ChoosePlayerDialog.h"
#include <algorithm>
#include "framework/graphics/Graphics.h"
#include "framework/platform/Keys.h"
#include "game/frontend/DrawableName.h"
#include "game/frontend/NewPlayerDialog.h"
#include "game/frontend/TAMessageBox.h"
#include "game/players/ProfileManager.h"
#include "game/screen/GameServices.h"

namespace Zest {

namespace {

// The message box's answers: Yes and No.
constexpr int kBoxYes = GameServices::kMessageBoxId + 1;
constexpr int kBoxNo = GameServices::kMessageBoxId + 2;

// Where each row's name is centred (in a width of kRowWidth) and its baseline.
constexpr int kRowWidth = 230;
constexpr int kRowX[ChoosePlayerDialog::kRows] = {146, 289, 413};
constexpr int kRowY[ChoosePlayerDialog::kRows] = {176, 233, 295};
// The font table entries of the rows: largest for the selected player.
constexpr int kRowFont[ChoosePlayerDialog::kRows] = {6, 5, 4};

// A double click here (the selected row) chooses.
constexpr Rect kSelectedRowArea(89, 112, 440 - 89 + 1, 179 - 112 + 1);

// List returns this by reference, so it has to outlive every caller; a namespace-scope object
// does.
const std::vector<std::pair<int, std::string>> kNoPlayers;

}  // namespace

ChoosePlayerDialog::ChoosePlayerDialog(GameServices& gameServices)
    : DynamicDialog(0, kDialogId, false), services(gameServices), parts(*this, gameServices) {
    // The arrow keys are this dialog's own; Tab still moves the keyboard's focus.
    keyFocus.arrows = false;
    parts.Background("images/mdw/MDW_pop-up_choose-player");
    SetHeaderFont(services.GetFont(5));
    // A row font may be null; Draw then falls back to the header font.
    for (int i = 0; i < kRows; ++i) rowFonts[size_t(i)] = services.GetFont(kRowFont[i]);
    okButton = parts.Button(kOkId, "images/mdw/MDW_button_Okay_anim", 303, 331);
    newButton = parts.Button(kNewId, "images/mdw/MDW_button_New-Player_anim", 41, 210);
    deleteButton = parts.Button(kDeleteId, "images/mdw/MDW_button_Delete-Player_anim", 33, 315);
    // The arrows show their first cel when they cannot go further.
    upButton = parts.Button(kUpId, "images/mdw/MDW_pop-up_choose-player_up-arrow_anim", 582, 90, 3, 2, 0);
    downButton = parts.Button(kDownId, "images/mdw/MDW_pop-up_choose-player_down-arrow_anim", 578, 363, 3, 2, 0);
    if (ProfileManager* profiles = services.GetProfiles()) {
        // The list is filled before SelectById reads it; a current id not found in it selects the
        // last entry.
        profiles->ListPlayers();
        SelectById(profiles->currentId);
    } else {
        SelectById(-1);
    }
    StartIntro();
}

void ChoosePlayerDialog::OnDialogClosed(int) {
    if (ProfileManager* profiles = services.GetProfiles()) profiles->playerList.clear();
}

const std::vector<std::pair<int, std::string>>& ChoosePlayerDialog::List() const {
    ProfileManager* profiles = services.GetProfiles();
    return profiles ? profiles->playerList : kNoPlayers;
}

void ChoosePlayerDialog::SelectById(int id) {
    const auto& list = List();
    // When no entry matches, the index is the list size, which SetSelected clamps to the last
    // entry, or to -1 for an empty list.
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; });
    SetSelected(int(it - list.begin()));
}

void ChoosePlayerDialog::SetSelected(int index) {
    // An empty list leaves -1: nothing selected.
    selected = std::max(std::min(index, Count() - 1), Count() > 0 ? 0 : -1);
    // The arrow states depend on selected, so they are refreshed after every change.
    UpdateArrows();
    MarkDirty();
}

int ChoosePlayerDialog::SelectedId() const {
    const auto& list = List();
    return selected >= 0 && selected < int(list.size()) ? list[size_t(selected)].first : -1;
}

void ChoosePlayerDialog::UpdateArrows() {
    // With nothing selected (-1) both arrows are disabled.
    upButton->SetDisabled(selected <= 0);
    downButton->SetDisabled(selected >= Count() - 1);
}

std::vector<std::string> ChoosePlayerDialog::DrawnText() const {
    std::vector<std::string> rows;
    const auto& list = List();
    for (int i = 0; i < kRows; ++i) {
        // Near the end fewer rows appear: with 4 players and selected 3, only one name shows.
        const int entry = selected + i;
        if (entry >= 0 && entry < int(list.size())) rows.push_back(DrawableName(list[size_t(entry)].second));
    }
    return rows;
}

void ChoosePlayerDialog::Draw(Graphics& g) {
    parts.BeginDraw(g);
    // Only the background is drawn tinted.
    g.SetTintImages(false);
    const auto& list = List();
    for (int i = 0; i < kRows; ++i) {
        const int entry = selected + i;
        if (entry < 0 || entry >= int(list.size())) continue;
        g.SetFont(rowFonts[size_t(i)] ? rowFonts[size_t(i)] : headerFont);
        // The top row gets its own colour; both use the dialog's alpha so the names fade with it.
        g.SetColor(i == 0 ? Color(63, 33, 117, alpha) : Color(62, 45, 124, alpha));
        g.DrawTextRun(DrawableName(list[size_t(entry)].second), kRowX[i], kRowY[i], kRowWidth, 0);
    }
}

void ChoosePlayerDialog::KeyDown(int key) {
    if (outroRunning) return;
    const auto& list = List();
    switch (key) {
        case Key::Enter: ButtonDepress(kOkId); return;
        case Key::Up: ButtonDepress(kUpId); return;
        case Key::Down: ButtonDepress(kDownId); return;
        case Key::PageUp:
        case Key::PageDown:
            // A page press repeats the arrow kRows times, so it moves three entries, each press
            // clamped and playing the button sound.
            for (int i = 0; i < kRows; ++i) ButtonDepress(key == Key::PageUp ? kUpId : kDownId);
            return;
        case Key::Home:
            if (!list.empty()) SelectById(list.front().first);
            return;
        case Key::End:
            if (!list.empty()) SelectById(list.back().first);
            return;
        default: break;
    }
    if (key < Key::A || key > Key::Z) return;
    // The first name that sorts at or after the letter; a damaged list may
    // hold an empty name, which has no letter to compare.
    for (const auto& [id, name] : list) {
        if (name.empty()) continue;
        unsigned char first = static_cast<unsigned char>(name[0]);
        // Lowercase initials are raised to uppercase before the comparison; when no name qualifies
        // the selection stays as it was.
        if (first >= 'a' && first <= 'z') first = static_cast<unsigned char>(first - 'a' + 'A');
        if (first >= key) {
            SelectById(id);
            return;
        }
    }
}

void ChoosePlayerDialog::MouseDown(int mx, int my, int clickCode) {
    if (outroRunning) return;
    if (clickCode == 2 && kSelectedRowArea.Contains(mx, my)) ButtonDepress(kOkId);
}

void ChoosePlayerDialog::OpenNewPlayer() {
    auto* dialog = new NewPlayerDialog(services, this);
    // The New Player dialog is placed at (178, 98) and gets the focus once added.
    dialog->Move(178, 98);
    OpenDialogWithFocus(services, NewPlayerDialog::kDialogId, dialog);
}

void ChoosePlayerDialog::DeleteSelected() {
    const auto& list = List();
    const int id = SelectedId();
    // The neighbour to select afterwards, chosen while the list still holds the player.
    int next = -1;
    // The player above is preferred; at the top the one below is used; a sole player leaves -1.
    if (id != -1 && selected > 0)
        next = list[size_t(selected - 1)].first;
    else if (id != -1 && selected == 0 && list.size() > 1)
        next = list[1].first;
    ProfileManager* profiles = services.GetProfiles();
    if (!profiles) return;
    if (id != -1) profiles->DeletePlayer(id);
    // The list is read again after the deletion, and count is its new size.
    const int count = profiles->ListPlayers();
    if (next != -1)
        SelectById(next);
    else
        SetSelected(selected);
    // Deleting the last player opens New Player straight away.
    if (count == 0) OpenNewPlayer();
}

void ChoosePlayerDialog::ButtonDepress(int id) {
    // Once closing, the dialog answers nothing: a box opened now would
    // report to a dialog about to be deleted.
    if (outroRunning) return;
    services.PlayButtonSound();
    switch (id) {
        case kOkId:
            // With nothing selected no player is chosen, but the dialog still closes.
            if (const int chosen = SelectedId(); chosen != -1) {
                if (ProfileManager* profiles = services.GetProfiles()) profiles->SelectPlayer(chosen);
            }
            StartOutro(0);
            services.SetShowWelcome(true);
            return;
        case kNewId: OpenNewPlayer(); return;
        case kDeleteId: {
            // The box reports to this dialog; its answers arrive here as kBoxYes and kBoxNo.
            MessageBoxRequest box;
            box.id = GameServices::kMessageBoxId;
            box.kind = MessageBoxKind::YesNo;
            box.header = "Are you sure?";
            box.listener = this;
            box.titleImage = "images/mdw/MDW_pop-up_title_delete-player";
            box.titleX = 271;
            box.titleY = 130;
            services.OpenMessageBox(box);
            return;
        }
        case kUpId:
        // Up moves one entry back and down one forward; SetSelected keeps the result inside the
        // list.
        case kDownId: SetSelected(selected + (id == kUpId ? -1 : 1)); return;
        case kBoxYes:
            // The box is dismissed before the deletion, so a New Player dialog opened for an
            // emptied list comes after it is gone.
            TAMessageBox::Dismiss(services, GameServices::kMessageBoxId);
            DeleteSelected();
            return;
        case kBoxNo: TAMessageBox::Dismiss(services, GameServices::kMessageBoxId); return;
        default: return;
    }
}

}  // namespace Zest
