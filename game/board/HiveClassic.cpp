/*
 * Runs the classic board. The fill leaves no three alike in a row or column, and the player drags
 * and turns a 2 by 2 block of tiles. A turn that makes matches moves through matched, clearing,
 * falling and cascade states. Each settled step saves the game. Time comes from the host's
 * millisecond clock and builds up in pendingTime, which each Update uses up. Cleared tiles go to
 * three effect groups: tileFx for matched flights, backFx for back tiles, and endFx for the end of
 * a level. Their emptying drives the end states.
 */
#include "game/board/HiveClassic.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include "game/board/HiveBoardHost.h"
#include "game/players/SavedGame.h"

namespace Zest {

HiveClassic::HiveClassic(HiveBoardHost* o) : HiveGrid(o) {
    // LaunchFlight sets any group it fills to 60 per second, so this rate only holds until the
    // first launch.
    tileFx.SetRate(120);
    // The overlay tile exists from construction; its image and animation come in Init, from host
    // data.
    overlayTile = CreateTile();
}

void HiveClassic::Init() {
    scoring.LoadScoring();
    overlayTile->SetImage(owner->GetOverlayImage());
    overlayTile->SetAnim(AnimDef{0, 11, true, false, -5, -5});
    // 1/15 s per frame, 15 frames a second.
    overlayTile->frameTime = 1.0f / 15.0f;
}

void HiveClassic::SetupLevel(LevelDef& level) {
    SetSize(level.numCols, level.numRows);
    FillBoard(level);
    pendingTime = 0;
    // Resetting the clock base keeps time from before the level out of the first Update.
    clockBase = owner->NowMs();
    levelOver = false;
    endKind = 0;
    hintTimer = 0;
    hintShown = false;
}

void HiveClassic::Resume() {
    clockBase = owner->NowMs();
    paused = false;
}

bool HiveClassic::FillOnce(LevelDef& level) {
    // With two kinds a cell can have both kinds ruled out (two alike to the
    // left, the other two alike above); such a fill starts again.
    const uint32_t possible = level.PossibleKinds();
    std::vector<HiveTile*> placed;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            HiveTile* l1 = TileAt(c - 1, r);
            HiveTile* l2 = TileAt(c - 2, r);
            HiveTile* u1 = TileAt(c, r - 1);
            HiveTile* u2 = TileAt(c, r - 2);
            uint32_t banned = 0;
            if (c >= 2 && l1 && l2 && l1->kind == l2->kind) banned |= 1u << l1->kind;
            if (r >= 2 && u1 && u2 && u1->kind == u2->kind) banned |= 1u << u1->kind;
            if ((possible & ~banned) == 0) {
                // Both tiles and back tiles placed so far are marked dead and every cell is
                // cleared; FillBoard sweeps them before retrying.
                for (HiveTile* t : placed) t->dead = true;
                for (int i = 0; i < count; ++i) tileLayer[i] = backLayer[i] = nullptr;
                return false;
            }
            int k;
            // The loop draws again while the kind would make three alike. The check above means at
            // least one possible kind is not banned.
            for (;;) {
                k = level.pickKind();
                int left = 0, up = 0;
                if (c >= 1 && l1 && l1->kind == k) ++left;
                if (c >= 2 && l2 && l2->kind == k) ++left;
                if (left == 2) continue;
                if (r >= 1 && u1 && u1->kind == k) ++up;
                if (r >= 2 && u2 && u2->kind == k) ++up;
                if (up == 2) continue;
                break;
            }
            HiveTile* t = PlaceTile(c, r, k, 0);
            t->tinted = true;
            BackAt(c, r)->tinted = true;
            placed.push_back(t);
            // Both the tile and its back tile are recorded, so a restart kills both.
            placed.push_back(BackAt(c, r));
        }
    }
    return true;
}

