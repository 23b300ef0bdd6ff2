#pragma once
#include <memory>
#include <string>
#include <vector>
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/DynamicDialog.h"

namespace Zest {

class GameServices;
class HiveGame;
class MemoryImage;

// What the three end-of-level dialogs share: the large pop-up, a title
// picture (or its text), two fading buttons, keys for each button, and no
// answer while the dialog fades in or out.
class HiveEndDialog : public DynamicDialog {
public:
    struct Look {
        const char* title;
        int titleX, titleY;
        const char* titleText;
        const char* button1;
        std::vector<int> keys1, keys2;
    };
    static constexpr int kButtonNext = 1;
    static constexpr int kButtonMenu = 2;

    HiveEndDialog(HiveGame& game, int id, bool fadeToMenuMusic, Look look);
    ~HiveEndDialog() override;

    void KeyDown(int key) override;
    void ButtonDepress(int id) override;
    // The click of a button, once the fades allow it.
    virtual void OnButton(int id) = 0;

    HiveGame& game;
    GameServices& services;
    Look look;
    std::unique_ptr<MemoryImage> backgroundImage, titleImage, buttonImage1, buttonImage2;
    std::unique_ptr<FadeButtonWidget> button1, button2;

protected:
    // The last construction steps: the buttons and the fade-in.
    void Finish();
    // Background and title, tinted with the dialog's alpha; leaves tinting on.
    void DrawFrame(Graphics& g);
    // Enters the game's score in the high-score table when it qualifies.
    void EnterHighScore();
    // Whether a game screen is still up to be drawn from.
    bool HasGameScreen() const;
};

}  // namespace Zest
