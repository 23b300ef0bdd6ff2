#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "game/board/HiveTile.h"

namespace Zest {

class Graphics;
class Image;
class LevelDef;
class HiveBoardHost;

// Board states.
enum HiveState {
    kStateSettle = 0,
    kStateIdle = 1,
    kStateMatched = 3,
    kStateClearing = 4,
    kStateFalling = 5,
    kStateCascadeOver = 6,
    kStateLevelDone = 7,
    kStateNoMoves = 8,
    kStateTimeUp = 9,
    kStateDragging = 10,
    kStateTurningBack = 11,
};

// The operations through which the game screen drives a board.
class HiveInterface {
public:
    virtual ~HiveInterface() = default;
    virtual void MouseUp(int x, int y, int clickCount) = 0;
    virtual void MouseDown(int x, int y, int clickCount) = 0;
    virtual void MouseMove(int x, int y) = 0;
    virtual void MouseDrag(int x, int y) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Update() = 0;
    virtual void UpdateF(float) {}
    virtual void Draw(Graphics& g) = 0;
    virtual void SetSize(int cols, int rows) = 0;
    virtual void FillBoard(LevelDef& level) = 0;
    virtual void UpdateTiles(double dt) = 0;
};

struct Vec3f {
    float x = 0, y = 0, z = 0;
};

// The board model: cells, tiles, geometry, turning, line finding, the search
// for possible turns, falls and new tiles, and the drawing of the tiles.
class HiveGrid : public HiveInterface {
public:
    explicit HiveGrid(HiveBoardHost* owner);
    HiveGrid(const HiveGrid&) = delete;
    HiveGrid& operator=(const HiveGrid&) = delete;

    void MouseUp(int, int, int) override {}
    void MouseDown(int x, int y, int clickCount) override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void Pause() override {}
    void Resume() override {}
    void Update() override;
    void Draw(Graphics& g) override;
    void SetSize(int cols, int rows) override;
    void UpdateTiles(double dt) override;

    // Resources.
    void SetCursorImage(Image* img) { cursorImage = img; }
    void SetTileImages(const std::array<Image*, 10>& imgs) { tileImages = imgs; }
    void SetBackImages(const std::array<Image*, 10>& imgs) { backImages = imgs; }
    void SetBurstImages(const std::array<Image*, 10>& imgs) { burstImages = imgs; }
    void SetSounds(const std::array<std::string, 6>& ids) { sounds = ids; }
    void SetHintImage(Image* img);
    void SetPanelImage(Image* img) { panelImage = img; }

    HiveTile* TileAt(int col, int row) const;
    HiveTile* BackAt(int col, int row) const;
    void PutTile(int col, int row, HiveTile* t);
    void PutBack(int col, int row, HiveTile* t);
    // A new tile owned by the grid until a sweep finds it dead.
    HiveTile* CreateTile();
    HiveTile* PlaceTile(int col, int row, int kind, int specialMark);
    std::pair<int, int> BoardCentre() const;

    void HoverAt(int x, int y);
    void GrabBlock();
    double DragAngle(int x, int y) const;
    void TurnVisual(double degrees);
    int SnapAngle() const;
    void TurnBlock(int q, bool reposition);
    bool TestTurn(int col, int row);
    bool FindMatches();
    bool FindMoves();
    // The plain scan FindMoves replaces on full boards; kept for checking.
    bool FindMovesScan();
    void RemoveMatched();
    void DropTiles();
    void StepFall();
    void SweepDead();

    // Every state change goes through here so that it can be observed.
    void SetState(int s);
    // Called with (old, new) on every change of state; for tools and tests.
    void (*stateObserver)(void* ctx, int from, int to) = nullptr;
    void* stateObserverCtx = nullptr;

    HiveBoardHost* owner;
    Image* cursorImage = nullptr;
    std::array<Image*, 10> tileImages{};
    std::array<Image*, 10> backImages{};
    std::array<Image*, 10> burstImages{};
    std::array<std::string, 6> sounds{"HIVE_SFX_MATCH",   "HIVE_SFX_BONUS",       "HIVE_SFX_BONUS2",
                                      "HIVE_SFX_INVALID", "HIVE_SFX_LEVEL_CLEAR", "HIVE_SFX_OUT_OF_TIME"};
    Image* panelImage = nullptr;
    int cellWidth = 60, cellHeight = 60;
    int gap = 0;
    int rows = 0, cols = 0, count = 0;
    int minRun = 3;
    // Every tile the grid has made, in the order made; the layers and lists
    // only point into it.
    std::vector<std::unique_ptr<HiveTile>> allTiles;
    std::vector<HiveTile*> tileLayer, backLayer;
    std::vector<HiveTile*> matchList, checkList, fallList;
    std::vector<std::pair<int, int>> moveList;
    std::vector<HiveTile*> moveTiles;
    std::array<HiveTile*, 4> grabbed{};
    std::array<Vec3f, 4> blockDirs{};
    float blockCentreX = 0, blockCentreY = 0;
    double blockRadius = 0;
    double blockAngle = 0;
    std::array<std::pair<int, int>, 4> startPos{};
    int cursorCol = -1, cursorRow = -1;
    bool cursorVisible = false;
    int boardX = 0, boardY = 0, boardWidth = 0, boardHeight = 0;
    int hudX = 0, hudY = 0, clockX = 0, clockY = 0;
    int lastMouseX = 0, lastMouseY = 0;
    int state = 0;
    PulseTile hintMarker{};
    int hintCol = -1, hintRow = -1;
    float hintTimer = 0;
    bool hintShown = false;
    int hintStored = -1;
    HiveTile* overlayTile = nullptr;

    // AnimDefs by kind, and those of the back tiles.
    std::array<AnimDef, 10> idleAnim, grabbedAnim, flyingAnim;
    AnimDef backIdleAnim{0, 0, true, false, 0, 0};
    AnimDef backHighlightAnim{1, 1, true, false, 0, 0};
    AnimDef burstAnim{0, 19, false, false, -45, -45};

protected:
    void AddToList(std::vector<HiveTile*>& list, HiveTile* t);
    void AddRunAcross(HiveTile* t);
    void AddRunDown(HiveTile* t);
    void ExpandSpecials();
    void AddAllOfKind(int kind);
    bool TryTurn(int col, int row, bool clockwise);
    void DrawGridTiles(Graphics& g);
    void DrawCursor(Graphics& g);
    int CellX(int col) const { return boardX + col * (cellWidth + gap); }
    int CellY(int row) const { return boardY + row * (cellHeight + gap); }

public:
    // The middle of a cell on the screen, where a pointer aims at it.
    int CellCentreX(int col) const { return CellX(col) + cellWidth / 2; }
    int CellCentreY(int row) const { return CellY(row) + cellHeight / 2; }

protected:
    float fallSpeed = 3.0f, fallAccel = 3.75f;
};

}  // namespace Zest
