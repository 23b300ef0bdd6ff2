/*
 * Builds the turns of the built-in player and of keyboard play as the same mouse input a player
 * would give. ChooseTurn picks a 2x2 block from the board's move list and a direction by
 * simulating a clockwise turn cell by cell. Turn turns that choice into fifteen mouse records, and
 * PlayOnBoard feeds them straight to the board's mouse handlers. KeyCursor keeps its own block
 * position and only turns once a first key has made it active.
 */
#include "game/screen/AutoPlayer.h"
#include <algorithm>
#include "game/board/HiveClassic.h"

namespace Zest {

namespace {

// The kind in cell (c, r) once the block at (col, row) has turned a quarter
// turn clockwise: top-left goes to top-right, top-right to bottom-right, and
// so on; -1 for an empty cell.
int KindAfterTurn(const HiveClassic& b, int col, int row, int c, int r) {
    // Cells outside the block keep their own position as the source.
    int sc = c, sr = r;
    if (c == col && r == row)
        sr = row + 1;  // top-left <- bottom-left
    else if (c == col + 1 && r == row)
        sc = col;  // top-right <- top-left
    else if (c == col + 1 && r == row + 1)
        sr = row;  // bottom-right <- top-right
    else if (c == col && r == row + 1)
        sc = col + 1;  // bottom-left <- bottom-right
    const HiveTile* t = b.TileAt(sc, sr);
    return t ? t->kind : -1;
}

// Counts the run of equal kinds through (c, r) in its row, then separately in its column, on the
// board as it would be after the turn. For example, kind 3 with two more 3s to its left gives n =
// 3 and a line. Kind 9 and empty cells never make a line.
bool LineThrough(const HiveClassic& b, int col, int row, int c, int r) {
    const int kind = KindAfterTurn(b, col, row, c, r);
    if (kind < 0 || kind == 9) return false;
    auto same = [&](int x, int y) { return KindAfterTurn(b, col, row, x, y) == kind; };
    int n = 1;
    for (int x = c - 1; x >= 0 && same(x, r); --x) ++n;
    for (int x = c + 1; x < b.cols && same(x, r); ++x) ++n;
    if (n >= 3) return true;
    n = 1;
    for (int y = r - 1; y >= 0 && same(c, y); --y) ++n;
    for (int y = r + 1; y < b.rows && same(c, y); ++y) ++n;
    return n >= 3;
}

MessageRecord Mouse(uint32_t message, int x, int y) {
    MessageRecord m;
    m.message = message;
    // A press, drag or release carries 1 so the board sees the left button held; a plain move
    // carries 0.
    m.wParam = message == MSG_MOUSEMOVE ? 0 : 1;  // the left button
    m.ptX = x;
    m.ptY = y;
    return m;
}

}  // namespace

bool AutoPlayer::ChooseTurn(const HiveClassic& b, uint32_t r, int& col, int& row, bool& clockwise) {
    if (b.moveList.empty()) return false;
    // The random value picks by remainder: with r = 7 and three moves, the move at index 1 is
    // used.
    const auto [c, rw] = b.moveList[r % b.moveList.size()];
    col = c;
    row = rw;
    // Clockwise only when a clockwise turn would put any of the block's four cells in a line;
    // otherwise the turn goes counter-clockwise.
    clockwise = LineThrough(b, col, row, col, row) || LineThrough(b, col, row, col + 1, row) ||
                LineThrough(b, col, row, col, row + 1) || LineThrough(b, col, row, col + 1, row + 1);
    return true;
}

AutoPlayer::TurnInput AutoPlayer::Turn(const HiveClassic& b, int col, int row, bool clockwise) {
    const int px = b.CellCentreX(col), py = b.CellCentreY(row);
    const int sign = clockwise ? 1 : -1;
    TurnInput input;
    input[0] = Mouse(MSG_MOUSEMOVE, px, py);
    input[1] = Mouse(MSG_BUTTONDOWN, px, py);
    // Records 2 to 13 drag 4, 8, ..., 48 pixels sideways, and the release at record 14 lands at
    // 48.
    for (int i = 1; i <= 12; ++i) input[size_t(1 + i)] = Mouse(MSG_MOUSEMOVE, px + sign * 4 * i, py);
    input[kTurnRecords - 1] = Mouse(MSG_BUTTONUP, px + sign * 48, py);
    return input;
}

bool AutoPlayer::PlayOnBoard(HiveClassic& b, const TurnInput& input, int col, int row) {
    b.MouseMove(input[0].ptX, input[0].ptY);
    // The first move sets the board's cursor; if it does not land on the wanted block, nothing
    // more is sent.
    if (b.cursorCol != col || b.cursorRow != row) return false;
    for (size_t i = 1; i < input.size(); ++i) {
        const MessageRecord& m = input[i];
        if (m.message == MSG_BUTTONDOWN)
            b.MouseDown(m.ptX, m.ptY, 1);
        else if (m.message == MSG_BUTTONUP)
            b.MouseUp(m.ptX, m.ptY, 1);
        else
            b.MouseDrag(m.ptX, m.ptY);
    }
    return true;
}

void KeyCursor::Move(HiveClassic& b, int dc, int dr) {
    // A board under 2x2 has no block to point at.
    if (b.cols < 2 || b.rows < 2) return;
    if (!active) {
        // On a 10-column board without a cursor, (10 - 2) / 2 = 4, so the block covers columns 4
        // and 5. The first key ignores dc and dr.
        col = b.cursorCol >= 0 ? b.cursorCol : (b.cols - 2) / 2;
        row = b.cursorRow >= 0 ? b.cursorRow : (b.rows - 2) / 2;
        active = true;
    } else {
        // The top-left cell stays at most cols - 2, so the block always fits: 0 to 8 on 10
        // columns.
        col = std::clamp(col + dc, 0, b.cols - 2);
        row = std::clamp(row + dr, 0, b.rows - 2);
    }
    Show(b);
}

void KeyCursor::Turn(HiveClassic& b, bool clockwise) {
    if (!active) {
        Move(b, 0, 0);
        return;
    }
    // Turns are taken only while the board is idle and its cursor already sits on this block.
    if (b.state != kStateIdle || b.cursorCol != col || b.cursorRow != row) return;
    AutoPlayer::PlayOnBoard(b, AutoPlayer::Turn(b, col, row, clockwise), col, row);
    // The pointer the turn used is the block itself, not the mouse.
    Show(b);
}

void KeyCursor::Show(HiveClassic& b) const {
    if (!active || b.state != kStateIdle) return;
    // Skips the hover when the board already shows this block.
    if (b.cursorCol == col && b.cursorRow == row && b.cursorVisible) return;
    b.HoverAt(b.CellCentreX(col), b.CellCentreY(row));
}

}  // namespace Zest
