/*
 * Keeps a board of cells in two flat layers, tiles and their backs, indexed col + row * cols,
 * while every tile itself is owned by allTiles until a sweep frees the ones marked dead. A turn
 * starts when HoverAt picks the 2x2 block under the pointer and GrabBlock takes it; drags then
 * swing its tiles on screen, SnapAngle picks the nearest quarter turn and TurnBlock rewrites the
 * cells. Line finding reads checkList and fills matchList. RemoveMatched, DropTiles and repeated
 * StepFall calls then clear, lift and refill cells, and landed tiles go back into checkList for
 * the next check. Each state change in this file passes through SetState.
 */
#include "game/board/HiveGrid.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include "game/board/HiveBoardHost.h"
#include "game/board/LevelDef.h"

namespace Zest {

namespace {
// One entry per tile kind: the frame range and bounce of its flying animation, and the offset used
// for both x and y in its idle, grabbed and flying animations.
struct FlyDef {
    int first, last;
    bool pingPong;
    int offset;
};
// Indexed by kind 0 to 9; kind 9 is the obstacle kind, as PlaceTile shows.
constexpr FlyDef kFlying[10] = {{2, 5, false, -5}, {2, 7, true, -20}, {2, 5, false, 0},   {2, 5, false, 0},
                                {2, 5, true, -10}, {2, 5, true, 0},   {2, 6, false, -15}, {2, 7, false, 0},
                                {2, 4, false, -5}, {0, 0, false, 0}};
}  // namespace

// Idle animations hold frame 0 and grabbed ones frame 1, both looping. The obstacle kind keeps its
// idle animation when grabbed.
HiveGrid::HiveGrid(HiveBoardHost* o) : owner(o) {
    for (int k = 0; k < 10; ++k) {
        const FlyDef& f = kFlying[k];
        idleAnim[k] = AnimDef{0, 0, true, false, f.offset, f.offset};
        grabbedAnim[k] = k == 9 ? idleAnim[k] : AnimDef{1, 1, true, false, f.offset, f.offset};
        flyingAnim[k] = AnimDef{f.first, f.last, true, f.pingPong, f.offset, f.offset};
    }
}

// Setting the current state again returns early, so the observer only ever sees from != to.
void HiveGrid::SetState(int s) {
    if (s == state) return;
    const int from = state;
    state = s;
    if (stateObserver) stateObserver(stateObserverCtx, from, s);
}

void HiveGrid::SetHintImage(Image* img) { hintMarker.SetImage(img); }

// The press point is the base from which DragAngle measures the first drag.
void HiveGrid::MouseDown(int x, int y, int) {
    lastMouseX = x;
    lastMouseY = y;
    blockAngle = 0;
}

void HiveGrid::MouseMove(int x, int y) {
    if (state == kStateIdle) HoverAt(x, y);
}

// The angle is worked out from the last pointer position, and that position is then moved on, so
// each drag event turns the block only by its own motion.
void HiveGrid::MouseDrag(int x, int y) {
    if (state != kStateDragging) return;
    TurnVisual(DragAngle(x, y));
    lastMouseX = x;
    lastMouseY = y;
}

// Only tiles in the tile layer are ticked here; back tiles are not.
void HiveGrid::Update() {
    for (HiveTile* t : tileLayer)
        if (t) t->Tick();
}

// Both layers move by the same step. The alive result of each update is not used, so tiles stay in
// their cells when their life or animation ends.
void HiveGrid::UpdateTiles(double dt) {
    const float f = float(dt);
    for (int i = 0; i < count; ++i) {
        if (backLayer[i]) backLayer[i]->Update(f);
        if (tileLayer[i]) tileLayer[i]->Update(f);
    }
}

// Lists of the old board are emptied, but its tiles stay owned by allTiles; only the layer
// pointers are dropped. Negative sizes count as 0 cells.
void HiveGrid::SetSize(int c, int r) {
    matchList.clear();
    fallList.clear();
    checkList.clear();
    grabbed.fill(nullptr);
    // A board of another level may have left moves behind.
    moveList.clear();
    moveTiles.clear();
    cols = c;
    rows = r;
    count = std::max(c, 0) * std::max(r, 0);
    tileLayer.assign(count, nullptr);
    backLayer.assign(count, nullptr);
    // Layout is measured from a 10 x 9 board. For 8 x 7: hudX 50, hudY 32, clockX 559, clockY 208,
    // boardX 203 and boardY 82. Boards larger than 10 x 9 give negative shifts.
    hudX = int(std::trunc((10 - cols) * 25.2));
    hudY = int(std::trunc((9 - rows) * 16.0));
    clockX = int(std::trunc(610 - (10 - cols) * 25.2));
    clockY = int(std::trunc(232 - (9 - rows) * 12.0));
    boardX = int(std::trunc((10 - cols) * 28.6 + 146));
    boardY = int(std::trunc((9 - rows) * 28.2 + 26));
    boardWidth = cols * cellWidth;
    boardHeight = rows * cellHeight;
}

// Only the flat index is bounded, so callers must keep col within 0..cols-1. A col equal to cols
// reads cell (0, row + 1).
HiveTile* HiveGrid::TileAt(int col, int row) const {
    const int i = col + row * cols;
    return i < 0 || i >= count ? nullptr : tileLayer[i];
}

HiveTile* HiveGrid::BackAt(int col, int row) const {
    const int i = col + row * cols;
    return i < 0 || i >= count ? nullptr : backLayer[i];
}

// The tile's own col and row are rewritten so they always name the cell that holds it, which
// BackAt lookups and RemoveMatched rely on. An index off the board is ignored.
void HiveGrid::PutTile(int col, int row, HiveTile* t) {
    const int i = col + row * cols;
    if (i < 0 || i >= count) return;
    tileLayer[i] = t;
    if (t) {
        t->col = col;
        t->row = row;
    }
}

void HiveGrid::PutBack(int col, int row, HiveTile* t) {
    const int i = col + row * cols;
    if (i < 0 || i >= count) return;
    backLayer[i] = t;
    if (t) {
        t->col = col;
        t->row = row;
    }
}

// Tiles live behind unique_ptr, so the returned pointer stays valid when allTiles grows. It stays
// valid until SweepDead erases a tile marked dead.
HiveTile* HiveGrid::CreateTile() {
    allTiles.push_back(std::make_unique<HiveTile>());
    return allTiles.back().get();
}

// A fresh tile and back replace whatever the cell held; the old ones are not marked dead here.
// kind must lie in 0..9 to index the image and animation arrays.
HiveTile* HiveGrid::PlaceTile(int col, int row, int kind, int specialMark) {
    HiveTile* t = CreateTile();
    HiveTile* b = CreateTile();
    PutTile(col, row, t);
    PutBack(col, row, b);
    t->obstacle = kind == 9;
    b->SetImage(backImages[kind]);
    b->SetAnim(backIdleAnim);
    b->x = float(CellX(col));
    b->y = float(CellY(row));
    t->SetImage(tileImages[kind]);
    t->kind = kind;
    t->SetAnim(idleAnim[kind]);
    t->x = b->x;
    t->y = b->y;
    t->specialMark = specialMark;
    return t;
}

std::pair<int, int> HiveGrid::BoardCentre() const {
    return {boardX + cols * cellWidth / 2, boardY + rows * cellHeight / 2};
}

// The cursor names the top-left cell of a 2x2 block, so it is clamped to cols - 2 and rows - 2. On
// an 8-column board, a point on the right edge gives col 8 and becomes 6. With fewer than two
// columns or rows the clamp to 0 applies.
void HiveGrid::HoverAt(int x, int y) {
    if (x >= boardX && x <= boardX + boardWidth && y >= boardY && y <= boardY + boardHeight) {
        cursorCol = (x - boardX) / (gap + cellWidth);
        cursorRow = (y - boardY) / (gap + cellHeight);
        if (cursorCol >= cols - 1) cursorCol = cols - 2;
        if (cursorRow >= rows - 1) cursorRow = rows - 2;
        cursorCol = std::max(cursorCol, 0);
        cursorRow = std::max(cursorRow, 0);
        cursorVisible = true;
    } else {
        cursorCol = cursorRow = -1;
        cursorVisible = false;
    }
}

// Block order is TL, TR, BR, BL, clockwise, and grabbed, blockDirs and startPos all use it. A
// missing or obstacle tile leaves the state unchanged.
void HiveGrid::GrabBlock() {
    const int c = cursorCol, r = cursorRow;
    HiveTile* block[4] = {TileAt(c, r), TileAt(c + 1, r), TileAt(c + 1, r + 1), TileAt(c, r + 1)};
    for (HiveTile* t : block)
        if (!t || t->obstacle) return;
    for (int i = 0; i < 4; ++i) {
        HiveTile* t = block[i];
        t->SetAnim(grabbedAnim[t->kind]);
        if (HiveTile* b = BackAt(t->col, t->row)) b->SetAnim(backHighlightAnim);
        grabbed[i] = t;
    }
    HiveTile* tl = block[0];
    // The block centre is the corner the four cells share.
    blockCentreX = tl->x + float(cellWidth + gap / 2);
    blockCentreY = tl->y + float(cellHeight + gap / 2);
    const double cx = tl->x + cellWidth / 2, cy = tl->y + cellHeight / 2;
    // The radius runs from the TL cell's centre to that corner. With 60-pixel cells and no gap,
    // that is sqrt(30^2 + 30^2), about 42.4.
    blockRadius = std::sqrt((cx - blockCentreX) * (cx - blockCentreX) + (cy - blockCentreY) * (cy - blockCentreY));
    for (int i = 0; i < 4; ++i) {
        float dx = grabbed[i]->x + float(cellWidth / 2) - blockCentreX;
        float dy = grabbed[i]->y + float(cellHeight / 2) - blockCentreY;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len > 0) {
            dx /= len;
            dy /= len;
        }
        blockDirs[i] = Vec3f{dx, dy, 0};
        startPos[i] = {int(grabbed[i]->x), int(grabbed[i]->y)};
    }
    blockAngle = 0;
    SetState(kStateDragging);
}

