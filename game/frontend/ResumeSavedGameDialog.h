#pragma once
#include "framework/widgets/DynamicDialog.h"
#include "game/frontend/ChoiceDialogParts.h"

namespace Zest {

class GameServices;
class MemoryImage;
class StartGameDialog;

// Asked over the game choice when the chosen mode holds a stored game:
// Resume, New Game (after "Start New Game?") or back to the Main Menu. Each
// answer goes to the game choice, and this dialog fades out.
class ResumeSavedGameDialog : public DynamicDialog {
public:
    static constexpr int kDialogId = 50000;
    static constexpr int kResumeId = 2000;
    static constexpr int kNewGameId = 2001;
    static constexpr int kMainMenuId = 2002;

    // modeButtonId: the game choice's mode button that led here.
    ResumeSavedGameDialog(GameServices& services, StartGameDialog* owner, int modeButtonId);

    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int id) override;

    FadeButtonWidget* resumeButton = nullptr;
    FadeButtonWidget* newGameButton = nullptr;
    FadeButtonWidget* mainMenuButton = nullptr;

private:
    void Answer(int action);

    GameServices& services;
    StartGameDialog* owner;
    int modeButtonId;
    MemoryImage* titleImage = nullptr;
    ChoiceDialogParts parts;
};

}  // namespace Zest
