#pragma once
#include <memory>
#include <string>
#include <vector>
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/DynamicDialog.h"
#include "game/screen/GameServices.h"

namespace Zest {

class Font;
class MemoryImage;

// What an end-of-level dialog shows, copied from the game when it opens: the
// dialog keeps no reference to the game screen, which may go (the menu, a
// new game) while the dialog still fades out.
struct EndFacts {
    // The number of the game screen that opened the dialog.
    int screen = 0;
    int level = 1;
    int secondsTaken = 0;
    int score = 0;
    // The game's place in the high-score table; -1 when it has none.
    int highScoreRank = -1;
};

// What the three end-of-level dialogs share: the large pop-up, a title
// picture (or its text), two fading buttons, keys for each button, lines of
// text made once when the dialog opens, and no answer while the dialog fades
// in or out. Its answers go to the game screen that opened it, through the
// services, and reach nothing once that screen is gone.
class HiveEndDialog : public DynamicDialog {
public:
    struct Look {
        const char* title;
        int titleX, titleY;
        const char* titleText;
        const char* button1;
        std::vector<int> keys1, keys2;
    };
    struct Line {
        std::string text;
        int y;
    };
    static constexpr int kButtonNext = 1;
    static constexpr int kButtonMenu = 2;
    static constexpr int kLinesX = 150;

    HiveEndDialog(GameServices& services, int id, bool fadeToMenuMusic, Look look, const EndFacts& facts);
    ~HiveEndDialog() override;

    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int id) override;
    std::vector<std::string> DrawnText() const override;
    // The click of a button, once the fades allow it.
    virtual void OnButton(int id) = 0;
    // The texts of the lines, top to bottom (an empty one draws nothing).
    std::vector<std::string> Lines() const;

    GameServices& services;
    const Look look;
    const EndFacts facts;
    std::vector<Line> lines;
    Font* linesFont = nullptr;
    std::unique_ptr<MemoryImage> backgroundImage, titleImage, buttonImage1, buttonImage2;
    std::unique_ptr<FadeButtonWidget> button1, button2;

protected:
    // The last construction steps: the buttons and the fade-in.
    void Finish();
    // Hands the answer to the game screen that opened the dialog.
    bool Answer(EndAnswer answer) { return services.AnswerGameScreen(facts.screen, answer); }
};

}  // namespace Zest
