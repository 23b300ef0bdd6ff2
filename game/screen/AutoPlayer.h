#pragma once
#include <array>
#include <cstdint>
#include "framework/platform/Messages.h"

namespace Zest {

class HiveClassic;

// The built-in player's and the keyboard's turns, made of the mouse input a
// player's turn is: a move onto the block, a press in its top-left cell, a
// drag round the block's centre and a release. Nothing here allocates.
class AutoPlayer {
public:
    // Move, press, twelve drag steps, release.
    static constexpr int kTurnRecords = 15;
    using TurnInput = std::array<MessageRecord, kTurnRecords>;

    // A turn that makes a line, chosen among the board's possible moves with
    // the random value r: the block's top-left cell and the way it turns.
    // False when the board has no move.
    static bool ChooseTurn(const HiveClassic& board, uint32_t r, int& col, int& row, bool& clockwise);
    // The input that turns the block whose top-left cell is (col, row) a
    // quarter turn: dragging right above the block's centre turns it
    // clockwise, left counter-clockwise, as a player's mouse would.
    static TurnInput Turn(const HiveClassic& board, int col, int row, bool clockwise);
    // Plays that input on the board itself, at once (the keyboard's turns,
    // which come from keys that are themselves the player's input); false
    // when the board would not take the block.
    static bool PlayOnBoard(HiveClassic& board, const TurnInput& input, int col, int row);
};

// The block cursor of keyboard play, on the block's top-left cell: the
// arrows move it, X and Z turn its block; the mouse takes the cursor back
// when it moves.
class KeyCursor {
public:
    // Moves the cursor by (dc, dr); the first key shows it where the mouse
    // left the board's cursor, or in the middle.
    void Move(HiveClassic& board, int dc, int dr);
    // Turns the block under it a quarter turn (when the board is at rest and
    // shows the cursor there); the first key only shows the cursor.
    void Turn(HiveClassic& board, bool clockwise);
    // Puts the board's cursor back on the keys' block after the board moved.
    void Show(HiveClassic& board) const;
    bool active = false;
    int col = 0, row = 0;
};

}  // namespace Zest
