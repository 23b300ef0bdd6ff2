#pragma once
#include "game/screen/GameServices.h"

namespace Zest {

// The game screen as the rest of the game sees it: the state a scripted run
// or a tester's report reads, the built-in player, and the answers of the
// end-of-level dialogs it opened. It is the only way anything outside the
// screen changes the game.
class GameScreenView {
public:
    virtual ~GameScreenView() = default;

    // Every game screen made in this run has its own number, so that a dialog
    // it opened can tell whether it is still the one being played.
    virtual int ScreenNumber() const = 0;

    // 1 Classic, 2 Relaxed (GameMode).
    virtual int GetMode() const = 0;
    virtual int GetLevel() const = 0;
    virtual int GetScore() const = 0;
    virtual int GetLives() const = 0;
    virtual int GetSecondsLeft() const = 0;
    // Tiles the level asks to clear, and how many are cleared so far.
    virtual int GetGoal() const = 0;
    virtual int GetGoalProgress() const = 0;

    // The board's state (a HiveState: 1 idle, 10 dragging, ...).
    virtual int GetBoardState() const = 0;
    virtual int GetBoardCols() const = 0;
    virtual int GetBoardRows() const = 0;
    // The tile kind in a cell, 0..9 (9 obstacle); -1 for an empty cell or
    // one outside the board.
    virtual int GetTileKind(int col, int row) const = 0;

    // Plays up to this many turns for the player, one whenever the board is
    // idle, as the next updates run; stops early when the level ends. The
    // turns are mouse input, queued through the application (PostInput).
    virtual void Autoplay(int turns) = 0;

    // The application's pause count rose above 0, or fell back to 0.
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    // What an end-of-level dialog of this screen answered.
    virtual void AnswerEndDialog(EndAnswer answer) = 0;
    // Writes the game in progress into the player's record and saves it (the
    // screen is about to go: the menu was asked for, or the window closes).
    virtual bool StoreGame() = 0;
};

}  // namespace Zest