// Each pixel of motion counts as 1.86 degrees, and positive means clockwise on screen, with y
// growing downward. Horizontal motion flips sign below the centre, and vertical motion flips left
// of it, so circling the centre keeps one sign. Moving 10 pixels right above the centre gives
// +18.6; below it, -18.6.
double HiveGrid::DragAngle(int x, int y) const {
    double a = (x - lastMouseX) * 1.86;
    if (float(y) > blockCentreY) a = -a;
    const double b = (y - lastMouseY) * 1.86;
    return float(x) > blockCentreX ? a + b : a - b;
}

// Only screen positions change; the cells keep their tiles until TurnBlock. Each direction is
// renormalised after rotating so that many small turns do not shrink or grow the circle.
void HiveGrid::TurnVisual(double degrees) {
    const double rad = degrees * M_PI / 180.0;
    const float c = float(std::cos(rad)), s = float(std::sin(rad));
    for (int i = 0; i < 4; ++i) {
        Vec3f& d = blockDirs[i];
        float nx = d.x * c - d.y * s;
        float ny = d.x * s + d.y * c;
        const float len = std::sqrt(nx * nx + ny * ny);
        if (len > 0) {
            nx /= len;
            ny /= len;
        }
        d.x = nx;
        d.y = ny;
        HiveTile* t = grabbed[i];
        if (!t) continue;
        t->x = float(std::trunc(d.x * blockRadius + blockCentreX - cellWidth / 2));
        t->y = float(std::trunc(d.y * blockRadius + blockCentreY - cellHeight / 2));
        if (HiveTile* b = BackAt(t->col, t->row)) {
            b->x = t->x;
            b->y = t->y;
        }
    }
}

