#pragma once
#include <string>
#include <vector>
#include "framework/widgets/DynamicDialog.h"
#include "game/board/Animator.h"
#include "game/frontend/ChoiceDialogParts.h"

namespace Zest {

class ChoosePlayerDialog;
class GameServices;
class MemoryImage;

// Asks a new player's name, typed on the keyboard: letters (lower case unless
// Shift is held), digits and "-", up to 15 characters and about 230 pixels.
// OK creates the player, who becomes current. An empty or taken name shakes
// the dialog instead. Escape leaves without a player only when one exists.
class NewPlayerDialog : public DynamicDialog {
public:
    static constexpr int kDialogId = 1002;
    static constexpr int kOkId = 1;
    static constexpr int kMaxNameLength = 15;
    // The widest name that still takes a character, in pixels of the header font.
    static constexpr int kMaxNameWidth = 229;
    static constexpr int kShakeUpdates = 100;

    // owner, when given, is the player list that opened it: it selects the
    // player created here.
    NewPlayerDialog(GameServices& services, ChoosePlayerDialog* owner);

    void Update() override;
    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void ButtonDepress(int id) override;
    std::vector<std::string> DrawnText() const override { return {name}; }

    // Whether the dialog is shaking off a refused name.
    bool IsShaking() const;

    std::string name;
    bool shiftDown = false;
    // The name's width at the last draw.
    int nameWidth = 0;
    FadeButtonWidget* okButton = nullptr;

private:
    void Shake();
    void NameChanged();

    GameServices& services;
    ChoosePlayerDialog* owner;
    MemoryImage* fieldImage = nullptr;
    Animator cursorAnim;
    ChoiceDialogParts parts;
};

}  // namespace Zest
