#pragma once
#include <string>
#include <vector>
#include "game/screen/GameScreenView.h"
#include "game/screen/GameServices.h"

namespace Zest {

// A game screen as the application sees it, for tests: every answer is a
// field the test sets, and Autoplay only counts the turns asked for.
class FakeGameScreenView : public GameScreenView {
public:
    int mode = kModeClassic, level = 1, score = 0, lives = 5, secondsLeft = 120;
    int goal = 20, goalProgress = 0, boardState = 1;
    int cols = 0, rows = 0;
    // Kinds row by row, cols x rows of them.
    std::vector<int> tiles;
    int autoplayTurns = 0;
    int number = 1;
    // What the application and the dialogs asked, in order.
    std::vector<std::string> calls;
    bool storeSucceeds = true;

    int GetMode() const override { return mode; }
    int GetLevel() const override { return level; }
    int GetScore() const override { return score; }
    int GetLives() const override { return lives; }
    int GetSecondsLeft() const override { return secondsLeft; }
    int GetGoal() const override { return goal; }
    int GetGoalProgress() const override { return goalProgress; }
    int GetBoardState() const override { return boardState; }
    int GetBoardCols() const override { return cols; }
    int GetBoardRows() const override { return rows; }
    int GetTileKind(int col, int row) const override {
        if (col < 0 || row < 0 || col >= cols || row >= rows) return -1;
        size_t i = size_t(row) * size_t(cols) + size_t(col);
        return i < tiles.size() ? tiles[i] : -1;
    }
    void Autoplay(int turns) override { autoplayTurns += turns; }
    int ScreenNumber() const override { return number; }
    void Pause() override { calls.push_back("Pause"); }
    void Resume() override { calls.push_back("Resume"); }
    void AnswerEndDialog(EndAnswer answer) override {
        static const char* const kNames[] = {"Retry", "NextLevel", "PlayAgain", "MainMenu"};
        calls.push_back(std::string("Answer ") + kNames[int(answer)]);
    }
    bool StoreGame() override {
        calls.push_back("StoreGame");
        return storeSucceeds;
    }
};

}  // namespace Zest
