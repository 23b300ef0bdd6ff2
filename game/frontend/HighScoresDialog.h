#pragma once
#include <memory>
#include "game/frontend/GenericDialog.h"
#include "game/frontend/TAMessageBox.h"

namespace Zest {

class Font;
class HighScoreTable;

// The ten best scores of one mode at a time. The right arrow key, the arrow
// button and a press on the tabs switch between Classic and Relaxed; C asks
// (box 1235) before clearing the table shown, and only that one.
class HighScoresDialog : public GenericDialog {
public:
    static constexpr int kId = 3000;
    static constexpr int kClearId = 3002;
    static constexpr int kArrowId = 3004;
    static constexpr int kConfirmId = 1235;

    explicit HighScoresDialog(GameServices& services);
    ~HighScoresDialog() override;

    // Draws the ten rows of a table in black at alpha, in font (or nothing
    // without one): names at their places, scores right of them.
    static void DrawTable(Graphics& g, const HighScoreTable& table, int mode, int alpha, Font* font);

    int ShownTable() const { return shownTable; }

    std::vector<std::string> DrawnText() const override;
    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    using GenericDialog::MouseDown;
    void MouseDown(int x, int y, int clickCode) override;
    void ButtonDepress(int buttonId) override;

private:
    void Answered(int buttonId);

    std::unique_ptr<FadeButtonWidget> clearButton;
    std::unique_ptr<FadeButtonWidget> arrowButton;
    OpenedBox confirmBox;
    int shownTable = 1;
    std::unique_ptr<MemoryImage> choiceFrameImage, classicTabImage, relaxedTabImage;
    std::unique_ptr<MemoryImage> arrowImage, clearImage;
    Font* tableFont;  // the application's font table keeps it
};

}  // namespace Zest
