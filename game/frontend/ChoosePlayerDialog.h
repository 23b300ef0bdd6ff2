#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>
#include "framework/widgets/DynamicDialog.h"
#include "game/frontend/ChoiceDialogParts.h"

namespace Zest {

class Font;
class GameServices;

// The list of players, three rows from the selected one on, with OK, New
// Player and Delete Player and two arrows. It is left only through OK (the
// button, Enter or a double click on the selected row), which makes the
// selected player current.
class ChoosePlayerDialog : public DynamicDialog {
public:
    static constexpr int kDialogId = 1001;
    static constexpr int kOkId = 1002;
    static constexpr int kNewId = 1003;
    static constexpr int kDeleteId = 1004;
    static constexpr int kUpId = 1005;
    static constexpr int kDownId = 1006;
    static constexpr int kRows = 3;

    explicit ChoosePlayerDialog(GameServices& services);

    // The player list is the profile manager's; it is emptied again once the
    // dialog has gone. (Not in the destructor: at exit the application may
    // delete its dialogs after its profile manager.)
    void OnDialogClosed(int closedResult) override;

    // Selects the entry with this id, the last entry when there is none.
    void SelectById(int id);
    // Selects entry index, kept inside the list.
    void SetSelected(int index);
    int Selected() const { return selected; }
    // The selected entry's id, or -1.
    int SelectedId() const;

    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    using DynamicDialog::MouseDown;
    void MouseDown(int x, int y, int clickCode) override;
    void ButtonDepress(int id) override;
    // The names in the three rows, as drawn.
    std::vector<std::string> DrawnText() const override;

    FadeButtonWidget* okButton = nullptr;
    FadeButtonWidget* newButton = nullptr;
    FadeButtonWidget* deleteButton = nullptr;
    FadeButtonWidget* upButton = nullptr;
    FadeButtonWidget* downButton = nullptr;

private:
    const std::vector<std::pair<int, std::string>>& List() const;
    int Count() const { return int(List().size()); }
    void UpdateArrows();
    void OpenNewPlayer();
    void DeleteSelected();

    GameServices& services;
    int selected = -1;
    std::array<Font*, kRows> rowFonts{};
    ChoiceDialogParts parts;
};

}  // namespace Zest