void HiveClassic::FillBoard(LevelDef& level) {
    // For example, with maxFillAttempts 50, attempts 1 to 50 use the level's mix and later ones
    // the default. A fill made at attempt 100 or later is kept even without a move. A fill that
    // fails on a banned cell continues without this check.
    fillAttempts = 0;
    // After the cap the default mix takes over: a level's own mix that so
    // rarely gives a move must still leave a board that can be played.
    LevelDef fallback;
    // The default mix shares the level's random source.
    fallback.random = level.random;
    LevelDef* mix = &level;
    for (;;) {
        ++fillAttempts;
        if (fillAttempts > maxFillAttempts) mix = &fallback;
        if (!FillOnce(*mix)) {
            SweepDead();
            continue;
        }
        if (FindMoves() || fillAttempts >= 2 * maxFillAttempts) break;
        // A board without a move is thrown away whole.
        for (int i = 0; i < count; ++i) {
            if (tileLayer[i]) tileLayer[i]->dead = true;
            if (backLayer[i]) backLayer[i]->dead = true;
            tileLayer[i] = backLayer[i] = nullptr;
        }
        SweepDead();
    }
    // The next Update saves the game and goes idle.
    SetState(kStateSettle);
}

int HiveClassic::SwarmBonus(int n) {
    // 0 for under 4 tiles, n times 100 for 4 to 9, and 1000 for 10 or more; 6 tiles give 600.
    if (n >= 10) return 1000;
    return n >= 4 ? n * 100 : 0;
}

int HiveClassic::CascadeBonus(int c) {
    if (c >= 10) return 1000;
    // 0 for a single match, c times 100 for 2 to 9 cascades, and 1000 from 10; 3 give 300.
    return c >= 2 ? c * 100 : 0;
}