// The TL tile's current corner is compared with each cell's start corner. The nearest start gives
// the quarter turn: TR gives 90, BR 180 and BL 270. On a tie, the smaller angle wins.
int HiveGrid::SnapAngle() const {
    if (!grabbed[0]) return 0;
    const int tx = int(grabbed[0]->x), ty = int(grabbed[0]->y);
    int d[4];
    for (int i = 0; i < 4; ++i) {
        const double dx = tx - startPos[i].first, dy = ty - startPos[i].second;
        d[i] = int(std::sqrt(dx * dx + dy * dy));
    }
    d[0] = std::min(d[0], 10000);
    if (d[3] < std::min({d[0], d[1], d[2]})) return 270;
    if (d[2] < std::min(d[0], d[1])) return 180;
    if (d[1] < d[0]) return 90;
    return 0;
}

// Cell j of TL, TR, BR, BL takes the tile and back from cell (q + j) % 4. With q = 1, TL takes
// TR's, TR takes BR's, BR takes BL's and BL takes TL's. q must not be negative, and values of 4 or
// more wrap.
void HiveGrid::TurnBlock(int q, bool reposition) {
    const int c = cursorCol, r = cursorRow;
    const int cc[4] = {c, c + 1, c + 1, c};
    const int rr[4] = {r, r, r + 1, r + 1};
    HiveTile* src[4];
    HiveTile* back[4];
    for (int j = 0; j < 4; ++j) {
        src[j] = TileAt(cc[j], rr[j]);
        back[j] = BackAt(cc[j], rr[j]);
    }
    const int i = q < 4 ? q : q % 4;
    for (int j = 0; j < 4; ++j) {
        PutTile(cc[j], rr[j], src[(i + j) % 4]);
        PutBack(cc[j], rr[j], back[(i + j) % 4]);
    }
    // Without reposition, tiles keep where TurnVisual left them on screen.
    if (!reposition) return;
    for (int j = 0; j < 4; ++j) {
        const float x = float(CellX(cc[j])), y = float(CellY(rr[j]));
        if (HiveTile* t = TileAt(cc[j], rr[j])) {
            t->x = x;
            t->y = y;
        }
        if (HiveTile* b = BackAt(cc[j], rr[j])) {
            b->x = x;
            b->y = y;
        }
    }
}

