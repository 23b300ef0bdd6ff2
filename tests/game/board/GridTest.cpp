/*
 * Checks the board's grid logic: layout arithmetic from a column and row count, pointer-to-block
 * hover, grabbing and turning 2x2 blocks, line detection with special tiles and obstacles, the
 * move search, level filling, and tiles falling after a clear. Most tests build a BoardRig from
 * strings, one per row with one digit per cell giving its kind. They then drive the board through
 * mouse calls, Turn or Tick and read its public fields directly. In these layouts 9 marks an
 * obstacle, '.' an empty cell, and specialMark 999 a special tile.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "tests/game/board/BoardFixture.h"

namespace Zest::test {
namespace {

// Each row pins every layout output for one size; the board is always 60 pixels per cell, so the
// expected centre is the board origin plus half its size, e.g. 10x9 gives 146 + 600/2 = 446 and 26
// + 540/2 = 296.
TEST(GridLayout, SizesPlaceBoardAndHud) {
    struct Case {
        // The cols and rows fields are inputs; all the others are the expected results of SetSize.
        int cols, rows, hudX, hudY, clockX, clockY, boardX, boardY, centreX, centreY;
    };
    const Case cases[] = {
        {10, 9, 0, 0, 610, 232, 146, 26, 446, 296},    {9, 9, 25, 0, 584, 232, 174, 26, 444, 296},
        {8, 8, 50, 16, 559, 220, 203, 54, 443, 294},   {5, 5, 126, 64, 484, 184, 289, 138, 439, 288},
        {4, 4, 151, 80, 458, 172, 317, 167, 437, 287}, {11, 10, -25, -16, 635, 244, 117, -2, 447, 298},
    };
    // One board is reused for every case, so SetSize must fully recompute the layout each time
    // without relying on a fresh object.
    FakeHost host;
    HiveClassic b(&host);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
        b.SetSize(c.cols, c.rows);
        EXPECT_EQ(b.hudX, c.hudX);
        EXPECT_EQ(b.hudY, c.hudY);
        EXPECT_EQ(b.clockX, c.clockX);
        EXPECT_EQ(b.clockY, c.clockY);
        EXPECT_EQ(b.boardX, c.boardX);
        EXPECT_EQ(b.boardY, c.boardY);
        EXPECT_EQ(b.BoardCentre(), std::make_pair(c.centreX, c.centreY));
        EXPECT_EQ(b.boardWidth, c.cols * 60);
        EXPECT_EQ(b.boardHeight, c.rows * 60);
    }
}

// A smaller board would leave old (col, row) moves and tile pointers that no longer fit, so
// SetSize must clear both lists.
TEST(GridLayout, SetSizeForgetsMovesOfTheOldBoard) {
    BoardRig rig;
    rig.Layout({"1211", "0345", "5432"});
    rig.board->FindMoves();
    ASSERT_FALSE(rig.board->moveList.empty());
    rig.board->SetSize(5, 5);
    EXPECT_TRUE(rig.board->moveList.empty());
    EXPECT_TRUE(rig.board->moveTiles.empty());
}

// On the 10x9 board the cells span x 146..745 and y 26..565; the expected values show that the
// right and bottom edges are inclusive, and that a point in the last column or row picks the block
// starting one cell earlier. For example, x 686 lies in cell 9, which gives block column 8.
TEST(GridHover, PointerPicksTheBlockThatEndsThere) {
    FakeHost host;
    HiveClassic b(&host);
    b.SetSize(10, 9);
    struct Case {
        int x, y, col, row;
        bool visible;
    };
    // Off-board points report -1, -1 and hide the cursor; (300, 400) is 154 and 374 pixels into
    // the board, which is block (2, 6).
    const Case cases[] = {{146, 26, 0, 0, true},    {746, 566, 8, 7, true},    {686, 26, 8, 0, true},
                          {145, 26, -1, -1, false}, {747, 100, -1, -1, false}, {300, 400, 2, 6, true}};
    // HoverAt is called repeatedly on the same board, so a miss must reset the cursor rather than
    // keep the previous hit.
    for (const Case& c : cases) {
        b.HoverAt(c.x, c.y);
        EXPECT_EQ(b.cursorCol, c.col) << c.x << "," << c.y;
        EXPECT_EQ(b.cursorRow, c.row) << c.x << "," << c.y;
        EXPECT_EQ(b.cursorVisible, c.visible);
    }
}

// A 10x9 board where nothing lines up, so turns of block (0,0) only move tiles.
std::vector<std::string> Checker() {
    // Kind is (c + 2r) mod 5, so side neighbours differ by 1 and vertical neighbours by 2, and no
    // two adjacent cells share a kind.
    std::vector<std::string> rows;
    for (int r = 0; r < 9; ++r) {
        std::string s;
        for (int c = 0; c < 10; ++c) s += char('0' + (c + 2 * r) % 5);
        rows.push_back(s);
    }
    return rows;
}

// (176, 56) is the centre of cell (0,0); block (0,0) turns about the corner shared by its four
// cells, (206, 86), and the radius is the distance to each cell centre, 30 * sqrt(2) = 42.4264.
TEST(GridTurn, GrabSetsCentreRadiusAndStartPositions) {
    BoardRig rig;
    rig.Layout(Checker());
    HiveClassic& b = *rig.board;
    b.MouseMove(176, 56);
    b.MouseDown(176, 56, 1);
    EXPECT_EQ(b.state, kStateDragging);
    EXPECT_FLOAT_EQ(b.blockCentreX, 206);
    EXPECT_FLOAT_EQ(b.blockCentreY, 86);
    EXPECT_NEAR(b.blockRadius, 42.4264, 1e-4);
    // Start positions follow the order TL, TR, BR, BL, which is the same clockwise order used by
    // the permutation test below.
    const std::pair<int, int> expected[4] = {{146, 26}, {206, 26}, {206, 86}, {146, 86}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.startPos[i], expected[i]);
    EXPECT_EQ(b.grabbed[0]->frame, 1);  // grabbed look
}

// The block centre is (206, 86); each check fakes the previous pointer position and then moves a
// little to show how the sign of the returned angle follows the direction of travel on screen.
TEST(GridTurn, DragAngleSignsFollowTheScreen) {
    BoardRig rig;
    rig.Layout(Checker());
    HiveClassic& b = *rig.board;
    b.MouseMove(176, 56);
    b.MouseDown(176, 56, 1);
    b.lastMouseX = 206;
    b.lastMouseY = 50;
    EXPECT_GT(b.DragAngle(210, 50), 0);  // right, above the centre
    b.lastMouseY = 120;
    EXPECT_LT(b.DragAngle(210, 120), 0);  // right, below
    b.lastMouseX = 240;
    b.lastMouseY = 86;
    EXPECT_GT(b.DragAngle(240, 90), 0);  // down, right of the centre
    b.lastMouseX = 170;
    EXPECT_LT(b.DragAngle(170, 90), 0);  // down, left
    EXPECT_NEAR(b.DragAngle(171, 86), 1.86, 1e-9);
}

// q counts quarter turns: q = 3 moves each tile one place clockwise (TL to TR), q = 1 one place
// the other way, and q = 0 and q = 4 change nothing.
TEST(GridTurn, PermutationTableAndInverse) {
    struct Case {
        int q;
        const char* result;  // TL TR BR BL after the turn of [0,1,2,3]
    };
    const Case cases[] = {{3, "3012"}, {1, "1230"}, {2, "2301"}, {4, "0123"}, {0, "0123"}};
    for (const Case& c : cases) {
        BoardRig rig;
        rig.Layout({"01", "32"});
        HiveClassic& b = *rig.board;
        b.cursorCol = b.cursorRow = 0;
        b.TurnBlock(c.q, true);
        const HiveTile* cells[4] = {b.TileAt(0, 0), b.TileAt(1, 0), b.TileAt(1, 1), b.TileAt(0, 1)};
        std::string got;
        for (const HiveTile* t : cells) got += char('0' + t->kind);
        EXPECT_EQ(got, c.result) << "q=" << c.q;
        // After a turn, every tile and back tile must carry the column, row and pixel position of
        // its new cell, not of the cell it came from.
        const int cc[4] = {0, 1, 1, 0}, rr[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cells[i]->col, cc[i]);
            EXPECT_EQ(cells[i]->row, rr[i]);
            EXPECT_EQ(b.BackAt(cc[i], rr[i])->col, cc[i]);
            EXPECT_FLOAT_EQ(cells[i]->x, float(b.boardX + 60 * cc[i]));
            EXPECT_FLOAT_EQ(b.BackAt(cc[i], rr[i])->y, float(b.boardY + 60 * rr[i]));
        }
        // Turning the remaining 4 - q quarters must restore the starting layout, whatever value q
        // had.
        b.TurnBlock(4 - c.q, false);
        EXPECT_EQ(rig.Kinds(), (std::vector<std::string>{"01", "32"}));
    }
}

// With TL = 1, TR = 2, BL = 0, BR = 3, a clockwise turn yields 0 1 in the block's top row, so row
// 0 reads 0111 and holds three 1s.
TEST(GridTurn, ClockwiseDragMakesALine) {
    BoardRig rig;
    // Turning block (0,0) clockwise brings the 1 at TL to TR, next to 1 1.
    rig.Layout({"1211", "0345", "5432"});
    rig.board->FindMoves();
    rig.Turn(0, 0, 48);
    EXPECT_EQ(rig.board->state, kStateMatched);
    EXPECT_EQ(rig.Kinds()[0], "0111");
    EXPECT_EQ(rig.board->matchList.size(), 3u);
    EXPECT_EQ(rig.host.Count("HIVE_SFX_INVALID"), 0);
}

// Twelve 4-pixel drags to the left from the centre of cell (0,0) add up to the same 48 pixels as
// Turn, but in the opposite direction.
TEST(GridTurn, CounterClockwiseDragTurnsTheOtherWay) {
    BoardRig rig;
    rig.Layout(Checker());
    auto before = rig.Kinds();
    HiveClassic& b = *rig.board;
    const HiveTile* tr = b.TileAt(1, 0);
    b.MouseMove(176, 56);
    b.MouseDown(176, 56, 1);
    for (int i = 1; i <= 12; ++i) b.MouseDrag(176 - 4 * i, 56);
    EXPECT_EQ(b.SnapAngle(), 270);
    // The turn fails, so the kinds and tile pointers are restored at once; only the drawn angle
    // animates back, and its speed sign is opposite to the clockwise case.
    b.MouseUp(128, 56, 1);
    // Not a line: the cells are restored at once and the block turns back.
    EXPECT_EQ(b.state, kStateTurningBack);
    EXPECT_EQ(rig.Kinds(), before);
    EXPECT_EQ(b.TileAt(1, 0), tr);
    EXPECT_DOUBLE_EQ(b.blockTurnSpeed, 240);
    EXPECT_DOUBLE_EQ(b.blockAngle, 90);
}

// A failed clockwise turn plays one invalid sound and then animates back at -240 over 38 or 39
// ticks, ending with the tiles exactly on their cells.
TEST(GridTurn, InvalidTurnTurnsBackAt240DegreesPerSecond) {
    BoardRig rig;
    rig.Layout(Checker());
    const auto before = rig.Kinds();
    rig.Turn(0, 0, 48);
    HiveClassic& b = *rig.board;
    EXPECT_EQ(b.state, kStateTurningBack);
    EXPECT_DOUBLE_EQ(b.blockTurnSpeed, -240);
    EXPECT_EQ(rig.host.Count("HIVE_SFX_INVALID"), 1);
    int ticks = 0;
    while (b.state == kStateTurningBack && ticks < 100) {
        rig.Tick();
        ++ticks;
    }
    EXPECT_GE(ticks, 38);
    EXPECT_LE(ticks, 39);
    EXPECT_EQ(rig.Kinds(), before);
    EXPECT_FLOAT_EQ(b.TileAt(0, 0)->x, 146);
    EXPECT_FLOAT_EQ(b.TileAt(1, 0)->y, 26);
    rig.Tick();
    // The full sequence of states the rig recorded is pinned, including the return to the first
    // state after the extra tick.
    EXPECT_EQ(rig.StatePath(), (std::vector<int>{1, 10, 11, 0, 1}));
}

// A 20-pixel drag snaps to 0 degrees, so there is nothing to turn back, and a single tick moves
// the board straight to settling.
TEST(GridTurn, ShortDragIsInvalidAndSettlesNextTick) {
    BoardRig rig;
    rig.Layout(Checker());
    rig.Turn(0, 0, 20);
    EXPECT_EQ(rig.board->SnapAngle(), 0);
    EXPECT_EQ(rig.board->state, kStateTurningBack);
    EXPECT_EQ(rig.host.Count("HIVE_SFX_INVALID"), 1);
    rig.Tick();
    EXPECT_EQ(rig.board->state, kStateSettle);
}

// The 9 at (1,0) lies inside block (0,0), so the press is ignored: the state stays idle and the
// tile keeps frame 0 rather than the grabbed look.
TEST(GridTurn, BlockWithObstacleIsNotGrabbed) {
    BoardRig rig;
    rig.Layout({"091", "234", "012"});
    rig.board->MouseMove(rig.CellCentreX(0), rig.CellCentreY(0));
    rig.board->MouseDown(rig.CellCentreX(0), rig.CellCentreY(0), 1);
    EXPECT_EQ(rig.board->state, kStateIdle);
    EXPECT_EQ(rig.board->TileAt(0, 0)->frame, 0);
}

// The two runs share the tile at (2,2), and it is counted only once: 3 + 3 - 1 = 5.
TEST(GridLines, LOfThreeAndThreeClearsFiveTiles) {
    BoardRig rig;
    // Block (1,2) clockwise brings a 7 to (2,2): row 2 reads 777 and column 2 too.
    rig.Layout({"01723", "23701", "47577", "10620"});
    rig.Turn(1, 2, 48);
    ASSERT_EQ(rig.board->state, kStateMatched);
    EXPECT_EQ(rig.board->matchList.size(), 5u);
}

// The scan starts at the checked tile, walks left, then walks right, so the order is (2,0), (1,0),
// (0,0), (3,0), (4,0).
TEST(GridLines, RowOfFiveFoundWholeFromItsMiddle) {
    BoardRig rig;
    rig.Layout({"11111", "23402", "40234"});
    rig.board->checkList = {rig.board->TileAt(2, 0)};
    ASSERT_TRUE(rig.board->FindMatches());
    EXPECT_EQ(rig.board->matchList.size(), 5u);
    EXPECT_EQ(rig.board->matchList[0], rig.board->TileAt(2, 0));
    EXPECT_EQ(rig.board->matchList[1], rig.board->TileAt(1, 0));  // left scan first
    EXPECT_EQ(rig.board->matchList[3], rig.board->TileAt(3, 0));
}

TEST(GridLines, RunScanPassesOverEmptyCells) {
    BoardRig rig;
    rig.Layout({"1.11", "2340"});
    rig.board->checkList = {rig.board->TileAt(0, 0)};
    EXPECT_TRUE(rig.board->FindMatches());
    EXPECT_EQ(rig.board->matchList.size(), 3u);
}

// Only the 2 at (0,0) takes part in the line. The expansion adds any 2s not already matched, and
// there are none here, while the special 1 at (3,0) is not expanded.
TEST(GridLines, SpecialClearsItsKindOnceWithoutChaining) {
    BoardRig rig;
    rig.Layout({"2221", "1131", "3113", "1331"});
    HiveClassic& b = *rig.board;
    b.TileAt(0, 0)->specialMark = 999;
    b.TileAt(3, 0)->specialMark = 999;  // a 1 brought in by the expansion
    b.checkList = {b.TileAt(1, 0)};
    ASSERT_TRUE(b.FindMatches());
    // The line of 2s, then every 2 in cell order; the special 1 does not expand.
    ASSERT_EQ(b.matchList.size(), 3u + 0u);
    for (const HiveTile* t : b.matchList) EXPECT_EQ(t->kind, 2);
}

// Cell index is col + row * 4, so (1,1) gives 5 and (3,3) gives 15; the expected list contains
// every 5 on the board.
TEST(GridLines, SpecialInLineAddsAllOfKindInCellOrder) {
    BoardRig rig;
    rig.Layout({"5553", "3531", "1315", "5135"});
    HiveClassic& b = *rig.board;
    b.TileAt(1, 0)->specialMark = 999;
    b.checkList = {b.TileAt(0, 0)};
    ASSERT_TRUE(b.FindMatches());
    std::vector<int> cells;
    for (const HiveTile* t : b.matchList) cells.push_back(t->col + t->row * 4);
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 5, 11, 12, 15}));
}

// Check order matters: (0,0) finds 111 first, the obstacle at (3,0) then makes FindMatches return
// false and empties checkList, and (1,1) is never examined.
TEST(GridLines, ObstacleInCheckListEndsTheTestButKeepsEarlierLines) {
    BoardRig rig;
    rig.Layout({"1119", "2340"});
    HiveClassic& b = *rig.board;
    b.checkList = {b.TileAt(0, 0), b.TileAt(3, 0), b.TileAt(1, 1)};
    EXPECT_FALSE(b.FindMatches());
    EXPECT_TRUE(b.checkList.empty());
    EXPECT_EQ(b.matchList.size(), 3u);
}

// moveList holds one (col, row) entry per successful quarter turn, so a block listed twice means
// that both directions make a line.
TEST(GridMoves, ListsBlocksTwiceSkipsObstaclesAndHalfTurns) {
    {
        BoardRig rig;  // both turns of block (1,0) make a line of 3s
        rig.Layout({"03133", "24301", "40212"});
        rig.board->FindMovesScan();
        const auto& m = rig.board->moveList;
        EXPECT_EQ(std::count(m.begin(), m.end(), std::make_pair(1, 0)), 2);
    }
    {
        BoardRig rig;  // the same with an obstacle in the block
        rig.Layout({"03133", "29301", "40212"});
        rig.board->FindMoves();
        for (auto [c, r] : rig.board->moveList) EXPECT_FALSE(c <= 1 && r <= 1) << c << "," << r;
    }
    {
        BoardRig rig;  // only a half turn of (0,0) makes 111 across the top
        rig.Layout({"231", "114"});
        EXPECT_FALSE(rig.board->FindMoves());
        EXPECT_TRUE(rig.board->moveList.empty());
    }
}

// cols runs 2..10 and rows 2..9, with sizes rejected by PlayableSize skipped. About 1 in 40 cells
// is an obstacle and 1 in 30 special. The fast search must give the same moves and tiles as the
// scan, and must leave the layer order, the cell indices and the match and check lists unchanged.
TEST(GridMoves, FastSearchMatchesTheScanAndLeavesTheBoardAlone) {
    FakeHost host;
    host.rng.SRand(99);
    for (int trial = 0; trial < 300; ++trial) {
        HiveClassic b(&host);
        const int cols = 2 + trial % 9, rows = 2 + (trial / 9) % 8;
        if (!LevelDef::PlayableSize(cols, rows)) continue;
        b.SetSize(cols, rows);
        const int kinds = 3 + trial % 4;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                int k = int(host.rng.Next() % kinds);
                if (host.rng.Next() % 40 == 0) k = 9;
                b.PlaceTile(c, r, k, host.rng.Next() % 30 == 0 ? 999 : 0);
            }
        std::vector<HiveTile*> layer = b.tileLayer;
        b.FindMoves();
        const auto fast = b.moveList;
        const auto fastTiles = b.moveTiles;
        b.FindMovesScan();
        ASSERT_EQ(fast, b.moveList) << "trial " << trial;
        ASSERT_EQ(fastTiles, b.moveTiles);
        ASSERT_EQ(layer, b.tileLayer);
        for (int i = 0; i < b.count; ++i) ASSERT_EQ(b.tileLayer[i]->col + b.tileLayer[i]->row * cols, i);
        EXPECT_TRUE(b.matchList.empty());
        EXPECT_TRUE(b.checkList.empty());
    }
}

// Reports any three equal kinds in a row or column; it expects a tile in every cell, because empty
// cells would be dereferenced.
bool HasRunOfThree(const HiveGrid& b) {
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) {
            const int k = b.TileAt(c, r)->kind;
            if (c + 2 < b.cols && b.TileAt(c + 1, r)->kind == k && b.TileAt(c + 2, r)->kind == k) return true;
            if (r + 2 < b.rows && b.TileAt(c, r + 1)->kind == k && b.TileAt(c, r + 2)->kind == k) return true;
        }
    return false;
}

// Weights are split evenly and the remainder goes to kind 0, so they always total 100; with 3
// kinds they are 34, 33, 33. The table is then filled with each kind repeated by its weight.
TEST(GridFill, FilledBoardsHaveNoLineAndAMove) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        BoardRig rig;
        rig.host.rng.SRand(seed);
        const int kinds = 3 + seed % 4;
        std::fill(rig.host.level.weights, rig.host.level.weights + 10, 0);
        for (int k = 0; k < kinds; ++k) rig.host.level.weights[k] = 100 / kinds + (k == 0 ? 100 % kinds : 0);
        rig.host.level.numCols = 4 + seed % 7;
        rig.host.level.numRows = 4 + seed % 6;
        rig.host.level.hasSpecial = false;
        LevelDef& l = rig.host.level;
        // Rebuild the table from the weights as loading would.
        std::fill(l.kindTable, l.kindTable + 100, -1);
        int n = 0;
        for (int k = 0; k < 10; ++k)
            for (int w = 0; w < l.weights[k] && n < 100; ++w) l.kindTable[n++] = k;
        rig.board->SetupLevel(l);
        HiveClassic& b = *rig.board;
        SCOPED_TRACE(seed);
        EXPECT_EQ(b.state, kStateSettle);
        EXPECT_FALSE(HasRunOfThree(b));
        EXPECT_FALSE(b.moveList.empty());
        // All fresh tiles and back tiles are tinted, and so fade in instead of drawing opaque.
        for (int i = 0; i < b.count; ++i) {
            EXPECT_TRUE(b.tileLayer[i]->tinted);
            EXPECT_TRUE(b.backLayer[i]->tinted);
        }
    }
}

// Half the table is kind 0 and half kind 1, which makes accidental lines likely; filling must
// still end with no line, a move available, and at least one attempt counted.
TEST(GridFill, TwoKindsNeverHang) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        BoardRig rig;
        rig.host.rng.SRand(seed);
        LevelDef& l = rig.host.level;
        std::fill(l.kindTable, l.kindTable + 100, 1);
        std::fill(l.kindTable, l.kindTable + 50, 0);
        l.numCols = 10;
        l.numRows = 9;
        rig.board->SetupLevel(l);
        EXPECT_FALSE(HasRunOfThree(*rig.board));
        EXPECT_FALSE(rig.board->moveList.empty());
        EXPECT_GE(rig.board->fillAttempts, 1);
    }
}

// Nine kinds of weight 11 fill table slots 0..98, and the draws 0, 11, ..., 88 each land on the
// first slot of a different kind.
TEST(GridFill, MovelessFillsAreFreedAndTheCapFallsBackToTheDefaultMix) {
    BoardRig rig;
    LevelDef& l = rig.host.level;
    // Nine kinds, one per cell of a 3 x 3 board: never a line, never a move.
    std::fill(l.weights, l.weights + 10, 0);
    std::fill(l.weights, l.weights + 9, 11);
    l.BuildKindTable();
    l.numCols = 3;
    l.numRows = 3;
    int draws = 0;
    Rand later(3);
    // The first 27 draws are three full 3x3 fills of nine distinct kinds, so the first three
    // attempts have no move and the cap of three is passed before the seeded draws take over.
    l.random = [&] { return ++draws <= 27 ? uint32_t((draws - 1) % 9 * 11) : later.Next(); };
    HiveClassic& b = *rig.board;
    b.maxFillAttempts = 3;
    b.SetupLevel(l);
    EXPECT_GT(b.fillAttempts, 3);
    EXPECT_FALSE(b.moveList.empty());
    EXPECT_FALSE(HasRunOfThree(b));
    // Only this board's tiles and the overlay are alive.
    EXPECT_EQ(b.allTiles.size(), size_t(2 * b.count + 1));
}

// Seventy tiles in one run check that match collection grows as needed instead of stopping at a
// fixed count; the alternating rows below cannot form lines.
TEST(GridMatch, RunLongerThanAnyArrayOnTheStack) {
    BoardRig rig;
    std::string alike(70, '0'), mixed;
    for (int i = 0; i < 70; ++i) mixed += char('1' + i % 2);
    rig.Layout({alike, mixed, mixed});
    HiveClassic& b = *rig.board;
    b.checkList = {b.TileAt(35, 0)};
    ASSERT_TRUE(b.FindMatches());
    EXPECT_EQ(b.matchList.size(), 70u);
}

// The three 4s at rows 5 to 7 are removed. The five tiles above fall three rows, and three new 2s,
// forced by the kind table, enter above the board.
TEST(GridFall, ColumnFallsAndNewTilesDropInFromAbove) {
    BoardRig rig;
    // One column of 9 rows with a line at rows 5-7 (kind 4).
    rig.Layout({"0", "1", "2", "3", "0", "4", "4", "4", "1"});
    HiveClassic& b = *rig.board;
    std::vector<HiveTile*> old;
    for (int r = 0; r < 5; ++r) old.push_back(b.TileAt(0, r));
    b.checkList = {b.TileAt(0, 6)};
    ASSERT_TRUE(b.FindMatches());
    std::fill(rig.host.level.kindTable, rig.host.level.kindTable + 100, 2);
    b.RemoveMatched();
    b.DropTiles();
    EXPECT_TRUE(rig.host.timerStopped);
    // fallList holds the old tiles from the bottom up, then the new tiles from the nearest to the
    // farthest above, e.g. row -1 at boardY - 60.
    ASSERT_EQ(b.fallList.size(), 8u);
    for (int i = 0; i < 5; ++i) {
        HiveTile* t = b.fallList[i];
        EXPECT_EQ(t, old[4 - i]);
        // Each target is only one cell below the current position, so a fall of three rows takes
        // several steps.
        EXPECT_EQ(t->targetY, int(t->y) + 60);
        EXPECT_FLOAT_EQ(t->speed, 3.0f);
        EXPECT_FLOAT_EQ(t->accel, 3.75f);
    }
    std::vector<HiveTile*> fresh(b.fallList.begin() + 5, b.fallList.end());
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FLOAT_EQ(fresh[k - 1]->y, float(b.boardY - 60 * k));
        EXPECT_EQ(fresh[k - 1]->row, -k);
    }
    // A tile exactly on its target has not arrived.
    for (HiveTile* t : b.fallList) {
        t->y = float(t->targetY);
        t->speed = t->accel = 0;
    }
    rig.Tick(0);
    ASSERT_EQ(b.state, kStateFalling);
    EXPECT_EQ(b.fallList.front()->row, 4);
    for (HiveTile* t : b.fallList) {
        t->speed = 3.0f;
        t->accel = 3.75f;
    }
    // The speeds are restored and the board is ticked until every tile lands, with a limit of 400
    // ticks.
    for (int i = 0; i < 400 && !b.fallList.empty(); ++i) rig.Tick();
    EXPECT_EQ(rig.Kinds(), (std::vector<std::string>{"2", "2", "2", "0", "1", "2", "3", "0", "1"}));
    // The landed tiles are new tiles waiting in checkList; the fallen ones are gone.
    EXPECT_EQ(b.checkList.size(), 8u);
    // None of the old tile objects remain in allTiles after landing.
    for (HiveTile* t : old)
        EXPECT_EQ(std::find_if(b.allTiles.begin(), b.allTiles.end(), [t](const auto& own) { return own.get() == t; }),
                  b.allTiles.end());
}

}  // namespace
}  // namespace Zest::test