void HiveClassic::Update() {
    const uint32_t now = owner->NowMs();
    if (!paused) {
        // The signed difference keeps a clock wrap to a small positive step. While paused nothing
        // is added, yet clockBase still moves to now below, so paused time is never counted.
        pendingTime += double(int32_t(now - clockBase)) * 0.001;
        clockBase = now;
    }
    const double dtd = pendingTime;
    pendingTime = 0;
    clockBase = now;
    const float dt = float(dtd);

    UpdateTiles(dtd);
    for (HiveTile* t : fallList) t->Update(dt);
    // levelOver is set by TimeUp, so time running out starts it only once.
    if (!levelOver && owner->TimeMeterVisible() && owner->TimeMeterValue() <= 0) TimeUp();
    // endFinished is true once endFx has nothing waiting or in flight.
    const bool endFinished = !endFx.Update(dt);
    backFx.Update(dt);
    tileFx.Update(dt);
    overlayTile->Update(dt);

    hintTimer += dt;
    // After hintTime seconds a hint shows if a move exists, otherwise any hint is cleared. The
    // timer keeps growing until a release resets it in MouseUp.
    if (hintTimer > float(owner->GetLevelDef().hintTime)) {
        if (moveList.empty()) {
            hintCol = hintRow = -1;
            hintShown = false;
        } else {
            // Chosen only on an idle board: between a release and the next
            // idle the list still holds the moves of the board before the turn.
            if (!hintShown && state == kStateIdle) {
                hintShown = true;
                // One of the found moves is chosen at random, and the marker animation starts from
                // its first frame.
                const auto& m = moveList[owner->NextRand() % moveList.size()];
                hintCol = m.first;
                hintRow = m.second;
                hintMarker.SetAnim(AnimDef{0, 7, true, false, -5, -5});
                hintMarker.frameTime = 0.1f;
                hintMarker.frameClock = 0;
            }
            hintMarker.Update(dt);
        }
    }

    switch (state) {
        case kStateSettle:
            // Every pass through Settle saves before going idle.
            owner->SaveGameState();
            SetState(kStateIdle);
            break;
        case kStateMatched:
            if (matchList.empty()) {
                SetState(kStateSettle);
                break;
            }
            owner->GoalMeterAdd(int(matchList.size()));
            // The turn's own match counts as the first; each cascade in CascadeTest adds one, and
            // the count is scored in CascadeOver.
            cascadeCount = 1;
            owner->PlaySample(sounds[0]);
            RemoveMatched();
            LaunchFlight(matchList, tileFx);
            ScoreMatch();
            break;
        case kStateClearing:
            // Tiles drop only once every back-tile effect is done.
            if (!backFx.Update(dt)) DropTiles();
            break;
        case kStateFalling:
            if (fallList.empty()) {
                CascadeTest();
            } else {
                bool all = true;
                for (HiveTile* t : fallList) {
                    t->Update(dt);
                    // A tile has landed once it passes its target row going down, and it is
                    // snapped onto the target. StepFall runs only when every falling tile has
                    // landed.
                    if (t->y > float(t->targetY)) {
                        t->x = float(t->targetX);
                        t->y = float(t->targetY);
                    } else {
                        all = false;
                    }
                }
                if (all) StepFall();
            }
            break;
        case kStateCascadeOver: {
            const int bonus = CascadeBonus(cascadeCount);
            if (bonus > 0) {
                const auto [cx, cy] = BoardCentre();
                owner->AddText("Cascade Bonus", cx, cy);
                owner->AddScore(bonus);
                owner->PlaySample(sounds[1]);
            }
            // With a move left the board settles and the cursor is placed again from the last
            // mouse position; otherwise the out-of-moves path starts.
            if (FindMoves()) {
                SetState(kStateSettle);
                int mx = 0, my = 0;
                owner->LastMousePosition(mx, my);
                HoverAt(mx, my);
            } else {
                OutOfMoves();
            }
            break;
        }
        case kStateLevelDone:
            if (endFinished) owner->CheckLevelComplete();
            break;
        case kStateNoMoves:
            // Moves may have appeared; if not, Refill builds a new board, and FillBoard ends in
            // Settle.
            if (FindMoves())
                SetState(kStateSettle);
            else
                Refill();
            break;
        case kStateTimeUp: {
            backFx.Update(dt);
            if (!endFx.Update(dt)) {
                owner->RestoreLevelStart();
                // The game-over dialog plays the end song alone; only the
                // try-again path goes back to the menu song.
                if (owner->LivesMeterValue() < 0) {
                    owner->ShowGameOver();
                } else {
                    owner->ShowTryAgain();
                    owner->FadeToMenuMusic();
                }
            }
            break;
        }
        case kStateTurningBack: TurnBackStep(dt); break;
        default: break;
    }
}

void HiveClassic::TurnBackStep(float dt) {
    if (blockAngle > 0) {
        // blockAngle holds the degrees left to turn and falls by the step's size, while TurnVisual
        // gets the signed step. For example, speed -240 and dt 0.05 give a step of -12, so 90 left
        // becomes 78. At zero or below, the block is set back to no turn and the board settles.
        const double step = blockTurnSpeed * dt;
        blockAngle -= std::fabs(step);
        TurnVisual(step);
    }
    if (blockAngle <= 0) {
        TurnBlock(0, true);
        SetState(kStateSettle);
    }
}

void HiveClassic::MouseDown(int x, int y, int clickCount) {
    HiveGrid::MouseDown(x, y, clickCount);
    // The base class always sees the press; the rest runs only on an idle board and a real click.
    // A click while a hint shows marks the panel seen, so Draw stops showing it.
    if (state != kStateIdle || clickCount <= 0) return;
    if (hintShown) owner->SetTipFlag(true);
    if (cursorVisible) GrabBlock();
}

