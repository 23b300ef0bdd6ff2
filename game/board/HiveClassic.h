#pragma once
#include <vector>
#include "game/board/EffectGroup.h"
#include "game/board/HiveGrid.h"
#include "game/board/LevelDef.h"

namespace Zest {

struct SavedGame;

// The board the game plays on: the state machine between a release and the
// next idle board, scoring, cascades, refills, hints, and the two ends of a
// level.
class HiveClassic : public HiveGrid {
public:
    explicit HiveClassic(HiveBoardHost* owner);

    void Init();
    void SetupLevel(LevelDef& level);
    void SaveState(SavedGame& record) const;
    // False, leaving the board as it was, when the record does not hold a
    // board this game can have written.
    bool RestoreState(const SavedGame& record);
    // Whether a record's board part can be restored.
    static bool ValidBoardRecord(const SavedGame& record);

    void MouseUp(int x, int y, int clickCount) override;
    void MouseDown(int x, int y, int clickCount) override;
    void Pause() override { paused = true; }
    void Resume() override;
    void Update() override;
    void Draw(Graphics& g) override;
    void FillBoard(LevelDef& level) override;

    // Swarm and cascade bonus tables.
    static int SwarmBonus(int tiles);
    static int CascadeBonus(int cascades);
    // Where the hint panel of size w x h goes for a hint at (tx, ty).
    std::pair<int, int> PanelPosition(int tx, int ty, int w, int h) const;

    void LaunchFlight(const std::vector<HiveTile*>& tiles, EffectGroup& group);
    void LaunchFallOff(const std::vector<HiveTile*>& tiles);
    // Less motion: cleared tiles and the end-of-level flights and falls are
    // not drawn. Only the look changes; every state, score and random draw
    // stays the same.
    void SetReduceMotion(bool reduce) { tileFx.hidden = endFx.hidden = reduce; }
    bool ReduceMotion() const { return tileFx.hidden; }

    int cascadeCount = 0;
    EffectGroup tileFx, backFx, endFx;
    ScoringDef scoring;
    uint32_t clockBase = 0;
    bool paused = false;
    double pendingTime = 0;
    bool levelOver = false;
    int endKind = 0;
    int reserved[2] = {0, 0};
    // Degrees per second of an invalid turn going back.
    double blockTurnSpeed = 0;

    // Board fills made for the current layout (1 when the first had a move).
    int fillAttempts = 0;
    // A fill gives up after this many boards without a move.
    int maxFillAttempts = 100000;

private:
    void ScoreMatch();
    void TimeUp();
    void OutOfMoves();
    void Refill();
    void LevelComplete();
    void CascadeTest();
    void TurnBackStep(float dt);
    bool FillOnce(LevelDef& level);
};

}  // namespace Zest
