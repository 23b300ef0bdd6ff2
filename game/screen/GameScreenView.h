#pragma once

namespace Zest {

// What the application reads from the game being played, for runs driven by
// a script: the state a script checks and the one thing it may ask, to play
// some turns. Nothing here changes the game except Autoplay.
class GameScreenView {
public:
    virtual ~GameScreenView() = default;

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
    // idle, as the next updates run; stops early when the level ends.
    virtual void Autoplay(int turns) = 0;
};

}  // namespace Zest