// The linear search keeps lists free of duplicates; a null pointer can still be added once.
void HiveGrid::AddToList(std::vector<HiveTile*>& list, HiveTile* t) {
    if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
}

bool HiveGrid::TestTurn(int col, int row) {
    checkList.clear();
    AddToList(checkList, TileAt(col, row));
    AddToList(checkList, TileAt(col + 1, row));
    AddToList(checkList, TileAt(col, row + 1));
    AddToList(checkList, TileAt(col + 1, row + 1));
    return FindMatches();
}

// matchList is not cleared here, so the result is true whenever it holds entries, including any
// left from earlier calls. An obstacle stops the pass and returns false, but runs found before it
// stay in matchList. checkList is always emptied.
bool HiveGrid::FindMatches() {
    bool blocked = false;
    for (HiveTile* t : checkList) {
        if (!t) continue;
        if (t->obstacle) {
            blocked = true;
            break;
        }
        AddRunAcross(t);
        AddRunDown(t);
    }
    checkList.clear();
    if (blocked || matchList.empty()) return false;
    ExpandSpecials();
    return true;
}

// Empty cells are stepped over rather than ending the run. Each column is visited at most once, so
// run never holds more than cols entries. In a row of kinds 2, 2, 2, 4, starting at col 1 finds
// cols 0 and 2, stops at col 3, and adds all three.
void HiveGrid::AddRunAcross(HiveTile* t) {
    // A run is never longer than the row; no size is refused, and only rows
    // too long for the array on the stack pay for one on the heap.
    HiveTile* small[64];
    std::vector<HiveTile*> big;
    if (cols > 64) big.resize(size_t(cols));
    HiveTile** run = cols > 64 ? big.data() : small;
    int n = 0;
    run[n++] = t;
    for (int c = t->col - 1; c >= 0; --c) {
        HiveTile* o = TileAt(c, t->row);
        if (!o) continue;
        if (o->kind != t->kind) break;
        run[n++] = o;
    }
    for (int c = t->col + 1; c < cols; ++c) {
        HiveTile* o = TileAt(c, t->row);
        if (!o) continue;
        if (o->kind != t->kind) break;
        run[n++] = o;
    }
    if (n >= minRun)
        for (int i = 0; i < n; ++i) AddToList(matchList, run[i]);
}

// The same walk as AddRunAcross, down a column, bounded by rows.
void HiveGrid::AddRunDown(HiveTile* t) {
    HiveTile* small[64];
    std::vector<HiveTile*> big;
    if (rows > 64) big.resize(size_t(rows));
    HiveTile** run = rows > 64 ? big.data() : small;
    int n = 0;
    run[n++] = t;
    for (int r = t->row - 1; r >= 0; --r) {
        HiveTile* o = TileAt(t->col, r);
        if (!o) continue;
        if (o->kind != t->kind) break;
        run[n++] = o;
    }
    for (int r = t->row + 1; r < rows; ++r) {
        HiveTile* o = TileAt(t->col, r);
        if (!o) continue;
        if (o->kind != t->kind) break;
        run[n++] = o;
    }
    if (n >= minRun)
        for (int i = 0; i < n; ++i) AddToList(matchList, run[i]);
}

