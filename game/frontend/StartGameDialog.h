#pragma once
#include <array>
#include "framework/widgets/DynamicDialog.h"
#include "game/frontend/ChoiceDialogParts.h"

namespace Zest {

class GameServices;
class MemoryImage;

// Play's question: Classic, Relaxed or Back, with a preview of the mode
// under the mouse. A mode with a stored game asks first whether to resume it
// (ResumeSavedGameDialog, on top); a mode without one starts at once.
class StartGameDialog : public DynamicDialog {
public:
    static constexpr int kDialogId = 5001;
    static constexpr int kClassicId = 5003;
    static constexpr int kRelaxedId = 5004;
    static constexpr int kBackId = 5005;

    // What StartChosenGame does.
    enum Action : int { kResumeAnyway = 0, kNewGame = 1, kResumeGame = 2, kBack = 3 };

    explicit StartGameDialog(GameServices& services);

    // Starts the mode of buttonId (a mode button), afresh for kNewGame, and
    // fades out over the new game; kBack fades out instead.
    void StartChosenGame(int buttonId, int action);

    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;
    void ButtonMouseLeave(int id) override;

    // 1 or 2 while the mouse is over a mode button, else -1.
    int hoverMode = -1;
    // The mode of the last mode button clicked, else -1.
    int chosenMode = -1;
    FadeButtonWidget* classicButton = nullptr;
    FadeButtonWidget* relaxedButton = nullptr;
    FadeButtonWidget* backButton = nullptr;

private:
    GameServices& services;
    MemoryImage* titleImage = nullptr;
    std::array<MemoryImage*, 2> previewImages{};
    ChoiceDialogParts parts;
};

}  // namespace Zest