void HiveClassic::MouseUp(int, int, int clickCount) {
    if (state != kStateDragging || clickCount <= 0) return;
    hintShown = false;
    hintTimer = 0;
    blockAngle = SnapAngle();
    // The snapped angle maps to quarter turns: under 45 gives 0, 45 to 134 gives 3, 135 to 224
    // gives 2, 225 to 314 gives 1, and 315 or more gives 0.
    int q = 0;
    if (blockAngle < 45)
        q = 0;
    else if (blockAngle < 135)
        q = 3;
    else if (blockAngle < 225)
        q = 2;
    else if (blockAngle < 315)
        q = 1;
    for (HiveTile* t : grabbed) {
        if (!t) continue;
        t->SetAnim(idleAnim[t->kind]);
        if (HiveTile* b = BackAt(t->col, t->row)) b->SetAnim(backIdleAnim);
    }
    // The block is turned tentatively by q quarters and tested. A match commits it; otherwise 4 -
    // q more quarters make a full turn, bringing it back.
    TurnBlock(q, false);
    if (TestTurn(cursorCol, cursorRow)) {
        TurnBlock(0, true);
        SetState(kStateMatched);
        return;
    }
    // Above 180 degrees the shorter way back runs forward. For example, 270 leaves 90 at +240
    // degrees per second, about 0.375 s.
    if (blockAngle > 180) {
        blockTurnSpeed = 240;
        blockAngle = 360 - blockAngle;
    } else {
        blockTurnSpeed = -240;
    }
    TurnBlock(4 - q, false);
    owner->PlaySample(sounds[3]);
    SetState(kStateTurningBack);
}

void HiveClassic::ScoreMatch() {
    const int h = owner->TextFontHeight();
    for (HiveTile* t : matchList) {
        owner->AddScore(scoring.scorePerMatchTile);
        // Always the two characters "10", whatever the tile scored.
        owner->AddSmallText("10", int(std::trunc(float(cellWidth / 2) + t->x)), int(std::trunc(float(h) + t->y)));
    }
    const int bonus = SwarmBonus(int(matchList.size()));
    if (bonus > 0) {
        char text[48];
        std::snprintf(text, sizeof text, "Swarm Bonus: %i", bonus);
        const auto [cx, cy] = BoardCentre();
        owner->AddText(text, cx, cy);
        owner->AddScore(bonus);
        owner->PlaySample(sounds[2]);
    }
    // Reaching the goal ends the level straight from scoring, on the turn's match or any cascade.
    if (owner->GoalMeterValue() >= owner->GoalMeterMaximum()) LevelComplete();
}

void HiveClassic::CascadeTest() {
    // Matches left after a fall are cleared as in Matched. With none left, the level timer starts
    // again and the cascade is scored.
    if (FindMatches()) {
        owner->PlaySample(sounds[0]);
        RemoveMatched();
        ScoreMatch();
        LaunchFlight(matchList, tileFx);
        ++cascadeCount;
        owner->PlaySample("HIVE_SFX_CASCADE");
    } else {
        owner->StartLevelTimer();
        SetState(kStateCascadeOver);
    }
}

void HiveClassic::TimeUp() {
    const auto [cx, cy] = BoardCentre();
    owner->AddText("Time's Up!", cx, cy);
    // levelOver stops TimeUp from starting again. Every tile leaves the grid to fall off, with
    // back tiles going along in LaunchFallOff.
    levelOver = true;
    endKind = 2;
    std::vector<HiveTile*> off;
    for (int i = 0; i < count; ++i) {
        if (tileLayer[i]) {
            off.push_back(tileLayer[i]);
            tileLayer[i] = nullptr;
        }
    }
    LaunchFallOff(off);
    owner->LoseLife();
    // The state is Settle only around the save, the one state ValidBoardRecord accepts, and then
    // becomes TimeUp.
    SetState(kStateSettle);
    owner->SaveGameState();
    SetState(kStateTimeUp);
}

void HiveClassic::OutOfMoves() {
    const auto [cx, cy] = BoardCentre();
    owner->AddText("Out Of Moves!", cx, cy + 100);
    owner->PlaySample("HIVE_SFX_NO_MORE_MOVES");
    reserved[0] = reserved[1] = 0;
    SetState(kStateNoMoves);
}

