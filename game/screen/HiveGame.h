#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "framework/core/Rand.h"
#include "game/board/EffectGroup.h"
#include "game/board/HiveBoardHost.h"
#include "game/board/LevelDef.h"
#include "game/players/SavedGame.h"
#include "game/screen/AutoPlayer.h"
#include "game/screen/FloatingTextList.h"
#include "game/screen/Game.h"
#include "game/screen/GameScreenView.h"
#include "game/screen/HiveTriggerHost.h"
#include "game/screen/ScoreKeeper.h"
#include "game/screen/ScreenLook.h"

namespace Zest {

class HiveClassic;
class HiveGoalMeter;
class HiveLevelMeter;
class HiveLivesMeter;
class HiveScoreMeter;
class HiveTimeMeter;
class LoopingSound;
struct EndFacts;

// What a game screen takes from its surroundings besides the services: the
// clock in milliseconds, the random generator (non-negative 31-bit values)
// and the low-time sound. Empty members take the services'.
struct HiveGameHooks {
    std::function<uint32_t()> clock;
    std::function<uint32_t()> random;
    std::function<std::unique_ptr<LoopingSound>()> alertSound;
};

// Draws the rising texts with a font of the font library.
class FontTextRenderer : public TextRenderer {
public:
    int Height(Font* font) override;
    int Width(Font* font, const std::string& text) override;
    void DrawString(Graphics& g, Font* font, const std::string& text, int x, int y) override;
};

// The meadow game screen: the board of the current level, the HUD, score and
// lives, the level flow (start, retry, next, resume a stored game), the end
// of level dialogs, and the player's stored game, saved at the moments it
// changes (a settled board, a level's start and end, a life lost, leaving).
// A demo game touches none of the player's things and opens no end dialog:
// see demo.
class HiveGame : public Game,
                 public HiveBoardHost,
                 public HiveTriggerHost,
                 public ScoreKeeperOwner,
                 public GameScreenView {
public:
    static constexpr int kGameOverId = 40013;
    static constexpr int kTryAgainId = 40014;
    static constexpr int kLevelSummaryId = 40015;
    static constexpr int kSetFocusDelay = 50;
    static constexpr int kStepsPerSecond = 100;

    // The seconds of the level just finished, shown by the level summary.
    struct LevelResult {
        int secondsTaken = 0;
        int secondsLeft = 0;
    };

    // Level ends in a demo pause this long (1.5 s) before play goes on.
    static constexpr int kDemoEndSteps = 150;

    explicit HiveGame(GameServices& services, HiveGameHooks hooks = {}, bool demo = false);
    ~HiveGame() override;

    // --- level flow ---
    void StartLevel(int n) override;
    void NextLevel() override;
    void Pause() override;
    void Resume() override;
    // Writes the game into the player's record (all of it on a settled
    // board, the seconds left on a busy one) and saves it; false when the
    // save failed.
    bool SaveGameState() override;
    void NewGame(bool freshLook);
    void RetryLevel();
    void AdvanceAfterLevel();
    void ResumeSavedGame();
    void ShowLevelSummary() override;
    void ShowGameOver() override;
    void ShowTryAgain() override;
    void ChooseBackground(int n);
    void ChooseMusic(int n);
    void ChooseRandomMusic();
    void LayoutHud();
    void PlayLevelStartSound();
    // Cancels the level-complete trigger and every score count-up.
    void CancelLevelTriggers();
    // The seconds the level has been played, pauses and its end not counted.
    int SecondsPlayed() const { return playSteps / kStepsPerSecond; }

    // --- widget ---
    void OnAddedToManager(WidgetManager* mgr) override;
    void Update() override;
    void UpdateFraction(float f) override;
    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void MouseMove(int x, int y) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    using Widget::MouseUp;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;

    // --- board host ---
    bool CheckLevelComplete() override;
    void FadeToMenuMusic() override { Game::FadeToMenuMusic(); }
    void AddScore(int delta) override { scoreKeeper.AddScore(delta); }
    // The last life lost ends the game there and then: its high-score entry
    // (with the score the level began with) and its record reset, whatever
    // the player does while the tiles fall off.
    void LoseLife() override;
    void RestoreLevelStart() override;
    void GoalMeterAdd(int delta) override;
    int GoalMeterValue() const override;
    int GoalMeterMaximum() const override;
    bool TimeMeterVisible() const override;
    int TimeMeterValue() const override;
    void TimeMeterStopAlertSound() override;
    void TimeMeterPause() override;
    int LivesMeterValue() const override;
    void StopLevelTimer() override { levelTimer.Stop(); }
    void StartLevelTimer() override { levelTimer.Start(); }
    void AddText(const std::string& text, int x, int y) override;
    void AddSmallText(const std::string& text, int x, int y) override;
    LevelDef& GetLevelDef() override { return levelDef; }
    const MotionTable& GetMotion() const override { return motion; }
    Image* GetOverlayImage() const override { return overlayImage; }
    Font* GetTextFont() const override { return textFont; }
    int TextFontHeight() const override;
    bool GetTipFlag() const override;
    void SetTipFlag(bool seen) override;
    void LastMousePosition(int& x, int& y) const override;
    void PlaySample(const std::string& id) override;
    uint32_t NextRand() override;
    uint32_t NowMs() const override;

    // --- trigger host ---
    TriggerManager* GetGameTriggers() override { return &triggers; }
    void SetShownScore(int value) override;
    void ShowHelp() override;

    // --- score keeper owner ---
    int GameMode() const override { return mode; }
    void StartScoreAnimation(int delta) override;
    void AwardExtraLife() override;
    void SetLivesMeterValue(int lives) override;

    // --- the screen as the rest of the game sees it ---
    int ScreenNumber() const override { return screenNumber; }
    int GetMode() const override { return mode; }
    int GetLevel() const override { return level; }
    int GetScore() const override { return scoreKeeper.score; }
    int GetLives() const override { return scoreKeeper.lives; }
    int GetSecondsLeft() const override { return levelTimer.secondsLeft; }
    int GetGoal() const override;
    int GetGoalProgress() const override { return GoalMeterValue(); }
    int GetBoardState() const override;
    int GetBoardCols() const override;
    int GetBoardRows() const override;
    int GetTileKind(int col, int row) const override;
    void Autoplay(int turns) override { autoplayTurns = turns > 0 ? turns : 0; }
    void AnswerEndDialog(EndAnswer answer) override;
    bool StoreGame() override { return SaveGameState(); }

    const int screenNumber;
    HiveGameHooks hooks;
    std::unique_ptr<MemoryImage> mainUi;
    ScoreKeeper scoreKeeper{this};
    LevelDef levelDef;
    LevelResult levelResult;
    // The current player's record for this mode; the screen's own when there
    // is no player (nothing is written to disk then).
    SavedGame* savedGame = nullptr;
    SavedGame ownRecord;
    std::unique_ptr<HiveGoalMeter> goalMeter;
    std::unique_ptr<HiveTimeMeter> timeMeter;
    std::unique_ptr<HiveLivesMeter> livesMeter;
    std::unique_ptr<HiveScoreMeter> scoreMeter;
    std::unique_ptr<HiveLevelMeter> levelMeter;
    FloatingTextList floatingText;
    FontTextRenderer textRenderer;
    std::unique_ptr<HiveClassic> board;
    Image* cursorImage = nullptr;
    Image* hintImage = nullptr;
    Image* overlayImage = nullptr;
    Image* panelImage = nullptr;
    std::array<Image*, 10> tileImages{};
    std::array<Image*, 10> backImages{};
    std::array<Image*, 10> burstImages{};
    std::array<std::string, 6> sounds;
    MotionTable motion{};
    Font* textFont = nullptr;
    // Turns the built-in player still has to play, and its own random
    // generator, the same for every game: its choices must not take numbers
    // the game draws (a replay plays its recorded turns without it).
    int autoplayTurns = 0;
    Rand playerRand;
    KeyCursor keyCursor;
    // A level-complete trigger waits for the score count-ups (queued once).
    bool levelCompleteQueued = false;
    // The game has ended (the last life lost, or the last level done): its
    // high score is entered, its record reset and kept so until a new game.
    bool gameEnded = false;
    // Its place in the high-score table, for the game-over dialog.
    int endRank = -1;
    // Update steps the level has been in play (not paused, not over).
    int playSteps = 0;
    // A demo game, playing itself on the menu's behalf: it keeps its record
    // to itself (no stored game, no game number, no high score, no hint flag),
    // goes on after a level's end or a time-up by itself after kDemoEndSteps
    // in place of the dialogs that would wait for an answer, and at its game
    // over asks for the main menu once.
    const bool demo;
    enum class DemoNext { None, NextLevel, Retry };
    DemoNext demoNext = DemoNext::None;
    int demoWait = 0;
    bool demoOver = false;

private:
    ScreenLook look;
    void MakeBoard();
    void ShowEndDialog(int id, bool playSound);
    EndFacts Facts() const;
    // Ends the game once: the score into the high-score table (rankIfNone
    // when it does not qualify), the record reset and saved.
    void EndGame(int score, int rankIfNone);
    // The game's score into its mode's table; its place, or -1.
    int EnterHighScore(int score);
    // A demo's level end: what follows, after a pause.
    void DemoGoOn(DemoNext next);
    // Counts down to it; true while the demo stands still.
    bool DemoWaiting();
    bool StoreRecord();
    void AutoplayTurn();
    void MarkRedraw();
};

}  // namespace Zest
