/*
 * Plays a HiveClassic board headless for a set number of levels while acting as its host, holding
 * the score, goal and time meters, the level timer and lives, and starting and ending levels as a
 * game screen would. Run advances one update at a time. Whenever the board is idle, Run checks the
 * board's invariants and then, after an optional wait, plays one turn: it presses the mouse over a
 * 2 by 2 block, drags, and releases. Board callbacks only record a pending level end, and Run acts
 * on it before the next update. Every check goes through Fail, which keeps the first broken
 * invariant and stops the run, and Trace folds key events into one hash.
 */
#include "tools/hive-bot/HiveBot.h"
#include <algorithm>
#include <cstdio>
#include "framework/graphics/Graphics.h"
#include "game/players/SavedGame.h"

namespace Zest {

namespace {
// Between turns of a slow player: long enough for any Classic level to run
// out of time.
constexpr int kSlowWaitTicks = 3000;
// A board busy this long without settling is stuck.
constexpr int64_t kBusyLimitTicks = 200000;

// Once the level is over, the board may drop to Settle from any state and go from Settle to
// LevelDone or TimeUp. Otherwise each state has a fixed set of successors, and LevelDone, TimeUp
// and any unlisted state have none.
bool Allowed(int from, int to, bool levelOver) {
    if (levelOver && (to == kStateSettle || (from == kStateSettle && (to == kStateLevelDone || to == kStateTimeUp))))
        return true;
    switch (from) {
        case kStateSettle: return to == kStateIdle;
        case kStateIdle: return to == kStateDragging;
        case kStateDragging: return to == kStateMatched || to == kStateTurningBack;
        case kStateTurningBack: return to == kStateSettle;
        case kStateMatched: return to == kStateClearing || to == kStateSettle;
        case kStateClearing: return to == kStateFalling;
        case kStateFalling: return to == kStateClearing || to == kStateCascadeOver;
        case kStateCascadeOver: return to == kStateSettle || to == kStateNoMoves;
        case kStateNoMoves: return to == kStateSettle;
        default: return false;
    }
}
}  // namespace

// botRand is seeded from a different value than gameRand, so the bot's own choices never take
// numbers from the stream the board uses. The timer reads the bot's simulated clock instead of
// real time.
HiveBot::HiveBot(const BotOptions& o)
    : options(o), gameRand(o.seed), botRand(o.seed ^ 0x9E3779B9u), keeper(this), timer([this] { return now; }) {
    CSRand(o.seed);
    levelDef.path = o.levelFile;
    levelDef.maxLevels = o.maxLevels;
    // Level loading also draws from gameRand, so one seed fixes the boards as well as the play.
    levelDef.random = [this] { return gameRand.Next(); };
    motion = LoadMotion(o.motionFile);
    if (o.drawEvery > 0) MakeImages();
}

void HiveBot::MakeImages() {
    // Builds one strip of cels laid side by side, cels*w wide and h high; for example, 8 tile cels
    // of 60 give 480 by 60. Every fifth pixel loses its alpha. The images vector owns each strip,
    // so the returned raw pointer lives as long as the bot.
    auto strip = [this](int cels, int w, int h, uint32_t argb) {
        auto img = std::make_unique<MemoryImage>();
        std::vector<uint32_t> px(size_t(cels) * w * h, argb);
        for (size_t i = 0; i < px.size(); i += 5) px[i] &= 0x00FFFFFFu;  // see-through specks, as insects have
        img->SetBits(px.data(), cels * w, h);
        img->numCols = cels;
        images.push_back(std::move(img));
        return images.back().get();
    };
    for (int k = 0; k < 10; ++k) {
        // Tile colours step by a fixed amount per kind, so the ten kinds get different colours.
        tileImages[k] = strip(8, 60, 60, 0xFF102030u + 0x00151515u * uint32_t(k));
        backImages[k] = strip(2, 60, 60, 0xC0406080u);
        burstImages[k] = strip(20, 90, 90, 0x80FFFFFFu);
    }
    cursorImage = strip(4, 130, 130, 0x80FFFF00u);
    hintImage = strip(8, 70, 70, 0xA0FFFFFFu);
    panelImage = strip(1, 300, 200, 0xE0203040u);
    overlayImage = strip(12, 70, 70, 0x90FF8000u);
    // This is the off-screen target Tick draws into, and it exists only when drawEvery > 0.
    screen = std::make_unique<MemoryImage>();
    screen->Create(800, 600);
}

HiveBot::~HiveBot() = default;

// Only the first violation is kept, with the level, update count and board state appended (-1
// before any board exists). Run stops as soon as it is set.
void HiveBot::Fail(const std::string& what) {
    if (!violation.empty()) return;
    char where[128];
    std::snprintf(where, sizeof where, " (level %d, tick %lld, state %d)", level, (long long)stats.ticks,
                  board ? board->state : -1);
    violation = what + where;
}

// Folds each argument into traceHash one byte at a time, low byte first, xoring and then
// multiplying by a fixed constant, so the hash depends on the order of events as well as their
// values.
void HiveBot::Trace(int a, int b, int c) {
    const int v[3] = {a, b, c};
    for (int x : v) {
        for (int i = 0; i < 4; ++i) {
            stats.traceHash ^= uint8_t(uint32_t(x) >> (8 * i));
            stats.traceHash *= 1099511628211ull;
        }
    }
}

// The board calls this on every state change through the context pointer set in StartLevel. It
// records the deepest cascade on reaching CascadeOver and traces the score and level whenever a
// level ends.
void HiveBot::OnState(void* ctx, int from, int to) {
    auto* bot = static_cast<HiveBot*>(ctx);
    if (!Allowed(from, to, bot->board->levelOver)) {
        char text[64];
        std::snprintf(text, sizeof text, "state %d -> %d is not a move of the board", from, to);
        bot->Fail(text);
    }
    if (to == kStateCascadeOver) bot->stats.maxCascade = std::max(bot->stats.maxCascade, bot->board->cascadeCount);
    if (to == kStateLevelDone || to == kStateTimeUp) bot->Trace(bot->keeper.score, bot->level, to);
}

void HiveBot::NewGame() {
    keeper.Reset();
    livesMeter = keeper.lives;
    StartLevel(options.startLevel);
}

void HiveBot::StartLevel(int n) {
    // The snapshot is taken first, so a later TryAgain restores the score and lives as they were
    // when this level began.
    keeper.SnapshotLevelStart();
    // Out-of-range numbers are clamped, so asking for level 0 loads level 1 and anything past
    // maxLevels reloads the last level.
    level = std::clamp(n, 1, options.maxLevels);
    levelDef.LoadLevel(level);
    goalMax = levelDef.goal;
    goalValue = 0;
    timer.Set(levelDef.time);
    timeValue = levelDef.time;
    timer.Reset();
    timer.Start();
    texts.Clear();
    // The outgoing board's tile count is recorded before the board is replaced.
    if (board) stats.peakTiles = std::max(stats.peakTiles, board->allTiles.size());
    board = std::make_unique<HiveClassic>(this);
    board->stateObserver = &HiveBot::OnState;
    board->stateObserverCtx = this;
    board->scoring.path = options.levelFile;
    board->SetTileImages(tileImages);
    board->SetBackImages(backImages);
    board->SetBurstImages(burstImages);
    board->SetCursorImage(cursorImage);
    board->SetHintImage(hintImage);
    board->SetPanelImage(panelImage);
    board->Init();
    board->SetupLevel(levelDef);
    stats.maxFillAttempts = std::max(stats.maxFillAttempts, board->fillAttempts);
    // Reaching the fill-attempt limit means setup gave up looking for a filling that leaves a
    // move.
    if (board->fillAttempts >= board->maxFillAttempts) Fail("the board could not be filled with a move");
    // kSlowWaitTicks is 3000 updates at 10 ms each, or 30 simulated seconds of idling before the
    // first turn.
    waitTicks = options.slow ? kSlowWaitTicks : 0;
    busyTicks = 0;
    // Each level's first turn makes its own invalid-or-not draw.
    nextInvalid = botRand.NextDouble() < options.invalidRate;
}

bool HiveBot::SaveGameState() {
    // The save is checked only while the board settles. Every path returns true, so the board
    // never sees a failed save, and problems surface through Fail instead.
    if (board->state != kStateSettle) return true;
    SavedGame rec;
    rec.level = level;
    rec.goalProgress = goalValue;
    rec.secondsLeft = timer.secondsLeft;
    board->SaveState(rec);
    keeper.SaveTo(rec);
    // Round-trips the record through its byte form, restores it into a separate board and compares
    // every cell's kind. An empty cell on the live board must come back as a tile of kind 0.
    const auto bytes = rec.ToBytes();
    const SavedGame back = SavedGame::FromBytes(bytes.data(), bytes.size());
    HiveClassic fresh(this);
    if (!fresh.RestoreState(back)) {
        Fail("a saved board was refused on restore");
        return true;
    }
    for (int r = 0; r < board->rows; ++r) {
        for (int c = 0; c < board->cols; ++c) {
            const HiveTile* a = board->TileAt(c, r);
            const HiveTile* b = fresh.TileAt(c, r);
            if (!b || b->kind != (a ? a->kind : 0)) {
                Fail("a restored board differs from the saved one");
                return true;
            }
        }
    }
    return true;
}

bool HiveBot::CheckLevelComplete() {
    // The timer stops once the goal is full. A level end that is already pending, such as a game
    // over, is not overwritten.
    if (goalValue < goalMax) return false;
    timer.Stop();
    if (pending == Pending::None) pending = Pending::LevelComplete;
    return true;
}

void HiveBot::ShowGameOver() { pending = Pending::GameOver; }

void HiveBot::ShowTryAgain() { pending = Pending::TryAgain; }

void HiveBot::AddScore(int delta) {
    // The expected score is worked out before the keeper adds the delta: 10 plus -25 must give 0,
    // and the score may never pass kMaxScore.
    const int64_t expected = std::clamp<int64_t>(int64_t(keeper.score) + delta, 0, ScoreKeeper::kMaxScore);
    keeper.AddScore(delta);
    if (keeper.score != expected) Fail("the score is not the sum of its clamped additions");
}

void HiveBot::GoalMeterAdd(int delta) {
    if (delta == 0) return;
    // Keeps the goal within 0..goalMax, so a goal of 50 standing at 45 that gains 10 shows 50.
    goalValue = std::clamp(goalValue + delta, 0, goalMax);
}

void HiveBot::AddText(const std::string& text, int x, int y) {
    // Counts bonus, refill and time-up events by the exact text the board shows. Only the swarm
    // bonus is matched by its 12-character prefix.
    if (text.compare(0, 12, "Swarm Bonus:") == 0)
        ++stats.swarmBonuses;
    else if (text == "Cascade Bonus")
        ++stats.cascadeBonuses;
    else if (text == "Out Of Moves!")
        ++stats.refills;
    else if (text == "Time's Up!")
        ++stats.timeUps;
    texts.AddText(text, float(x), float(y));
}

void HiveBot::AddSmallText(const std::string& text, int x, int y) { texts.AddSmallText(text, float(x), float(y)); }

void HiveBot::PlaySample(const std::string& id) {
    // No sound is played; only the cascade sample is counted.
    if (id == "HIVE_SFX_CASCADE") ++stats.cascades;
}

void HiveBot::OnLevelEnd() {
    // pending is cleared before StartLevel or NewGame runs, so a level end raised while the next
    // level is set up is not wiped out.
    const Pending what = pending;
    pending = Pending::None;
    stats.peakTiles = std::max(stats.peakTiles, board->allTiles.size());
    switch (what) {
        case Pending::LevelComplete:
            ++stats.levelsCompleted;
            ++levelsOver;
            Trace(keeper.score, level, 100);
            // Once enough levels are over, this returns without starting another level, and Run's
            // loop ends.
            if (levelsOver >= options.levels) return;
            // In Classic, completing the last level wins the game and starts a new one. Otherwise
            // the next level starts, and in Relaxed the clamp in StartLevel keeps replaying the
            // last level.
            if (options.mode == 1 && level >= options.maxLevels) {
                ++stats.gamesWon;
                NewGame();
            } else {
                StartLevel(level + 1);
            }
            break;
        case Pending::TryAgain:
            // A retry does not count towards options.levels. The keeper goes back to its
            // level-start snapshot and the same level restarts.
            ++stats.levelsFailed;
            Trace(keeper.score, level, 101);
            keeper.RestoreLevelStart();
            livesMeter = keeper.lives;
            StartLevel(level);
            break;
        case Pending::GameOver:
            ++stats.levelsFailed;
            ++stats.gameOvers;
            ++levelsOver;
            Trace(keeper.score, level, 102);
            // A game over counts as a level ended, and a new game starts only if more levels
            // remain to be played.
            if (levelsOver < options.levels) NewGame();
            break;
        case Pending::None: break;
    }
}

// Counts the run of equal kinds through (c,r) across and then down, in a row-major kind array. A
// run of three or more in either direction is a line.
static bool LineThrough(const std::vector<int>& k, int cols, int rows, int c, int r) {
    const int kind = k[c + r * cols];
    int n = 1;
    for (int x = c - 1; x >= 0 && k[x + r * cols] == kind; --x) ++n;
    for (int x = c + 1; x < cols && k[x + r * cols] == kind; ++x) ++n;
    if (n >= 3) return true;
    n = 1;
    for (int y = r - 1; y >= 0 && k[c + y * cols] == kind; --y) ++n;
    for (int y = r + 1; y < rows && k[c + y * cols] == kind; ++y) ++n;
    return n >= 3;
}

// Reports whether turning the 2 by 2 block whose top-left is (col,row) clockwise makes a line
// through any of its four cells. It works on a copy of the kinds, so the board is untouched, and
// empty cells read as -1.
bool HiveBot::Clockwise(int col, int row) const {
    const int cols = board->cols, rows = board->rows;
    std::vector<int> k(board->count);
    for (int i = 0; i < board->count; ++i) k[i] = board->tileLayer[i] ? board->tileLayer[i]->kind : -1;
    const int tl = col + row * cols, tr = tl + 1, bl = tl + cols, br = bl + 1;
    const int a = k[tl], b = k[tr], d = k[br], e = k[bl];
    // Clockwise, each corner takes the kind of the corner before it. With kinds 1,2 on top and 4,3
    // below, the top row becomes 4,1 and the bottom row becomes 3,2.
    k[tl] = e;
    k[tr] = a;
    k[br] = b;
    k[bl] = d;
    return LineThrough(k, cols, rows, col, row) || LineThrough(k, cols, rows, col + 1, row) ||
           LineThrough(k, cols, rows, col, row + 1) || LineThrough(k, cols, rows, col + 1, row + 1);
}

void HiveBot::Drag(int col, int row, bool clockwise, int pixels) {
    HiveClassic& b = *board;
    // Presses on the last column or row pick the block that ends there.
    const bool right = col == b.cols - 2 && botRand.Next(2) == 0;
    const bool bottom = row == b.rows - 2 && botRand.Next(2) == 0;
    // Presses the centre of a 60-pixel cell; with boardX at 100, column 2 gives 100 + 120 + 30 =
    // 250.
    const int px = b.boardX + 60 * (col + right) + 30;
    const int py = b.boardY + 60 * (row + bottom) + 30;
    mouseX = px;
    mouseY = py;
    b.MouseMove(px, py);
    // The board must select the block whose top-left is (col,row), whichever of that block's cells
    // was pressed.
    if (b.cursorCol != col || b.cursorRow != row) {
        Fail("the pointer did not pick the block it was over");
        return;
    }
    b.MouseDown(px, py, 1);
    // Moving right turns clockwise above the block's centre, and the other
    // way below it.
    const int sign = (clockwise ? 1 : -1) * (bottom ? -1 : 1);
    // Drags in 4-pixel steps, so the default 48 pixels take 12 moves and a short 20-pixel drag
    // takes 5. The release happens at the full distance.
    for (int i = 1; i <= pixels / 4; ++i) b.MouseDrag(px + sign * 4 * i, py);
    mouseX = px + sign * pixels;
    b.MouseUp(mouseX, py, 1);
}

void HiveBot::TakeTurn() {
    HiveClassic& b = *board;
    int col, row, pixels = 48;
    bool cw;
    // A deliberate failure picks any block and direction without checking it, so a lucky pick can
    // still match, and it is then not counted as invalid.
    if (nextInvalid) {
        col = int(botRand.Next(b.cols - 1));
        row = int(botRand.Next(b.rows - 1));
        cw = botRand.Next(2) == 0;
        if (botRand.Next(2) == 0) pixels = 20;  // too short to snap to a quarter turn
    } else {
        if (options.policy == BotOptions::Hint) {
            // Under the hint policy the bot plays only while a hint is showing. Otherwise it
            // returns without a turn and tries again on the next idle update.
            if (!b.hintShown || b.hintCol < 0) return;
            col = b.hintCol;
            row = b.hintRow;
        } else {
            // The First policy always takes the first listed move, and the Random policy takes any
            // listed move.
            const auto& m = b.moveList[options.policy == BotOptions::First ? 0 : botRand.Next(b.moveList.size())];
            col = m.first;
            row = m.second;
        }
        // The turn is clockwise if that direction alone makes a line, and counter-clockwise
        // otherwise.
        cw = Clockwise(col, row);
    }
    Drag(col, row, cw, pixels);
    ++stats.turns;
    // A release must leave the board either matched or turning back, and any other state fails the
    // run.
    if (b.state == kStateTurningBack)
        ++stats.invalidTurns;
    else if (b.state != kStateMatched)
        Fail("a release left the board neither matched nor turning back");
    Trace(keeper.score, level, b.state);
    // The wait and the next invalid-turn draw are renewed only after a turn has actually been
    // played.
    waitTicks = options.slow ? kSlowWaitTicks : 0;
    nextInvalid = botRand.NextDouble() < options.invalidRate;
}

void HiveBot::CheckIdle() {
    // The first pass proves every cell holds its own tile, so the second pass can read kinds
    // without null checks. An idle board must then have no standing line of three and at least one
    // move.
    const HiveClassic& b = *board;
    for (int r = 0; r < b.rows; ++r) {
        for (int c = 0; c < b.cols; ++c) {
            const HiveTile* t = b.TileAt(c, r);
            if (!t || t->col != c || t->row != r) {
                Fail("an idle cell has no tile or a tile of another cell");
                return;
            }
        }
    }
    for (int r = 0; r < b.rows; ++r) {
        for (int c = 0; c < b.cols; ++c) {
            const int k = b.TileAt(c, r)->kind;
            if ((c + 2 < b.cols && b.TileAt(c + 1, r)->kind == k && b.TileAt(c + 2, r)->kind == k) ||
                (r + 2 < b.rows && b.TileAt(c, r + 1)->kind == k && b.TileAt(c, r + 2)->kind == k)) {
                Fail("a line of three stands on an idle board");
                return;
            }
        }
    }
    if (b.moveList.empty()) Fail("an idle board has no move");
}

void HiveBot::Tick() {
    board->Update();
    // The time meter follows the timer only in modes that show it and only until the goal is full,
    // so it freezes at completion and never shows more than the level's time.
    if (TimeMeterVisible() && goalValue < goalMax) timeValue = std::min(timer.secondsLeft, levelDef.time);
    timer.Tick();
    texts.UpdateF(1);
    // Draws on every drawEvery-th update. screen exists only when drawEvery > 0, so the modulo
    // never divides by zero.
    if (screen && stats.ticks % options.drawEvery == 0) {
        Graphics g(screen.get());
        board->Draw(g);
    }
    now += 10;
    ++stats.ticks;
    if (goalValue > goalMax) Fail("the goal is above its maximum");
    // busyTicks counts updates in a row spent away from Idle. Past kBusyLimitTicks, which is
    // 200000 updates or 2000 simulated seconds, the run fails.
    if (board->state == kStateIdle) {
        busyTicks = 0;
    } else if (++busyTicks > kBusyLimitTicks) {
        Fail("the board has not settled for too long");
    }
}

std::string HiveBot::Run() {
    NewGame();
    // A pending level end is handled first and skips that pass's update. Otherwise an idle board
    // is checked and then either waits or plays one turn, and every such pass ends with one Tick.
    while (violation.empty() && levelsOver < options.levels) {
        if (pending != Pending::None) {
            OnLevelEnd();
            continue;
        }
        if (board->state == kStateIdle) {
            CheckIdle();
            if (waitTicks > 0)
                --waitTicks;
            else
                TakeTurn();
        }
        Tick();
    }
    stats.score = keeper.score;
    return violation;
}

}  // namespace Zest