// Kinds are collected first because AddAllOfKind appends to matchList, which would invalidate a
// loop over it. Special tiles drawn in only by this expansion are not expanded again.
void HiveGrid::ExpandSpecials() {
    std::vector<int> kinds;
    for (HiveTile* t : matchList)
        if (t->specialMark == 999) kinds.push_back(t->kind);
    for (int k : kinds) AddAllOfKind(k);
}

// Only the tile layer is scanned, so falling tiles never join.
void HiveGrid::AddAllOfKind(int kind) {
    for (int i = 0; i < count; ++i)
        if (tileLayer[i] && tileLayer[i]->kind == kind) AddToList(matchList, tileLayer[i]);
}

// The turn is tentative. FindMatches sees the turned cells, and the original tiles, with their col
// and row, are put back whatever the result. matchList is left for the caller to clear.
bool HiveGrid::TryTurn(int col, int row, bool clockwise) {
    HiveTile* tl = TileAt(col, row);
    HiveTile* tr = TileAt(col + 1, row);
    HiveTile* br = TileAt(col + 1, row + 1);
    HiveTile* bl = TileAt(col, row + 1);
    if (!tl || !tr || !br || !bl || tl->obstacle || tr->obstacle || br->obstacle || bl->obstacle) return false;
    if (clockwise) {
        PutTile(col, row, bl);
        PutTile(col + 1, row, tl);
        PutTile(col + 1, row + 1, tr);
        PutTile(col, row + 1, br);
    } else {
        PutTile(col, row, tr);
        PutTile(col + 1, row, br);
        PutTile(col + 1, row + 1, bl);
        PutTile(col, row + 1, tl);
    }
    AddToList(checkList, TileAt(col, row));
    AddToList(checkList, TileAt(col + 1, row));
    AddToList(checkList, TileAt(col, row + 1));
    AddToList(checkList, TileAt(col + 1, row + 1));
    const bool found = FindMatches();
    PutTile(col, row, tl);
    PutTile(col + 1, row, tr);
    PutTile(col + 1, row + 1, br);
    PutTile(col, row + 1, bl);
    return found;
}

// A block whose turn works both ways gives two equal entries, clockwise first. moveTiles holds the
// TL tile of each. matchList is cleared after each hit because FindMatches reports true for any
// leftover entry.
bool HiveGrid::FindMovesScan() {
    moveList.clear();
    moveTiles.clear();
    for (int r = 0; r <= rows - 2; ++r) {
        for (int c = 0; c <= cols - 2; ++c) {
            if (TryTurn(c, r, true)) {
                moveList.emplace_back(c, r);
                moveTiles.push_back(TileAt(c, r));
                matchList.clear();
            }
            if (TryTurn(c, r, false)) {
                moveList.emplace_back(c, r);
                moveTiles.push_back(TileAt(c, r));
                matchList.clear();
            }
        }
    }
    return !moveList.empty();
}