void HiveClassic::Refill() {
    // Every tile and back tile is killed and unlinked before FillBoard builds a new board from the
    // host's level.
    for (int i = 0; i < count; ++i) {
        if (tileLayer[i]) {
            tileLayer[i]->dead = true;
            tileLayer[i] = nullptr;
        }
        if (backLayer[i]) {
            backLayer[i]->dead = true;
            backLayer[i] = nullptr;
        }
    }
    FillBoard(owner->GetLevelDef());
}

void HiveClassic::LevelComplete() {
    const auto [cx, cy] = BoardCentre();
    owner->AddText("Level Complete", cx, cy);
    owner->TimeMeterStopAlertSound();
    owner->TimeMeterPause();
    std::vector<HiveTile*> off;
    // Cells are collected from the highest index down, so the end flights are let go in that order
    // at LaunchFlight's 60 per second.
    for (int i = count - 1; i >= 0; --i) {
        if (tileLayer[i]) {
            off.push_back(tileLayer[i]);
            tileLayer[i] = nullptr;
        }
    }
    levelOver = true;
    endKind = 1;
    // As in TimeUp, Settle holds only for the save, then the level-done state waits for endFx to
    // empty.
    SetState(kStateSettle);
    owner->SaveGameState();
    LaunchFlight(off, endFx);
    owner->PlaySample(sounds[4]);
    SetState(kStateLevelDone);
}

void HiveClassic::LaunchFlight(const std::vector<HiveTile*>& tiles, EffectGroup& group) {
    const MotionTable& motion = owner->GetMotion();
    for (HiveTile* t : tiles) {
        // Kinds outside 0 to 8 get no flight; ValidBoardRecord allows kind 9.
        if (t->kind >= 0 && t->kind <= 8) ApplyMotion(*t, motion[t->kind], flyingAnim[t->kind]);
        if (HiveTile* b = BackAt(t->col, t->row)) {
            // The back tile becomes a stationary burst at 15 frames a second with a life of 60. It
            // leaves the grid and runs in backFx.
            b->SetImage(burstImages[t->kind]);
            b->SetAnim(burstAnim);
            b->frameTime = 1.0f / 15.0f;
            b->frameClock = 0;
            PutBack(t->col, t->row, nullptr);
            b->speed = 0;
            b->accel = 0;
            b->life = 60;
            backFx.Add(b);
        }
        group.Add(t);
    }
    // Rates are reset on every launch: the group lets go 60 per second and backFx 156.
    group.SetRate(60);
    backFx.SetRate(156);
}

void HiveClassic::LaunchFallOff(const std::vector<HiveTile*>& tiles) {
    for (HiveTile* t : tiles) {
        // The spread is 10 degrees times SymRand around straight down, (0, 1). Each back tile gets
        // the same direction and speed as its tile so the two fall together.
        const double a = 10.0 * SymRand() * M_PI / 180.0;
        // (0, 1) rotated by a.
        float dx = float(-std::sin(a)), dy = float(std::cos(a));
        const float len = std::sqrt(dx * dx + dy * dy);
        dx /= len;
        dy /= len;
        t->dirX = dx;
        t->dirY = dy;
        t->dirZ = 0;
        t->life = 2;
        t->speed = 4;
        t->accel = 4.25f;
        if (HiveTile* b = BackAt(t->col, t->row)) {
            b->dirX = dx;
            b->dirY = dy;
            b->dirZ = 0;
            b->life = 2;
            b->speed = 4;
            b->accel = 4.25f;
            backFx.Add(b);
            PutBack(t->col, t->row, nullptr);
        }
        endFx.Add(t);
    }
    endFx.SetRate(30);
    backFx.SetRate(40);
    owner->PlaySample(sounds[5]);
}

