/*
 * Tests the HiveClassic board on a BoardRig. It covers match and bonus scoring, cascades driven by
 * scripted tile kinds, and reduced motion giving the same game. It also covers state traces for
 * turns, level end, time up and out of moves, hint timing and placement, the measured time step,
 * and save and restore. Tests first lay out a board, then turn a block with the mouse and tick
 * until the board settles, checking what the fake host recorded. State paths are compared as the
 * numbers the board uses.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "game/players/SavedGame.h"
#include "tests/game/board/BoardFixture.h"

namespace Zest::test {
namespace {

// Block (0,0) turned clockwise makes 1111 across the top row.
const std::vector<std::string> kFour = {"12110", "13402", "04234"};
// Block (0,0) turned clockwise makes 333 at columns 1-3 of the top row and
// leaves a 0 at the top-left, so three new 0s would make a line of four.
const std::vector<std::string> kThree = {"32331", "04124", "12412"};

// New tiles take kind r mod 5 of each scripted r.
void ScriptKinds(FakeHost& host, std::initializer_list<uint32_t> kinds) {
    // The first 100 kind-table entries follow i % 5, and the given values are queued after any
    // already waiting.
    for (int i = 0; i < 100; ++i) host.level.kindTable[i] = i % 5;
    for (uint32_t k : kinds) host.scriptedRand.push_back(k);
}

// The turn completes four 1s at once, so the board is matched as soon as the mouse is released.
// The first tick then scores 10 per tile plus a swarm bonus of 400 for four tiles.
TEST(ClassicScoring, TurnOfFourScoresTilesAndSwarmBonus) {
    BoardRig rig;
    rig.Layout(kFour);
    rig.Turn(0, 0, 48);
    ASSERT_EQ(rig.board->state, kStateMatched);
    rig.Tick();
    FakeHost& h = rig.host;
    EXPECT_EQ(h.scoreDeltas, (std::vector<int>{10, 10, 10, 10, 400}));
    ASSERT_EQ(h.smallTexts.size(), 4u);
    std::vector<int> xs;
    for (const auto& t : h.smallTexts) {
        EXPECT_EQ(t.text, "10");
        // Each small score text sits 16 pixels below the board's top.
        EXPECT_EQ(t.y, rig.board->boardY + 16);
        xs.push_back(t.x);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<int>{319, 379, 439, 499}));  // 30 + each cell's x
    ASSERT_EQ(h.texts.size(), 1u);
    EXPECT_EQ(h.texts[0].text, "Swarm Bonus: 400");
    // The swarm bonus text is centred on the board.
    EXPECT_EQ(std::make_pair(h.texts[0].x, h.texts[0].y), rig.board->BoardCentre());
    EXPECT_EQ(h.sounds, (std::vector<std::string>{"HIVE_SFX_MATCH", "HIVE_SFX_BONUS2"}));
    // The goal gains one per matched tile, and the player's own line counts as the first cascade.
    EXPECT_EQ(h.goal, 4);
    EXPECT_EQ(rig.board->cascadeCount, 1);
    EXPECT_EQ(rig.board->state, kStateClearing);
}

// The score per tile can change, but the small text shown stays "10".
TEST(ClassicScoring, SmallTextIsAlwaysTen) {
    BoardRig rig;
    rig.board->scoring.scorePerMatchTile = 25;
    rig.Layout(kFour);
    rig.Turn(0, 0, 48);
    rig.Tick();
    EXPECT_EQ(rig.host.scoreDeltas.front(), 25);
    EXPECT_EQ(rig.host.smallTexts.front().text, "10");
}

TEST(ClassicScoring, BonusTables) {
    // The swarm bonus is 100 per tile from four tiles on, capped at 1000. The cascade bonus is 100
    // per cascade from two on, also capped at 1000, and zero below that.
    const std::pair<int, int> swarm[] = {{3, 0}, {4, 400}, {5, 500}, {9, 900}, {10, 1000}, {14, 1000}};
    for (auto [n, bonus] : swarm) EXPECT_EQ(HiveClassic::SwarmBonus(n), bonus) << n;
    const std::pair<int, int> cascade[] = {{0, 0}, {1, 0}, {2, 200}, {3, 300}, {9, 900}, {10, 1000}, {15, 1000}};
    for (auto [c, bonus] : cascade) EXPECT_EQ(HiveClassic::CascadeBonus(c), bonus) << c;
}

TEST(ClassicScoring, CascadeScoresButDoesNotCountTowardsTheGoal) {
    BoardRig rig;
    rig.Layout(kThree);
    // First drop: three 0s make 0000 on the top row; then safe kinds, drawn
    // for columns 1, 0, 2, 3 in the order the cascade found them.
    ScriptKinds(rig.host, {0, 0, 0, 4, 2, 2, 4});
    rig.Turn(0, 0, 48);
    ASSERT_EQ(rig.board->state, kStateMatched);
    ASSERT_GT(rig.RunUntilIdle(), 0);
    FakeHost& h = rig.host;
    // Only the player's three 3s count towards the goal; the four 0s of the cascade do not. The
    // score is 3 x 10, then 4 x 10 with a swarm bonus of 400, then a cascade bonus of 200 for a
    // cascade count of 2.
    EXPECT_EQ(h.goal, 3);
    EXPECT_EQ(h.score, 30 + 40 + 400 + 200);
    EXPECT_EQ(h.Count("HIVE_SFX_CASCADE"), 1);
    EXPECT_EQ(h.Count("HIVE_SFX_BONUS"), 1);
    ASSERT_FALSE(h.texts.empty());
    EXPECT_EQ(h.texts.back().text, "Cascade Bonus");
    const auto path = rig.StatePath();
    // Compared with the plain turn traced in ValidTurnTrace, the pair 4, 5 shows twice here: once
    // for the player's line and once for the cascade.
    const std::vector<int> head = {1, 10, 3, 4, 5, 4, 5, 6};
    ASSERT_GE(path.size(), head.size());
    EXPECT_EQ(std::vector<int>(path.begin(), path.begin() + 8), head);
    EXPECT_FALSE(h.timerStopped);
}

// Three 3s follow the 0s, so the cascade count reaches 3 and the bonus is 300. The score is 30 for
// the player's line, 40 + 400 for the four 0s, 30 for the 3s with no swarm bonus for three, and
// 300.
TEST(ClassicScoring, TwoCascadesGiveACascadeBonusOfThreeHundred) {
    BoardRig rig;
    rig.Layout(kThree);
    // 000 + the 0 left of them; then 333 on the top row; then safe kinds.
    ScriptKinds(rig.host, {0, 0, 0, 3, 3, 3, 4, 4, 2, 0});
    rig.Turn(0, 0, 48);
    ASSERT_GT(rig.RunUntilIdle(), 0);
    FakeHost& h = rig.host;
    EXPECT_EQ(h.Count("HIVE_SFX_CASCADE"), 2);
    EXPECT_EQ(h.goal, 3);
    ASSERT_FALSE(h.texts.empty());
    EXPECT_EQ(h.texts.back().text, "Cascade Bonus");
    EXPECT_EQ(h.scoreDeltas.back(), 300);
    EXPECT_EQ(h.score, 30 + 40 + 400 + 30 + 300);
}

// The board holds five 3s, two of them in the bottom row. Turning a line with the marked tile
// clears all five, so the goal is 5 and the last score is SwarmBonus(5), 500.
TEST(ClassicScoring, SpecialTileClearsItsWholeKind) {
    BoardRig rig;
    rig.Layout({"32331", "04124", "32432"});
    rig.board->TileAt(2, 0)->specialMark = 999;
    rig.Turn(0, 0, 48);
    rig.Tick();
    EXPECT_EQ(rig.host.goal, 5);
    EXPECT_EQ(rig.host.scoreDeltas.back(), 500);
}

// Less motion only hides flights: the same turns give the same states,
// scores, board and timing, up to the end of the level.
TEST(ClassicMotion, ReducedMotionPlaysTheSameGame) {
    struct Run {
        std::vector<int> path, deltas;
        std::vector<std::string> kinds, sounds;
        int idleTicks = 0, endTicks = 0, goal = 0;
    };
    // Plays the same scripted level with reduced motion on or off and returns everything
    // observable for comparison.
    auto play = [](bool reduce) {
        BoardRig rig;
        rig.board->SetReduceMotion(reduce);
        rig.Layout(kThree);
        rig.host.goalMax = 6;
        // All motion entries are set alike, so the two runs differ only in the reduce flag.
        rig.host.motion.fill(MotionDef{0, 0, 6, 30, 10});
        ScriptKinds(rig.host, {0, 0, 0, 3, 3, 3, 4, 4, 2, 0});
        Run r;
        rig.Turn(0, 0, 48);
        r.idleTicks = rig.RunUntilIdle();
        r.kinds = rig.Kinds();
        // 24041 / 42124 / 12412: block (1, 1) clockwise makes 222 in the
        // middle row and fills the goal.
        rig.Turn(1, 1, 48);
        // Ticks until the host is first asked whether the level is complete, giving up after 3000
        // ticks.
        while (rig.host.checkLevelCompletes == 0 && r.endTicks < 3000) {
            rig.Tick();
            ++r.endTicks;
        }
        r.path = rig.StatePath();
        r.deltas = rig.host.scoreDeltas;
        r.sounds = rig.host.sounds;
        r.goal = rig.host.goal;
        EXPECT_EQ(rig.board->ReduceMotion(), reduce);
        return r;
    };
    const Run off = play(false), on = play(true);
    EXPECT_GT(off.idleTicks, 0);
    EXPECT_EQ(off.kinds, (std::vector<std::string>{"24041", "42124", "12412"}));
    EXPECT_EQ(off.goal, 6);
    EXPECT_EQ(off.deltas.back(), 10);
    EXPECT_LT(off.endTicks, 3000);
    // Reduced motion must match full motion on tick counts, board, states, scores and sounds.
    EXPECT_EQ(on.idleTicks, off.idleTicks);
    EXPECT_EQ(on.kinds, off.kinds);
    EXPECT_EQ(on.path, off.path);
    EXPECT_EQ(on.deltas, off.deltas);
    EXPECT_EQ(on.sounds, off.sounds);
    EXPECT_EQ(on.endTicks, off.endTicks);
}

// The kinds 4, 2, 4 refill the three cleared cells without making a new line. So the path runs
// once through the states and starts and ends at the idle state set by Layout, with a single save
// made in state 0 and the level timer started once.
TEST(ClassicStates, ValidTurnTrace) {
    BoardRig rig;
    rig.Layout(kThree);
    ScriptKinds(rig.host, {4, 2, 4});
    rig.Turn(0, 0, 48);
    ASSERT_GT(rig.RunUntilIdle(), 0);
    EXPECT_EQ(rig.StatePath(), (std::vector<int>{1, 10, 3, 4, 5, 6, 0, 1}));
    EXPECT_EQ(rig.host.statesAtSave, (std::vector<int>{0}));
    EXPECT_EQ(rig.host.timerStarts, 1);
    EXPECT_FALSE(rig.host.timerStopped);
    // No cascade, no cascade bonus.
    EXPECT_EQ(rig.host.Count("HIVE_SFX_BONUS"), 0);
}

// Counts the ticks spent clearing after the first tick scored the line.
TEST(ClassicStates, ClearingWaitsForBurstsRunningAtDoubleSpeed) {
    BoardRig rig;
    rig.Layout(kThree);
    ScriptKinds(rig.host, {4, 2, 4});
    rig.Turn(0, 0, 48);
    rig.Tick();
    int clearing = 0;
    while (rig.board->state == kStateClearing && clearing < 500) {
        rig.Tick();
        ++clearing;
    }
    // 140 updates of a burst, two per tick.
    EXPECT_GE(clearing, 68);
    EXPECT_LE(clearing, 71);
    // Falling tiles move twice per tick: 3 then 3.0375 pixels.
    ASSERT_FALSE(rig.board->fallList.empty());
    HiveTile* t = rig.board->fallList.front();
    const float y0 = t->y;
    rig.Tick();
    EXPECT_GE(t->y - y0, 6.0f);
}

// A goal maximum of 3 means the player's three-tile line ends the level on the first tick. The
// expected list holds the other twelve of the fifteen tiles, from index 14 down to 0, skipping the
// matched indexes 1 to 3.
TEST(ClassicStates, LevelEndsAsSoonAsTheGoalFills) {
    BoardRig rig;
    rig.Layout(kThree);
    rig.host.goalMax = 3;
    rig.host.motion.fill(MotionDef{0, 0, 20, 0, 10});
    rig.Turn(0, 0, 48);
    std::vector<HiveTile*> expected;
    for (int i = 14; i >= 0; --i)
        if (i < 1 || i > 3) expected.push_back(rig.board->tileLayer[i]);
    rig.Tick();
    HiveClassic& b = *rig.board;
    EXPECT_EQ(b.state, kStateLevelDone);
    EXPECT_TRUE(b.levelOver);
    EXPECT_EQ(b.endKind, 1);
    // One save, made in state 0, before the level-done state.
    EXPECT_EQ(rig.host.statesAtSave, (std::vector<int>{0}));
    EXPECT_EQ(rig.host.texts.back().text, "Level Complete");
    EXPECT_TRUE(rig.host.timePaused);
    EXPECT_TRUE(rig.host.alertStopped);
    EXPECT_EQ(rig.host.sounds.back(), "HIVE_SFX_LEVEL_CLEAR");
    // The end effect must queue the remaining tiles in that reverse order, and no tile is left
    // falling.
    EXPECT_EQ(b.endFx.waiting, expected);
    EXPECT_TRUE(b.fallList.empty());
    EXPECT_EQ(rig.StatePath(), (std::vector<int>{1, 10, 3, 4, 0, 7}));
    int ticks = 0;
    // The end effect must still be running until the host is first asked about completion.
    while (rig.host.checkLevelCompletes == 0 && ticks < 2000) {
        ASSERT_FALSE(b.endFx.Finished());
        rig.Tick();
        ++ticks;
    }
    EXPECT_GT(ticks, 0);
    rig.Tick();
    rig.Tick();
    // The host is asked again on each of the two further ticks, giving 3 asks in all.
    EXPECT_EQ(rig.host.checkLevelCompletes, 3);
}

// Each round builds a new board on the same host, so lives and counters carry over. Once the board
// settles, the time meter drops to 0. Lives start at 5, so six losses leave -1: five rounds end in
// try-again and the sixth in game over.
TEST(ClassicStates, TimeUpCostsALifeAndTheSixthEndsTheGame) {
    BoardRig rig;
    FakeHost& h = rig.host;
    h.timeVisible = true;
    for (int round = 1; round <= 6; ++round) {
        // The new board gets no state observer, so transitions are not logged in this test.
        rig.board = std::make_unique<HiveClassic>(&h);
        h.board = rig.board.get();
        rig.board->Init();
        h.level.numCols = 6;
        h.level.numRows = 5;
        rig.board->SetupLevel(h.level);
        h.timeValue = 50;
        rig.RunUntilIdle();
        h.statesAtSave.clear();
        h.timeValue = 0;
        rig.Tick();
        HiveClassic& b = *rig.board;
        ASSERT_EQ(b.state, kStateTimeUp);
        EXPECT_EQ(b.endKind, 2);
        EXPECT_EQ(h.statesAtSave, (std::vector<int>{0}));
        EXPECT_EQ(h.texts.back().text, "Time's Up!");
        EXPECT_FLOAT_EQ(b.endFx.rate, 30);
        EXPECT_FLOAT_EQ(b.backFx.rate, 40);
        EXPECT_EQ(h.sounds.back(), "HIVE_SFX_OUT_OF_TIME");
        // Ticks until one more dialog has been shown, capped at 3000 ticks.
        for (int i = 0; i < 3000 && h.tryAgains + h.gameOvers < round; ++i) rig.Tick();
        EXPECT_EQ(h.restoreLevelStarts, round);
        // Only the try-again path goes back to the menu song; the game-over
        // dialog plays the end song alone.
        EXPECT_EQ(h.menuFades, std::min(round, 5));
    }
    EXPECT_EQ(h.lives, -1);
    EXPECT_EQ(h.tryAgains, 5);
    EXPECT_EQ(h.gameOvers, 1);
}

// With the meter hidden, a value of 0 must not end the level or cost a life.
TEST(ClassicStates, HiddenTimeMeterNeverRunsOut) {
    BoardRig rig;
    rig.Layout(kThree);
    rig.host.timeVisible = false;
    rig.host.timeValue = 0;
    for (int i = 0; i < 50; ++i) rig.Tick();
    EXPECT_FALSE(rig.board->levelOver);
    EXPECT_EQ(rig.host.lives, 5);
}

// This 3x3 layout has no move, which is asserted first. Forcing the cascade-over state makes the
// board check for moves on the next tick. That tick shows the text 100 pixels below the board
// centre and zeroes reserved, set to 7 only to see it cleared. The old tiles die only on the
// second tick, which also fills a new move list, and no score is given.
TEST(ClassicStates, OutOfMovesRefillsTheWholeBoard) {
    BoardRig rig;
    rig.Layout({"012", "120", "201"});
    HiveClassic& b = *rig.board;
    ASSERT_FALSE(b.FindMoves());
    std::vector<HiveTile*> old = b.tileLayer;
    old.insert(old.end(), b.backLayer.begin(), b.backLayer.end());
    b.reserved[0] = b.reserved[1] = 7;
    b.SetState(kStateCascadeOver);
    rig.transitions.clear();
    rig.Tick();
    EXPECT_EQ(b.state, kStateNoMoves);
    ASSERT_FALSE(rig.host.texts.empty());
    EXPECT_EQ(rig.host.texts.back().text, "Out Of Moves!");
    EXPECT_EQ(rig.host.texts.back().y, b.BoardCentre().second + 100);
    EXPECT_EQ(rig.host.Count("HIVE_SFX_NO_MORE_MOVES"), 1);
    EXPECT_EQ(b.reserved[0], 0);
    EXPECT_EQ(b.reserved[1], 0);
    for (HiveTile* t : old) EXPECT_FALSE(t->dead);
    rig.Tick();
    for (HiveTile* t : old) EXPECT_TRUE(t->dead);
    EXPECT_FALSE(b.moveList.empty());
    rig.Tick();
    EXPECT_EQ(rig.StatePath(), (std::vector<int>{6, 8, 0, 1}));
    EXPECT_EQ(rig.host.score, 0);
}

// The scripted value n + 1 picks moveList[(n + 1) % n], so a draw past the list's end still lands
// on a move. After the hint shows, the next press sets the tip flag and clears both the hint and
// its timer.
TEST(ClassicHint, ShowsAfterHintTimeAndTheNextPressSetsTheTipFlag) {
    BoardRig rig;
    rig.Layout(kThree);
    HiveClassic& b = *rig.board;
    b.FindMoves();
    ASSERT_FALSE(b.moveList.empty());
    const size_t n = b.moveList.size();
    rig.host.scriptedRand = {uint32_t(n + 1)};
    int ticks = 0;
    while (!b.hintShown && ticks < 100) {
        rig.Tick(250);
        ++ticks;
    }
    EXPECT_EQ(ticks, 41);  // 40 x 0.25 is 10 exactly, not above it
    EXPECT_EQ(std::make_pair(b.hintCol, b.hintRow), b.moveList[(n + 1) % n]);
    EXPECT_FALSE(rig.host.tip);
    rig.Turn(3, 1, 20);
    EXPECT_TRUE(rig.host.tip);
    EXPECT_FALSE(b.hintShown);
    EXPECT_FLOAT_EQ(b.hintTimer, 0);
}

TEST(ClassicHint, ChosenOnlyOnAnIdleBoard) {
    BoardRig rig;
    rig.Layout(kThree);
    HiveClassic& b = *rig.board;
    b.FindMoves();
    ASSERT_FALSE(b.moveList.empty());
    // A busy board's list may be of the board before the turn.
    b.SetState(kStateLevelDone);
    b.hintTimer = 100;
    rig.Tick();
    EXPECT_FALSE(b.hintShown);
    b.SetState(kStateIdle);
    rig.Tick();
    ASSERT_TRUE(b.hintShown);
    EXPECT_NE(std::find(b.moveList.begin(), b.moveList.end(), std::make_pair(b.hintCol, b.hintRow)), b.moveList.end());
}

// For three seeds, a 10-column board with hint time 0 must show a hint from the current move list
// on every tick over thirty turns. A hinted block that turns back with no line is played the other
// way. After each turn the live tiles may be at most both layers plus the overlay and the tiles
// still flying, with room for 20 dead ones awaiting the sweep.
TEST(ClassicHint, LongCascadesNeverLeaveAStaleHint) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        BoardRig rig;
        rig.host.rng.SRand(seed);
        rig.host.level.hintTime = 0;  // a hint is due at every chance
        rig.host.level.numCols = 10;
        HiveClassic& b = *rig.board;
        b.SetupLevel(rig.host.level);
        ASSERT_GT(rig.RunUntilIdle(), 0);
        for (int turn = 0; turn < 30; ++turn) {
            rig.Tick();
            ASSERT_TRUE(b.hintShown);
            const auto [c, r] = std::make_pair(b.hintCol, b.hintRow);
            ASSERT_NE(std::find(b.moveList.begin(), b.moveList.end(), std::make_pair(c, r)), b.moveList.end());
            // Play the hinted block both ways until one makes a line.
            rig.Turn(c, r, 48);
            if (b.state == kStateTurningBack) {
                ASSERT_GT(rig.RunUntilIdle(), 0);
                rig.Turn(c, r, -48);
            }
            ASSERT_GT(rig.RunUntilIdle(), 0) << "turn " << turn;
            // Once idle, only the tiles in play (and the overlay) and those
            // still flying away are alive: fallen tiles leave no back behind.
            const size_t flying = b.tileFx.waiting.size() + b.tileFx.active.size() + b.backFx.waiting.size() +
                                  b.backFx.active.size();
            // (Tiles just marked dead go at the next sweep.)
            const auto alive = std::count_if(b.allTiles.begin(), b.allTiles.end(), [](auto& t) { return !t->dead; });
            EXPECT_LE(size_t(alive), size_t(2 * b.count + 1) + flying) << "turn " << turn;
            EXPECT_LE(b.allTiles.size(), size_t(2 * b.count + 1) + flying + 20) << "turn " << turn;
        }
    }
}

// Each case gives a target point and the top-left corner where a 300 by 200 panel must go on a 10
// by 9 board.
TEST(ClassicHint, PanelPlacement) {
    FakeHost host;
    HiveClassic b(&host);
    b.SetSize(10, 9);
    struct Case {
        int tx, ty, x, y;
    };
    const Case cases[] = {
        {146, 26, 286, 26}, {400, 26, 400, 166}, {626, 26, 306, 26}, {146, 446, 146, 226}, {626, 446, 446, 296},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.PanelPosition(c.tx, c.ty, 300, 200), std::make_pair(c.x, c.y)) << c.tx << "," << c.ty;
}

// A 250 ms tick adds 0.25 seconds to the hint timer. The 5000 ms between Pause and Resume is
// dropped, so a tick of 0 afterwards leaves the timer at 0.25.
TEST(ClassicTime, StepIsMeasuredAndPausesAreDropped) {
    BoardRig rig;
    rig.Layout(kThree);
    HiveClassic& b = *rig.board;
    rig.Tick(250);
    EXPECT_FLOAT_EQ(b.hintTimer, 0.25f);
    b.Pause();
    rig.host.now += 5000;
    b.Resume();
    rig.Tick(0);
    EXPECT_FLOAT_EQ(b.hintTimer, 0.25f);
}

// Saving keeps the size, kinds, state and hint, but not the special mark. Restored tiles on both
// layers come back tinted.
TEST(ClassicSave, RoundTripKeepsKindsButNotSpecials) {
    BoardRig rig;
    rig.Layout(kThree);
    HiveClassic& b = *rig.board;
    b.TileAt(2, 1)->specialMark = 999;
    b.hintCol = 1;
    b.hintRow = 0;
    b.hintTimer = 3.5f;
    b.SetState(kStateSettle);
    SavedGame rec;
    b.SaveState(rec);
    EXPECT_EQ(rec.cols, 5);
    EXPECT_EQ(rec.rows, 3);
    const auto bytes = rec.ToBytes();
    // Cell (3, 1) is a 2, at int index 3 * 12 + 1 of the kinds area.
    EXPECT_EQ(bytes[SavedGame::kOffKinds + 4 * (3 * 12 + 1)], 2);

    BoardRig other;
    // The target board is 4 by 4 with other kinds, so the restore must resize it to 5 by 3 as well
    // as set every kind.
    other.Layout({"0123", "1230", "2301", "3012"});
    ASSERT_TRUE(other.board->RestoreState(SavedGame::FromBytes(bytes.data(), bytes.size())));
    EXPECT_EQ(other.Kinds(), kThree);
    HiveClassic& o = *other.board;
    EXPECT_EQ(o.state, kStateSettle);
    EXPECT_EQ(o.hintCol, 1);
    EXPECT_FLOAT_EQ(o.hintTimer, 3.5f);
    for (int i = 0; i < o.count; ++i) {
        EXPECT_EQ(o.tileLayer[i]->specialMark, 0);
        EXPECT_TRUE(o.tileLayer[i]->tinted);
        EXPECT_TRUE(o.backLayer[i]->tinted);
    }
    // Moves are of the restored board.
    std::vector<std::pair<int, int>> moves = o.moveList;
    // FindMovesScan rebuilds the list from the restored board; an equal list shows the restore
    // already computed its moves.
    o.FindMovesScan();
    EXPECT_EQ(moves, o.moveList);
    EXPECT_FALSE(moves.empty());
}

// A hint that was showing comes back hidden with its timer reset to 0.
TEST(ClassicSave, ShownHintIsNotBroughtBackAtOnce) {
    BoardRig rig;
    rig.Layout(kThree);
    HiveClassic& b = *rig.board;
    b.hintCol = 1;
    b.hintRow = 0;
    b.hintShown = true;
    b.hintTimer = 12.5f;
    b.SetState(kStateSettle);
    SavedGame rec;
    b.SaveState(rec);
    BoardRig other;
    other.Layout(kThree);
    ASSERT_TRUE(other.board->RestoreState(rec));
    EXPECT_FALSE(other.board->hintShown);
    EXPECT_FLOAT_EQ(other.board->hintTimer, 0);
}

// Each damage is applied to a copy of a good record. The restore must return false and leave the
// 3x3 board's kinds untouched: sizes 0 and 21 columns, 13 and -5 rows, 2 by 2, kinds 10 and -1,
// state 10, end kind 3, a NaN hint timer and hint column 40 are all refused.
TEST(ClassicSave, DamagedRecordsAreRefusedAndLeaveTheBoardAlone) {
    BoardRig rig;
    rig.Layout(kThree);
    SavedGame good;
    rig.board->SetState(kStateSettle);
    rig.board->SaveState(good);
    struct Case {
        const char* what;
        void (*damage)(SavedGame&);
    };
    const Case cases[] = {
        {"cols 0", [](SavedGame& r) { r.cols = 0; }},
        {"cols 21", [](SavedGame& r) { r.cols = 21; }},
        {"rows 13", [](SavedGame& r) { r.rows = 13; }},
        {"rows -5", [](SavedGame& r) { r.rows = -5; }},
        {"2x2", [](SavedGame& r) { r.cols = r.rows = 2; }},
        {"kind 10", [](SavedGame& r) { r.KindAt(4, 2) = 10; }},
        {"kind -1", [](SavedGame& r) { r.KindAt(0, 0) = -1; }},
        {"state 10", [](SavedGame& r) { r.state = 10; }},
        {"endKind 3", [](SavedGame& r) { r.endKind = 3; }},
        {"hint timer NaN", [](SavedGame& r) { r.hintTimer = std::nanf(""); }},
        {"hint col 40", [](SavedGame& r) { r.hintCol = 40; }},
    };
    for (const Case& c : cases) {
        SavedGame bad = good;
        c.damage(bad);
        BoardRig other;
        other.Layout({"012", "120", "201"});
        EXPECT_FALSE(other.board->RestoreState(bad)) << c.what;
        EXPECT_EQ(other.Kinds(), (std::vector<std::string>{"012", "120", "201"})) << c.what;
    }
    // A kind beyond the stored board is not looked at.
    SavedGame wide = good;
    // Cell (19, 11) lies outside the stored 5 by 3 board, so its value of 77 is ignored and the
    // restore succeeds.
    wide.KindAt(19, 11) = 77;
    BoardRig other;
    EXPECT_TRUE(other.board->RestoreState(wide));
}

}  // namespace
}  // namespace Zest::test