bool HiveGrid::FindMoves() {
    // The scan turns every block and runs the line finder on four tiles each
    // way. On a full board with nothing pending the same answer comes from a
    // kind grid: a turned block makes a line exactly when one of its two
    // rows or two columns, with the two cells either side of the block,
    // holds three alike. Kinds are one-hot bits, so "alike" is an AND; the
    // clockwise turn is worked out in the low 16 bits and the
    // counter-clockwise one in the high 16 bits of the same words.
    if (!matchList.empty() || !checkList.empty() || rows < 2 || cols < 2 || cols > 20 || rows > 12)
        return FindMovesScan();
    constexpr int kMaxW = 20 + 4, kMaxH = 12 + 4;
    const int W = cols + 4, H = rows + 4;
    // A two-cell border of 0; obstacles are 0 too (alike to nothing). The
    // padding keeps the window's reads two cells past the last column.
    // Slack past the end for the four-lane reads beyond the last block.
    uint32_t m[kMaxW * kMaxH + 8];
    // Cleared through the slack, so reads past the last row see 0, which matches nothing.
    std::fill(m, m + W * H + 8, 0u);
    for (int r = 0; r < rows; ++r) {
        const int base = (r + 2) * W + 2;
        for (int c = 0; c < cols; ++c) {
            const HiveTile* t = tileLayer[c + r * cols];
            // Any empty cell sends the whole search to the scan.
            if (!t) return FindMovesScan();
            // The kind bit is set in both halves: kind 3 gives 0x00080008. Kinds up to 9 fit in 16
            // bits.
            m[base + c] = t->obstacle ? 0u : (0x10001u << t->kind);
        }
    }
    // Four blocks of a row at a time: every value below is a row of the
    // grid read at a fixed offset from the block, so the work is the same
    // bit operations on four lanes.
    using V = uint32_t __attribute__((vector_size(16)));
    // Copies four consecutive words, which are the same cell of four neighbouring blocks, without
    // any alignment need.
    auto load = [](const uint32_t* p) {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    const V low = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    // The last group of four can hold lanes past the last block. hits has room for them, and only
    // the first n are read.
    const int n = cols - 1;  // blocks in a row
    uint32_t hits[20 + 4];
    // At most two entries per block.
    std::pair<int, int> found[2 * 19 * 11];
    HiveTile* foundTiles[2 * 19 * 11];
    int nFound = 0;
    for (int r = 0; r <= rows - 2; ++r) {
        const uint32_t* top = m + (r + 2) * W + 2;  // column 0 of row r
        const uint32_t* bot = top + W;
        for (int c = 0; c < n; c += 4) {
            const uint32_t* tp = top + c;
            const uint32_t* bp = bot + c;
            // The two rows from two cells left of the block to two right.
            const V t0 = load(tp - 2), t1 = load(tp - 1), t2 = load(tp), t3 = load(tp + 1), t4 = load(tp + 2),
                    t5 = load(tp + 3);
            const V b0 = load(bp - 2), b1 = load(bp - 1), b2 = load(bp), b3 = load(bp + 1), b4 = load(bp + 2),
                    b5 = load(bp + 3);
            // Two cells above and below the left column, then the right.
            const V lu1 = load(tp - W), lu2 = load(tp - 2 * W), ld1 = load(bp + W), ld2 = load(bp + 2 * W);
            const V ru1 = load(tp + 1 - W), ru2 = load(tp + 1 - 2 * W), ld1r = load(bp + 1 + W),
                    ld2r = load(bp + 1 + 2 * W);
            // Low halves of TL, TR, BR and BL. A block holding an obstacle reads 0 there, so full
            // drops it, as TryTurn does.
            const V a = t2 & low, b = t3 & low, d = b3 & low, e = b2 & low;
            const V full = (V)((a != 0) & (b != 0) & (d != 0) & (e != 0));
            // New kinds: clockwise TL <- BL, TR <- TL, BR <- TR, BL <- BR;
            // counter-clockwise TL <- TR, TR <- BR, BR <- BL, BL <- TL.
            const V nTL = e | b << 16, nTR = a | d << 16, nBR = b | e << 16, nBL = d | a << 16;
            // Three alike in "pair, before, x, y, after, pair" (x, y new).
            const V top3 = (nTL & t0 & t1) | (nTR & t4 & t5) | (nTL & nTR & (t1 | t4));
            const V bot3 = (nBL & b0 & b1) | (nBR & b4 & b5) | (nBL & nBR & (b1 | b4));
            const V left3 = (nTL & lu1 & lu2) | (nBL & ld1 & ld2) | (nTL & nBL & (lu1 | ld1));
            const V right3 = (nTR & ru1 & ru2) | (nBR & ld1r & ld2r) | (nTR & nBR & (ru1 | ld1r));
            const V hit = (top3 | bot3 | left3 | right3) & full;
            std::memcpy(hits + c, &hit, sizeof hit);
        }
        // Entries are emitted row by row, clockwise before counter-clockwise, in the scan's own
        // order.
        for (int c = 0; c < n; ++c) {
            const uint32_t hit = hits[c];
            if (!hit) continue;
            HiveTile* t = tileLayer[c + r * cols];
            if (hit & 0xFFFF) {
                found[nFound] = {c, r};
                foundTiles[nFound++] = t;
            }
            if (hit >> 16) {
                found[nFound] = {c, r};
                foundTiles[nFound++] = t;
            }
        }
    }
    moveList.assign(found, found + nFound);
    moveTiles.assign(foundTiles, foundTiles + nFound);
    return !moveList.empty();
}

// A cell is cleared only while it still points at the matched tile, so a stale col or row cannot
// clear another tile. The tiles stay alive in allTiles.
void HiveGrid::RemoveMatched() {
    if (matchList.empty()) return;
    for (HiveTile* t : matchList) {
        const int i = t->col + t->row * cols;
        if (i >= 0 && i < count && tileLayer[i] == t) tileLayer[i] = nullptr;
    }
    SetState(kStateClearing);
}

// Expects RemoveMatched to have emptied the matched cells. Every tile above a matched cell, up to
// the first empty cell, is lifted out of the board to fall. A lifted cell is left empty, so a tile
// is lifted at most once even when several matched cells lie below it.
void HiveGrid::DropTiles() {
    owner->StopLevelTimer();
    for (HiveTile* m : matchList) {
        for (int r = m->row - 1; r >= 0; --r) {
            HiveTile* t = TileAt(m->col, r);
            if (!t) break;
            // Each fall step aims one cell lower; StepFall adds a cell to the target on every step
            // it does not land.
            t->targetY = int(std::trunc(float(gap + cellHeight) + t->y));
            t->targetX = int(std::trunc(t->x));
            t->speed = fallSpeed;
            t->accel = fallAccel;
            t->dirX = 0;
            t->dirY = 1;
            t->dirZ = 0;
            t->tinted = true;
            PutTile(m->col, r, nullptr);
            // The cell's back goes with it: the tile gets a new one where it lands.
            if (HiveTile* back = BackAt(m->col, r)) back->dead = true;
            PutBack(m->col, r, nullptr);
            fallList.push_back(t);
        }
    }
    std::vector<int> counter(cols, 0);
    LevelDef& level = owner->GetLevelDef();
    for (HiveTile* m : matchList) {
        const int c = m->col;
        // The n-th new tile of a column waits at row -n. Two matches in column 3 give rows -1 and
        // -2, at y = boardY - 60 and boardY - 120 for 60-pixel cells.
        const int n = ++counter[c];
        // Kinds are drawn from the level in matchList order, and rollSpecial is only drawn for
        // non-obstacle kinds, so that order decides the refill.
        const int k = level.pickKind();
        HiveTile* t = CreateTile();
        t->x = float(std::trunc(float(boardX + (cellWidth + gap) * c)));
        t->y = float(std::trunc(float(boardY - (cellHeight + gap) * n)));
        t->targetY = int(std::trunc(float(gap + cellHeight) + t->y));
        t->targetX = int(t->x);
        t->row = -n;
        t->col = c;
        t->speed = fallSpeed;
        t->accel = fallAccel;
        t->dirX = 0;
        t->dirY = 1;
        t->dirZ = 0;
        t->kind = k;
        t->SetImage(tileImages[k]);
        t->SetAnim(idleAnim[k]);
        if (k == 9)
            t->obstacle = true;
        else if (level.rollSpecial())
            t->specialMark = 999;
        fallList.push_back(t);
    }
    matchList.clear();
    SetState(kStateFalling);
}

// Each call moves every falling tile down one row. A tile lands on the bottom row or above an
// occupied cell; above the board, only row -1 consults the board.
void HiveGrid::StepFall() {
    size_t keep = 0;
    for (size_t i = 0; i < fallList.size(); ++i) {
        HiveTile* f = fallList[i];
        f->row += 1;
        const bool lands = f->row == rows - 1 || (f->row >= -1 && TileAt(f->col, f->row + 1));
        if (lands) {
            // Landing places a fresh tile and back, and the landed tile joins checkList so the
            // next FindMatches can start a cascade. The falling tile is then marked dead.
            HiveTile* placed = PlaceTile(f->col, f->row, f->kind, f->specialMark);
            AddToList(checkList, placed);
            f->dead = true;
        } else {
            f->targetY += cellHeight + gap;
            fallList[keep++] = f;
        }
    }
    // The list is cut to the survivors before the sweep so it holds no pointer to a freed tile.
    fallList.resize(keep);
    SweepDead();
}

// Erasing frees the tile, so no layer, list, grabbed slot or overlay may still point at a tile
// marked dead.
void HiveGrid::SweepDead() {
    // The living keep the order they were made in.
    std::erase_if(allTiles, [](const std::unique_ptr<HiveTile>& t) { return t->dead; });
}

}  // namespace Zest