std::pair<int, int> HiveClassic::PanelPosition(int tx, int ty, int w, int h) const {
    // Places the panel in the first spot that fits inside 800 by 600: 140 right of the tile, then
    // 140 below, then its width plus 20 to the left, then its height plus 20 above. Failing all
    // four, it uses the board centre. For example, tx 700 with w 200 fails the first test since
    // 1040 is not below 800.
    if (tx + 140 + w < 800 && ty + h < 600) return {tx + 140, ty};
    if (tx + w < 800 && ty + 140 + h < 600) return {tx, ty + 140};
    if (tx - w - 20 > 0 && ty + h < 600) return {tx - w - 20, ty};
    const int y = ty - h - 20;
    if (tx > 0 && tx < 800 - w && y > 0 && y < 600 - h) return {tx, y};
    return BoardCentre();
}

void HiveClassic::SaveState(SavedGame& rec) const {
    rec.levelOver = levelOver;
    rec.endKind = endKind;
    rec.hintTimer = hintTimer;
    rec.hintShown = hintShown;
    rec.state = state;
    rec.boardReserved[0] = reserved[0];
    rec.boardReserved[1] = reserved[1];
    rec.hintCol = hintCol;
    rec.hintRow = hintRow;
    rec.hintStored = hintStored;
    rec.cols = cols;
    rec.rows = rows;
    // Level loading keeps boards within the record; cells beyond it are not
    // written rather than spilling into the rest of the record.
    for (int c = 0; c < cols && c < SavedGame::kMaxCols; ++c) {
        for (int r = 0; r < rows && r < SavedGame::kMaxRows; ++r) {
            const HiveTile* t = TileAt(c, r);
            // An empty cell is written as kind 0.
            rec.KindAt(c, r) = t ? t->kind : 0;
        }
    }
}

bool HiveClassic::ValidBoardRecord(const SavedGame& rec) {
    // The record is accepted only with a playable size, kinds 0 to 9, the settled state, endKind 0
    // to 2, a finite hint timer, and hint cells from -1 up to the record's maximum.
    if (!LevelDef::PlayableSize(rec.cols, rec.rows)) return false;
    for (int c = 0; c < rec.cols; ++c)
        for (int r = 0; r < rec.rows; ++r)
            if (rec.KindAt(c, r) < 0 || rec.KindAt(c, r) > 9) return false;
    // Only a settled board is ever stored.
    if (rec.state != kStateSettle) return false;
    if (rec.endKind < 0 || rec.endKind > 2) return false;
    if (!std::isfinite(rec.hintTimer)) return false;
    if (rec.hintCol < -1 || rec.hintCol >= SavedGame::kMaxCols || rec.hintRow < -1 ||
        rec.hintRow >= SavedGame::kMaxRows)
        return false;
    return true;
}

bool HiveClassic::RestoreState(const SavedGame& rec) {
    if (!ValidBoardRecord(rec)) return false;
    // The tiles of the board built before the restore go with the next sweep.
    for (int i = 0; i < count; ++i) {
        if (tileLayer[i]) tileLayer[i]->dead = true;
        if (backLayer[i]) backLayer[i]->dead = true;
    }
    SetSize(rec.cols, rec.rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            HiveTile* t = PlaceTile(c, r, rec.KindAt(c, r), 0);
            t->tinted = true;
            BackAt(c, r)->tinted = true;
        }
    }
    levelOver = rec.levelOver;
    endKind = rec.endKind;
    hintTimer = rec.hintTimer;
    // A hint shown when the game was stored is not brought back at once: its
    // delay starts again and the next one comes from this board's moves.
    hintShown = false;
    if (rec.hintShown) hintTimer = 0;
    // After validation this is always Settle.
    SetState(rec.state);
    reserved[0] = rec.boardReserved[0];
    reserved[1] = rec.boardReserved[1];
    hintCol = rec.hintCol;
    hintRow = rec.hintRow;
    hintStored = rec.hintStored;
    // A hint outside this board (left by a bigger one) is not shown.
    if (hintCol > cols - 2 || hintRow > rows - 2) {
        hintCol = hintRow = -1;
        hintShown = false;
    }
    SweepDead();
    // The first hint must point at a block of this board.
    FindMoves();
    return true;
}

}  // namespace Zest
