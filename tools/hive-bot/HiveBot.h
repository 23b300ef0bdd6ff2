/*
 * Declares the options and counters for a headless board-playing run, and the HiveBot class that
 * plays it. HiveBot implements both host interfaces that a HiveClassic board and its ScoreKeeper
 * call back into. The meters, timer, floating texts, score and lives all live in the bot and
 * change through those callbacks. Construct it with BotOptions, call Run, then read Stats.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "framework/core/Rand.h"
#include "framework/graphics/MemoryImage.h"
#include "game/board/HiveBoardHost.h"
#include "game/board/HiveClassic.h"
#include "game/board/LevelDef.h"
#include "game/screen/FloatingTextList.h"
#include "game/screen/LevelTimer.h"
#include "game/screen/ScoreKeeper.h"

namespace Zest {

struct BotOptions {
    int mode = 2;  // 1 Classic, 2 Relaxed
    // This is the number of level ends to play before Run returns. Completed levels and game overs
    // count towards it; retries do not.
    int levels = 1;
    int startLevel = 1;
    // Highest level number, to which StartLevel clamps every level it starts.
    int maxLevels = 100;
    // Seeds both the board's random stream and the bot's.
    uint32_t seed = 1;
    std::string levelFile;
    std::string motionFile;
    // Random picks any listed move, First always the first one, and Hint only the move the board
    // is hinting.
    enum Policy { Random, First, Hint } policy = Random;
    // Probability, from 0 to 1, that a turn is a deliberate failure.
    double invalidRate = 0.1;
    // When set, the bot waits 3000 idle updates before each turn.
    bool slow = false;
    // Draw the board into an off-screen picture every N updates (0: never).
    int drawEvery = 0;
};

struct BotStats {
    int levelsCompleted = 0, levelsFailed = 0, gameOvers = 0, gamesWon = 0;
    int64_t turns = 0, invalidTurns = 0, cascades = 0;
    int maxCascade = 0;
    int64_t swarmBonuses = 0, cascadeBonuses = 0, refills = 0, timeUps = 0;
    int score = 0;
    int64_t ticks = 0;
    // Most attempts any level needed to fill its board.
    int maxFillAttempts = 0;
    // Most tiles held by any board, read when a level ends or its board is replaced.
    size_t peakTiles = 0;
    // Starting value of the hash that Trace folds events into.
    uint64_t traceHash = 1469598103934665603ull;
};

// Plays boards headless through the mouse operations, standing in for the
// game screen: score keeper, meters, level timer, level starts and ends.
class HiveBot : public HiveBoardHost, public ScoreKeeperOwner {
public:
    explicit HiveBot(const BotOptions& options);
    ~HiveBot() override;

    // Plays until the requested levels are over. Empty when every invariant
    // held, else the first violation.
    std::string Run();
    const BotStats& Stats() const { return stats; }

    // HiveBoardHost
    bool SaveGameState() override;
    bool CheckLevelComplete() override;
    void ShowGameOver() override;
    void ShowTryAgain() override;
    void FadeToMenuMusic() override {}
    void AddScore(int delta) override;
    void LoseLife() override { keeper.LoseLife(); }
    void RestoreLevelStart() override { keeper.RestoreLevelStart(); }
    void GoalMeterAdd(int delta) override;
    int GoalMeterValue() const override { return goalValue; }
    int GoalMeterMaximum() const override { return goalMax; }
    bool TimeMeterVisible() const override { return options.mode != 2; }
    int TimeMeterValue() const override { return timeValue; }
    void TimeMeterStopAlertSound() override {}
    void TimeMeterPause() override { timer.Stop(); }
    int LivesMeterValue() const override { return livesMeter; }
    void StopLevelTimer() override { timer.Stop(); }
    void StartLevelTimer() override { timer.Start(); }
    void AddText(const std::string& text, int x, int y) override;
    void AddSmallText(const std::string& text, int x, int y) override;
    LevelDef& GetLevelDef() override { return levelDef; }
    const MotionTable& GetMotion() const override { return motion; }
    Image* GetOverlayImage() const override { return overlayImage; }
    Font* GetTextFont() const override { return nullptr; }
    int TextFontHeight() const override { return 16; }
    bool GetTipFlag() const override { return tipFlag; }
    void SetTipFlag(bool seen) override { tipFlag = seen; }
    void LastMousePosition(int& x, int& y) const override {
        x = mouseX;
        y = mouseY;
    }
    void PlaySample(const std::string& id) override;
    uint32_t NextRand() override { return gameRand.Next(); }
    uint32_t NowMs() const override { return now; }

    // ScoreKeeperOwner
    int GameMode() const override { return options.mode; }
    void StartScoreAnimation(int) override {}
    void AwardExtraLife() override { livesMeter = keeper.lives; }
    void SetLivesMeterValue(int lives) override { livesMeter = lives; }

private:
    enum class Pending { None, LevelComplete, TryAgain, GameOver };

    void StartLevel(int n);
    void NewGame();
    void Tick();
    void TakeTurn();
    bool Clockwise(int col, int row) const;
    void Drag(int col, int row, bool clockwise, int pixels);
    void CheckIdle();
    void Fail(const std::string& what);
    void Trace(int a, int b, int c);
    static void OnState(void* ctx, int from, int to);
    void OnLevelEnd();
    void MakeImages();

    BotOptions options;
    BotStats stats;
    Rand gameRand, botRand;
    // Simulated clock in milliseconds, read by the level timer and by NowMs; each Tick advances it
    // by 10.
    uint32_t now = 100000;
    LevelDef levelDef;
    MotionTable motion{};
    ScoreKeeper keeper;
    LevelTimer timer;
    FloatingTextList texts;
    std::unique_ptr<HiveClassic> board;
    int level = 1;
    int goalValue = 0, goalMax = 1;
    int timeValue = 0;
    int livesMeter = 5;
    bool tipFlag = false;
    int mouseX = 0, mouseY = 0;
    // A level end reported by the board, which Run acts on before the next update.
    Pending pending = Pending::None;
    // Level ends counted towards options.levels.
    int levelsOver = 0;
    // Idle updates still to wait before the next turn.
    int waitTicks = 0;
    // Whether the next turn is a deliberate failure; drawn once per turn.
    bool nextInvalid = false;
    // Updates in a row in which the board was not idle.
    int64_t busyTicks = 0;
    // The first broken invariant, empty while all of them hold.
    std::string violation;

    // Stand-in pictures with the cel grids of the real ones, for drawing.
    std::vector<std::unique_ptr<MemoryImage>> images;
    // These stay null until MakeImages runs, which happens only when drawEvery > 0.
    std::array<Image*, 10> tileImages{}, backImages{}, burstImages{};
    Image* cursorImage = nullptr;
    Image* hintImage = nullptr;
    Image* panelImage = nullptr;
    Image* overlayImage = nullptr;
    std::unique_ptr<MemoryImage> screen;
};

}  // namespace Zest
