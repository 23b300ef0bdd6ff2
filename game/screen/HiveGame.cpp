/*
 * Runs one game of the hive board. The constructor loads every picture and sound, picks Classic or
 * Relaxed, and either resumes the player's stored game or starts a new one. A level runs
 * StartLevel (meters, timer, a fresh board, a save), then CheckLevelComplete queues a trigger,
 * ShowLevelSummary or ShowTryAgain opens an end dialog, and its answer returns through
 * AnswerEndDialog into RetryLevel, AdvanceAfterLevel, NewGame or the menu. Update drives the
 * board, meters, autoplay and the demo's waits unless paused. savedGame points either into the
 * player's profiles or at ownRecord, which StoreRecord keeps off the disk.
 */
#include "game/screen/HiveGame.h"
#include <algorithm>
#include <cstdio>
#include "framework/audio/MusicInterface.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Keys.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/HiveClassic.h"
#include "game/players/HighScoreTable.h"
#include "game/players/ProfileManager.h"
#include "game/screen/AutoPlayer.h"
#include "game/screen/GameServices.h"
#include "game/screen/HiveGameOverDialog.h"
#include "game/screen/HiveGoalMeter.h"
#include "game/screen/HiveLevelCompleteTrigger.h"
#include "game/screen/HiveLevelMeter.h"
#include "game/screen/HiveLevelSummaryDialog.h"
#include "game/screen/HiveLivesMeter.h"
#include "game/screen/HiveScoreMeter.h"
#include "game/screen/HiveScoreUpdateTrigger.h"
#include "game/screen/HiveShowHelpTrigger.h"
#include "game/screen/HiveTimeMeter.h"
#include "game/screen/HiveTryAgainDialog.h"
#include "game/screen/SetFocusTrigger.h"

namespace Zest {

namespace {

// Formats one int into a pattern; a result past 127 characters is cut short by snprintf.
std::string Numbered(const char* pattern, int n) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// Every game screen of a run has its own number.
int NextScreenNumber() {
    // The first screen gets 1 and each later one the next number, so the EndFacts default of 0
    // matches no screen.
    static int last = 0;
    return ++last;
}

}  // namespace

// A null font measures 0 wide and high, and DrawString then draws nothing.
int FontTextRenderer::Height(Font* font) { return font ? font->GetHeight() : 0; }

int FontTextRenderer::Width(Font* font, const std::string& text) { return font ? font->StringWidth(text) : 0; }

void FontTextRenderer::DrawString(Graphics& g, Font* font, const std::string& text, int x, int y) {
    if (!font) return;
    g.SetFont(font);
    g.DrawString(text, x, y);
}

HiveGame::HiveGame(GameServices& s, HiveGameHooks h, bool demo)
    : Game(s, h.clock), screenNumber(NextScreenNumber()), hooks(std::move(h)), demo(demo) {
    // Hooks left empty fall back to the process clock and the services' random generator, so a
    // test can replace either one.
    if (!hooks.clock) hooks.clock = [] { return GetClock().ProcessClockMs(); };
    if (!hooks.random) hooks.random = [&services = services] { return services.NextRand(); };
    levelDef.random = hooks.random;
    // At least 1, even when the services report no levels.
    levelDef.maxLevels = std::max(1, services.GetMaxLevels());

    mainUi = services.LoadImage("images/mdw/MDW_game_main-ui");
    textFont = services.GetResourceFont("HIVE_FONT_TEXT1");
    cursorImage = services.GetResourceImage("HIVE_IMAGE_TILE_CURSOR");
    // Slots 0..8 hold tile kinds 1..9 and slot 9 the obstacle, the same 0..9 numbering GetTileKind
    // reports.
    for (int i = 0; i < 9; ++i)
        tileImages[size_t(i)] = services.GetResourceImage(Numbered("HIVE_IMAGE_TILE_%d", i + 1));
    tileImages[9] = services.GetResourceImage("HIVE_IMAGE_TILE_OBSTACLE");
    for (int i = 0; i < 9; ++i)
        backImages[size_t(i)] = services.GetResourceImage(Numbered("HIVE_IMAGE_TILE_BG_%d", i + 1));
    backImages[9] = services.GetResourceImage("HIVE_IMAGE_TILE_BG_OBSTACLE");
    for (int i = 0; i < 9; ++i)
        burstImages[size_t(i)] = services.GetResourceImage(Numbered("HIVE_IMAGE_TILE_BGA_%d", i + 1));
    burstImages[9] = services.GetResourceImage("HIVE_IMAGE_TILE_BGA_OBSTACLE");
    sounds = {"HIVE_SFX_MATCH",   "HIVE_SFX_BONUS",       "HIVE_SFX_BONUS2",
              "HIVE_SFX_INVALID", "HIVE_SFX_LEVEL_CLEAR", "HIVE_SFX_OUT_OF_TIME"};
    hintImage = services.GetResourceImage("HIVE_IMAGE_TILE_HINT");
    panelImage = services.GetResourceImage("HIVE_IMAGE_PANEL_HINT");
    overlayImage = services.GetResourceImage("HIVE_IMAGE_OVERLAY_REMOVE_ALL");
    // The floating text gets the font, a renderer that copes with a null font, and both rising
    // speeds (-1 when the settings give none).
    motion = LoadMotion();
    floatingText.font = textFont;
    floatingText.renderer = &textRenderer;
    floatingText.speedBonus = services.GetSpeedBonus();
    floatingText.speedPoints = services.GetSpeedPoints();

    // Any mode other than Relaxed is played as Classic.
    mode = services.GetGameMode() == kModeRelaxed ? kModeRelaxed : kModeClassic;
    // A demo never reads a profile: it plays on ownRecord, so nothing of a demo reaches the
    // player's files.
    ProfileManager* profiles = demo ? nullptr : services.GetProfiles();
    savedGame = profiles ? profiles->GetSavedGame(mode) : nullptr;
    if (!savedGame) savedGame = &ownRecord;
    // Nobody is there to read the help.
    if (demo) helpShown = true;
    level = savedGame->level;

    // Level 1 is loaded first, so MakeBoard and the meters below have a level's layout and time
    // before the real level is set.
    levelDef.LoadLevel(1);
    scoreKeeper.Reset();
    MakeBoard();
    levelTimer.Set(levelDef.time);
    levelTimer.Reset();
    levelTimer.Start();

    // The meters are placed from the board's HUD origin; LayoutHud later moves them to its own
    // offsets.
    goalMeter = std::make_unique<HiveGoalMeter>(services.GetResourceImage("HIVE_IMAGE_LEVEL_PROGRESS_METER"),
                                                board->hudX + 23, board->hudY + 171);
    HiveTimeMeter::Looks looks;
    looks.bar = services.GetResourceImage("HIVE_IMAGE_TIME_METER");
    looks.alert = services.GetResourceImage("HIVE_IMAGE_TIME_METER_ALERT_ANIM");
    looks.frame = services.LoadImage("images/mdw/MDW_game_timer-ui");
    looks.plate = services.LoadImage("images/mdw/MDW_game_no-timer");
    // A test hook can supply the low-time alert sound in place of the services' looping one.
    std::unique_ptr<LoopingSound> alert = hooks.alertSound ? hooks.alertSound()
                                                           : services.MakeLoopingSound("KORARES_SFX_TIME_LOW");
    timeMeter = std::make_unique<HiveTimeMeter>(board->clockX, board->clockY, &levelTimer, std::move(looks),
                                                std::move(alert));
    livesMeter = std::make_unique<HiveLivesMeter>(services.GetResourceImage("HIVE_IMAGE_LIVES"), board->hudX + 196,
                                                  board->hudY + 5);
    scoreMeter = std::make_unique<HiveScoreMeter>(services.GetResourceImage("HIVE_IMAGE_NUMBERS_SCORE"),
                                                  board->hudX + 27, board->hudY + 130, 93, 17);
    levelMeter = std::make_unique<HiveLevelMeter>(services.GetResourceImage("HIVE_IMAGE_NUMBERS_LEVEL"),
                                                  board->hudX + 65, board->hudY + 17, 41, 17);
    floatingText.Clear();
    minLevel = 1;
    maxLevel = std::max(1, services.GetMaxLevels());

    // Level 0 in the record means no game in progress.
    if (savedGame->level != 0) {
        gameId = savedGame->gameId;
        // The keeper is reset before loading, so fields the record lacks start from their
        // defaults.
        scoreKeeper.Reset();
        scoreKeeper.LoadFrom(*savedGame);
        livesMeter->SetValue(scoreKeeper.lives);
        scoreMeter->SetValue(scoreKeeper.score);
        ChooseMusic(savedGame->musicNumber);
        ChooseBackground(savedGame->backgroundNumber);
        ResumeSavedGame();
    } else {
        ChooseRandomMusic();
        ChooseBackground(-1);
        // NewGame(false) keeps the background and song just chosen.
        NewGame(false);
    }
}

HiveGame::~HiveGame() {
    // Nothing is saved here: the screen saved at every change, and whoever
    // takes it away stores the game first (StoreGame).
    if (timeMeter) timeMeter->StopAlertSound();
    // The board's tiles point at nothing owned here; the board goes first.
    board.reset();
}

void HiveGame::MakeBoard() {
    // Every level gets a fresh board, so every image, sound and the reduce-motion setting is
    // handed over again.
    board = std::make_unique<HiveClassic>(this);
    board->Init();
    board->SetReduceMotion(services.GetReduceMotion());
    board->SetCursorImage(cursorImage);
    board->SetTileImages(tileImages);
    board->SetBackImages(backImages);
    board->SetBurstImages(burstImages);
    board->SetSounds(sounds);
    board->SetHintImage(hintImage);
    board->SetPanelImage(panelImage);
    board->SetupLevel(levelDef);
}

// --- level flow ---

void HiveGame::StartLevel(int n) {
    // The snapshot is what RetryLevel and a lost life restore.
    scoreKeeper.SnapshotLevelStart();
    Game::StartLevel(n);
    // Always the level in range: a level 0 would load defaults nobody made.
    levelDef.LoadLevel(level);
    levelResult = LevelResult{};
    playSteps = 0;
    goalMeter->maximum = levelDef.goal;
    goalMeter->SetValue(0);
    levelTimer.Set(levelDef.time);
    // Relaxed hides the timer; only Classic shows lives.
    timeMeter->visible = mode != kModeRelaxed;
    timeMeter->maximum = levelDef.time;
    timeMeter->SetValue(levelDef.time);
    timeMeter->StartMeter();
    // A level started while paused (under a dialog's fade) waits for the
    // resume like any running timer.
    if (Paused()) Game::Pause();
    livesMeter->visible = mode == kModeClassic;
    scoreMeter->visible = true;
    levelMeter->SetLevel(level);
    levelMeter->visible = true;
    floatingText.Clear();
    levelCompleteQueued = false;
    MakeBoard();
    LayoutHud();
    // The focus is set after kSetFocusDelay, through a trigger.
    triggers.Add(std::make_unique<SetFocusTrigger>(this, kSetFocusDelay));
    // A new level is a change of the record: the board is settled.
    SaveGameState();
}

// Drops a queued level-complete trigger and the secondary triggers, so a summary queued on the old
// level cannot fire in the next one.
void HiveGame::CancelLevelTriggers() {
    triggers.Cancel(HiveLevelCompleteTrigger::Id);
    triggers.CancelSecondary();
    levelCompleteQueued = false;
}

void HiveGame::NewGame(bool freshLook) {
    CancelLevelTriggers();
    // Every game has its own number, so that its high-score entry never
    // replaces the entry of an earlier game.
    gameId = demo ? 0 : services.TakeGameId();
    gameEnded = false;
    endRank = -1;
    scoreKeeper.Reset();
    scoreMeter->SetValue(0);
    // A new game shows the most lives there are.
    livesMeter->SetValue(ScoreKeeper::kMaxLives);
    StartLevel(1);
    // A game started from the game-over dialog also gets a new background and song.
    if (freshLook) {
        ChooseBackground(-1);
        ChooseRandomMusic();
    }
    FadeToGameMusic();
}

void HiveGame::NextLevel() {
    // StartLevel then starts whatever level Game::NextLevel has left in level.
    CancelLevelTriggers();
    Game::NextLevel();
    ChooseBackground(-1);
    ChooseRandomMusic();
    StartLevel(level);
    PlayLevelStartSound();
    // The new level's song is heard from its start (the summary's fade ran
    // before it was loaded).
    FadeToGameMusic();
}

void HiveGame::RetryLevel() {
    CancelLevelTriggers();
    // Score and lives return to the level's start before the meters show them.
    scoreKeeper.RestoreLevelStart();
    scoreMeter->SetValue(scoreKeeper.score);
    livesMeter->SetValue(scoreKeeper.lives);
    StartLevel(level);
    PlayLevelStartSound();
}

void HiveGame::AdvanceAfterLevel() {
    // The last level ends the game in both modes: the game-over dialog, and
    // nothing started beneath it.
    if (level >= maxLevel) {
        ShowGameOver();
        return;
    }
    NextLevel();
}

void HiveGame::ResumeSavedGame() {
    FadeToGameMusic();
    CancelLevelTriggers();
    // Copied, because RetryLevel below reaches SaveGameState, which writes into *savedGame.
    const SavedGame record = *savedGame;
    // Only the base StartLevel, so the level is set without making a fresh board or saving over
    // the record.
    Game::StartLevel(record.level);
    levelDef.LoadLevel(level);
    levelResult = LevelResult{};
    if (!board->RestoreState(record)) {
        // A record whose board cannot be used replays its level from the
        // start, with the score the level began with.
        RetryLevel();
        return;
    }
    floatingText.Clear();
    goalMeter->maximum = levelDef.goal;
    // The meters take the record's progress and seconds rather than a level's start values.
    goalMeter->SetValue(record.goalProgress);
    timeMeter->visible = mode != kModeRelaxed;
    timeMeter->maximum = levelDef.time;
    levelTimer.Set(record.secondsLeft);
    timeMeter->SetValue(record.secondsLeft);
    timeMeter->StartMeter();
    livesMeter->visible = mode == kModeClassic;
    scoreMeter->visible = true;
    levelMeter->SetLevel(level);
    levelMeter->visible = true;
    LayoutHud();
    levelTimer.Start();
    // The record keeps no count of its own: what the timer counted so far.
    playSteps = std::max(0, levelDef.time - record.secondsLeft) * kStepsPerSecond;
    // A record saved on a board that finished with endKind 1 moves on: before the last level
    // straight to the next one; on the last level the full goal queues the summary, and only a
    // goal short of full goes to NextLevel.
    if (board->levelOver && board->endKind == 1) {
        if (level < maxLevel)
            NextLevel();
        else if (!CheckLevelComplete())
            NextLevel();
    } else if (mode == kModeClassic && record.secondsLeft <= 0) {
        // Only a timed level can have run out; Relaxed keeps its hidden
        // timer at 0 and goes on with its board.
        RetryLevel();
    }
    triggers.Add(std::make_unique<SetFocusTrigger>(this, kSetFocusDelay));
}

bool HiveGame::SaveGameState() {
    // After the game has ended nothing more is written, so the record EndGame reset stays reset.
    if (gameEnded) return true;
    savedGame->secondsLeft = levelTimer.secondsLeft;
    // The full record is written only on a settled board; otherwise just the seconds left change,
    // and the last settled board stays in the record.
    if (board && board->state == kStateSettle) {
        savedGame->gameId = gameId;
        savedGame->backgroundNumber = backgroundNumber;
        savedGame->musicNumber = musicNumber;
        savedGame->level = level;
        savedGame->goalProgress = goalMeter->value;
        board->SaveState(*savedGame);
        scoreKeeper.SaveTo(*savedGame);
    }
    return StoreRecord();
}

bool HiveGame::StoreRecord() {
    // The screen's own record (nobody playing, or a demo) stays off the disk.
    if (savedGame == &ownRecord) return true;
    return services.SavePlayer();
}

void HiveGame::LoseLife() {
    scoreKeeper.LoseLife();
    // RestoreLevelStart comes once the tiles have fallen off; the entry is
    // made now, with the score the level began with, as the dialog shows it.
    if (scoreKeeper.lives < 0) EndGame(scoreKeeper.levelStartScore, scoreKeeper.levelStartRank);
}

void HiveGame::EndGame(int score, int rankIfNone) {
    // Runs once per game, so ShowGameOver after a lost last life finds the entry already made.
    if (gameEnded) return;
    const int rank = EnterHighScore(score);
    // A new entry's rank wins; otherwise the rank passed in is kept, -1 meaning none.
    endRank = rank >= 0 ? rank : rankIfNone;
    autoplayTurns = 0;
    // A player's record is reset through the profiles; ownRecord is simply cleared.
    if (ProfileManager* profiles = services.GetProfiles(); profiles && savedGame != &ownRecord)
        profiles->ResetSavedGame(*savedGame);
    else
        *savedGame = SavedGame{};
    StoreRecord();
    // From here SaveGameState writes nothing more.
    gameEnded = true;
}

int HiveGame::EnterHighScore(int score) {
    // A demo's scores never enter the table; -1 means no entry was made.
    HighScoreTable* table = demo ? nullptr : services.GetHighScores();
    if (!table || !table->IsHighScore(mode, score)) return -1;
    ProfileManager* profiles = services.GetProfiles();
    // The gameId keeps this game's entry apart from earlier games'; with no profiles the name is
    // empty.
    return table->InsertScore(mode, score, gameId, profiles ? profiles->currentName : std::string());
}

bool HiveGame::CheckLevelComplete() {
    // A goal short of full lets the level go on.
    if (goalMeter->value < goalMeter->maximum) return false;
    timeMeter->StopAlertSound();
    timeMeter->PauseMeter();
    // The board asks on every update of its finished state; one summary.
    if (!levelCompleteQueued) {
        // Stays set until ShowLevelSummary or CancelLevelTriggers clears it, so repeated calls
        // queue one trigger.
        levelCompleteQueued = true;
        autoplayTurns = 0;
        triggers.Add(std::make_unique<HiveLevelCompleteTrigger>(this));
    }
    return true;
}

EndFacts HiveGame::Facts() const {
    EndFacts f;
    f.screen = screenNumber;
    f.level = level;
    f.secondsTaken = levelResult.secondsTaken;
    f.score = scoreKeeper.score;
    f.highScoreRank = scoreKeeper.highScoreRank;
    return f;
}

void HiveGame::ShowEndDialog(int id, bool playSound) {
    autoplayTurns = 0;
    if (playSound) services.PlaySound("KORARES_SFX_LEVEL_COMPLETE");
    DynamicDialog* dialog = nullptr;
    EndFacts facts = Facts();
    if (id == kLevelSummaryId) {
        dialog = new HiveLevelSummaryDialog(services, id, facts);
    } else if (id == kGameOverId) {
        // The game-over dialog shows the rank EndGame settled on, not the level's.
        facts.highScoreRank = endRank;
        dialog = new HiveGameOverDialog(services, id, facts);
    } else {
        dialog = new HiveTryAgainDialog(services, id, facts);
    }
    // Centred on an 800 by 600 screen; e.g. a 600 by 400 dialog goes to (100, 100).
    dialog->Move((800 - dialog->width) / 2, (600 - dialog->height) / 2);
    // The registry owns the dialog from here; the screen keeps no pointer to it.
    services.AddDialog(id, dialog);
    if (manager) manager->SetFocus(dialog);
}

void HiveGame::AnswerEndDialog(EndAnswer answer) {
    switch (answer) {
        case EndAnswer::Retry:
            FadeToGameMusic();
            RetryLevel();
            break;
        case EndAnswer::NextLevel:
            FadeToGameMusic();
            AdvanceAfterLevel();
            break;
        case EndAnswer::PlayAgain: NewGame(true); break;
        case EndAnswer::MainMenu:
            // After a game over, level is set to 0 before the menu is asked for.
            if (gameEnded) level = 0;
            services.RequestMainMenu();
            break;
    }
}

void HiveGame::DemoGoOn(DemoNext next) {
    autoplayTurns = 0;
    demoNext = next;
    // kDemoEndSteps updates pass before the chosen step is taken.
    demoWait = kDemoEndSteps;
}

bool HiveGame::DemoWaiting() {
    if (demoOver) return true;
    if (demoNext == DemoNext::None) return false;
    // Counts down once per Update; e.g. with a wait of 3 the step runs on the third call.
    if (--demoWait > 0) return true;
    const DemoNext next = demoNext;
    demoNext = DemoNext::None;
    if (next == DemoNext::NextLevel) {
        AdvanceAfterLevel();
    } else {
        // The time-up faded to the menu song, as under the dialog.
        FadeToGameMusic();
        RetryLevel();
    }
    // After acting it reports demoOver, so a game over reached through AdvanceAfterLevel stops the
    // update at once.
    return demoOver;
}

void HiveGame::ShowLevelSummary() {
    levelCompleteQueued = false;
    levelResult.secondsLeft = levelTimer.secondsLeft;
    // Relaxed's hidden timer stops at the level's length; its own count
    // says how long the level really took.
    levelResult.secondsTaken = mode == kModeRelaxed ? SecondsPlayed() : levelDef.time - levelTimer.secondsLeft;
    // A demo opens no dialog: it plays the sound and moves on after the wait.
    if (demo) {
        services.PlaySound("KORARES_SFX_LEVEL_COMPLETE");
        DemoGoOn(DemoNext::NextLevel);
        return;
    }
    // The rank is kept only when the score earns an entry; otherwise the earlier highScoreRank
    // stays.
    if (const int rank = EnterHighScore(scoreKeeper.score); rank >= 0) scoreKeeper.highScoreRank = rank;
    ShowEndDialog(kLevelSummaryId, true);
    StoreRecord();
}

void HiveGame::ShowGameOver() {
    // Once: a game that lost its last life is entered already.
    EndGame(scoreKeeper.score, scoreKeeper.highScoreRank);
    if (demo) {
        // The menu is asked for only once; demoOver then holds every later update in DemoWaiting.
        if (!demoOver) services.RequestMainMenu();
        demoOver = true;
        return;
    }
    ShowEndDialog(kGameOverId, false);
}

void HiveGame::ShowTryAgain() {
    if (demo) {
        DemoGoOn(DemoNext::Retry);
        return;
    }
    ShowEndDialog(kTryAgainId, false);
}

void HiveGame::ChooseBackground(int n) {
    // -1 picks 1..5 at random; any other number outside 1..5 becomes 1.
    if (n == -1) n = int(NextRand() % 5) + 1;
    if (n < 1 || n > 5) n = 1;
    // The same picture already loaded is not loaded again.
    if (background && n == backgroundNumber) return;
    background.reset();
    background = services.LoadImage(Numbered("images/mdw/MDW_screen_game_BG0%d", n));
    backgroundNumber = n;
}

void HiveGame::ChooseMusic(int n) {
    if (MusicInterface* music = services.GetMusic()) {
        music->StopMusic(kSongGame);
        music->UnloadMusic(kSongGame);
        // With no music interface only musicNumber changes.
        music->LoadMusic(kSongGame, Numbered("music/gameMusic%d.ogg", n));
    }
    musicNumber = n;
}

void HiveGame::ChooseRandomMusic() {
    int n;
    do {
        // Draws again until it differs from the current song, so two levels in a row never share
        // one.
        n = int(NextRand() % 5) + 1;
    } while (n == musicNumber);
    ChooseMusic(n);
}

void HiveGame::LayoutHud() {
    const int hx = board->hudX, hy = board->hudY;
    goalMeter->Move(hx + 24, hy + 170);
    timeMeter->Move(board->clockX, board->clockY);
    livesMeter->Move(hx + 196, hy + 5);
    scoreMeter->Move(hx + 26, hy + 131);
    levelMeter->Move(hx + 66, hy + 21);
    // The menu button keeps its size; only its position follows the HUD.
    if (menuButton) menuButton->Resize(hx + 56, hy + 424, menuButton->width, menuButton->height);
}

void HiveGame::PlayLevelStartSound() { services.PlaySound("KORARES_SFX_LEVEL_START"); }

void HiveGame::Pause() {
    Game::Pause();
    timeMeter->PauseMeter();
    board->Pause();
}

void HiveGame::Resume() {
    // Read before the base resume runs, then handed to the meter to say whether its timer
    // restarts.
    const bool restartTimer = timerHeldByPause;
    Game::Resume();
    timeMeter->ResumeMeter(restartTimer);
    // The options may have been opened from the pause menu.
    board->SetReduceMotion(services.GetReduceMotion());
    board->Resume();
}

// --- widget ---

void HiveGame::OnAddedToManager(WidgetManager* mgr) {
    Game::OnAddedToManager(mgr);
    // The button goes with the HUD, which moves with the board's size.
    LayoutHud();
}

void HiveGame::Update() {
    Game::Update();
    if (Paused()) {
        // The dimming goes with the pause: the first update after it redraws.
        look.Forget();
        return;
    }
    // The board stands still (its finished state would end the level again).
    if (DemoWaiting()) {
        MarkDirty();
        return;
    }
    // Counts updates only while the level is unfinished; this is the count Relaxed's summary uses.
    if (!board->levelOver) ++playSteps;
    if (autoplayTurns > 0) AutoplayTurn();
    board->Update();
    // A settled board puts the cursor under the mouse; keyboard play keeps it
    // on the keys' block.
    if (!goalMeter->Full()) keyCursor.Show(*board);
    // Help is offered once per screen, through a trigger; a demo starts with helpShown set.
    if (!helpShown) {
        triggers.Add(std::make_unique<HiveShowHelpTrigger>(this, 1));
        helpShown = true;
    }
    // The time meter stops once the goal is full.
    if (timeMeter->visible && !goalMeter->Full()) timeMeter->Update();
    levelTimer.Tick();
    goalMeter->Update();
    floatingText.Update();
    // Hands the look the screen's current pieces, so it can mark what changed since the last
    // frame.
    MarkRedraw();
}

void HiveGame::MarkRedraw() {
    const ScreenView view{
        *board,       *timeMeter, {goalMeter.get(), livesMeter.get(), scoreMeter.get(), levelMeter.get()},
        floatingText, Paused(),   services.GetTipFlag(),
        width,        height};
    look.MarkChanges(*this, view);
}

void HiveGame::UpdateFraction(float f) {
    Game::UpdateFraction(f);
    if (Paused()) return;
    board->UpdateF(f);
    floatingText.UpdateF(f);
}

void HiveGame::Draw(Graphics& g) {
    Game::Draw(g);
    if (mainUi) g.DrawImage(mainUi.get(), board->hudX, board->hudY);
    goalMeter->Draw(g);
    livesMeter->Draw(g);
    if (timeMeter->visible)
        timeMeter->Draw(g);
    else
        timeMeter->DrawPlate(g);
    levelMeter->Draw(g);
    scoreMeter->Draw(g);
    board->Draw(g);
    floatingText.Draw(g);
    if (Paused()) RequestOverlay(1);
}

void HiveGame::KeyDown(int key) {
    // These four keys go through the menu button's press even while paused or after the goal is
    // full.
    if (key == Key::M || key == Key::P || key == Key::Escape || key == Key::Space) {
        ButtonDepress(kMenuButtonId);
        return;
    }
    // The keyboard cursor is frozen while paused or once the goal fills.
    if (Paused() || goalMeter->Full()) return;
    switch (key) {
        case Key::Left: keyCursor.Move(*board, -1, 0); break;
        case Key::Right: keyCursor.Move(*board, 1, 0); break;
        case Key::Up: keyCursor.Move(*board, 0, -1); break;
        case Key::Down: keyCursor.Move(*board, 0, 1); break;
        case Key::X:
        // X passes true and Z false to Turn.
        case Key::Z: keyCursor.Turn(*board, key == Key::X); break;
        default: break;
    }
}

void HiveGame::MouseMove(int x, int y) {
    // The mouse takes the cursor back from the keys.
    keyCursor.active = false;
    // Once the goal is full, mouse input no longer reaches the board.
    if (!goalMeter->Full()) board->MouseMove(x, y);
}

void HiveGame::MouseDown(int x, int y, int clickCount) {
    if (!goalMeter->Full()) board->MouseDown(x, y, clickCount);
}

void HiveGame::MouseUp(int x, int y, int clickCount) {
    if (!goalMeter->Full()) board->MouseUp(x, y, clickCount);
}

void HiveGame::MouseDrag(int x, int y) {
    if (!goalMeter->Full()) board->MouseDrag(x, y);
}

void HiveGame::AutoplayTurn() {
    // One turn at a time: the last one's input is handled first.
    if (board->state != kStateIdle || board->moveList.empty() || goalMeter->Full() || services.InputPending()) return;
    int col = 0, row = 0;
    bool clockwise = true;
    // When no turn is found the count is kept, so the next update tries again.
    if (!AutoPlayer::ChooseTurn(*board, playerRand.Next(), col, row, clockwise)) return;
    // The same input a player's mouse gives; a demo's is its own.
    for (const MessageRecord& m : AutoPlayer::Turn(*board, col, row, clockwise)) services.PostInput(m, demo);
    // Counted once posted, not once handled.
    --autoplayTurns;
}

// --- board host ---

void HiveGame::RestoreLevelStart() { scoreKeeper.RestoreLevelStart(); }

void HiveGame::GoalMeterAdd(int delta) { goalMeter->Add(delta); }
// These host getters answer 0 before the meters exist.
int HiveGame::GoalMeterValue() const { return goalMeter ? goalMeter->value : 0; }
int HiveGame::GoalMeterMaximum() const { return goalMeter ? goalMeter->maximum : 0; }
bool HiveGame::TimeMeterVisible() const { return timeMeter && timeMeter->visible; }
int HiveGame::TimeMeterValue() const { return timeMeter ? timeMeter->value : 0; }
void HiveGame::TimeMeterStopAlertSound() {
    if (timeMeter) timeMeter->StopAlertSound();
}
void HiveGame::TimeMeterPause() {
    if (timeMeter) timeMeter->PauseMeter();
}
int HiveGame::LivesMeterValue() const { return livesMeter ? livesMeter->value : 0; }

void HiveGame::AddText(const std::string& text, int x, int y) { floatingText.AddText(text, float(x), float(y)); }

void HiveGame::AddSmallText(const std::string& text, int x, int y) {
    floatingText.AddSmallText(text, float(x), float(y));
}

// Without a text font a height of 16 is reported.
int HiveGame::TextFontHeight() const { return textFont ? textFont->GetHeight() : 16; }
bool HiveGame::GetTipFlag() const { return services.GetTipFlag(); }
void HiveGame::SetTipFlag(bool seen) {
    // The built-in player's clicks are not the player's.
    if (!demo) services.SetTipFlag(seen);
}

void HiveGame::LastMousePosition(int& x, int& y) const {
    // Reports (0, 0) while the screen is in no manager.
    x = manager ? manager->mouseX : 0;
    y = manager ? manager->mouseY : 0;
}

void HiveGame::PlaySample(const std::string& id) { services.PlaySound(id); }
uint32_t HiveGame::NextRand() { return hooks.random(); }
uint32_t HiveGame::NowMs() const { return hooks.clock(); }

// --- trigger host and score keeper owner ---

void HiveGame::SetShownScore(int value) { scoreMeter->SetValue(value); }

void HiveGame::ShowHelp() { services.ShowHelpDialog(); }

void HiveGame::StartScoreAnimation(int delta) {
    // Each gain gets its own trigger, starting from the score already held and counting by delta.
    triggers.Add(std::make_unique<HiveScoreUpdateTrigger>(this, scoreKeeper.score, delta), true);
}

void HiveGame::AwardExtraLife() {
    livesMeter->SetValue(scoreKeeper.lives);
    // Centred on the board across, at y 600.
    floatingText.AddText("Extra Life!", float(board->BoardCentre().first), 600.0f);
    services.PlaySound("HIVE_SFX_EXTRA_LIFE");
}

void HiveGame::SetLivesMeterValue(int lives) {
    if (livesMeter) livesMeter->SetValue(lives);
}

// --- what a script reads ---

int HiveGame::GetGoal() const { return GoalMeterMaximum(); }
int HiveGame::GetBoardState() const { return board ? board->state : 0; }
int HiveGame::GetBoardCols() const { return board ? board->cols : 0; }
int HiveGame::GetBoardRows() const { return board ? board->rows : 0; }

int HiveGame::GetTileKind(int col, int row) const {
    // Bounds are checked before TileAt, so any cell off the board gives -1.
    if (!board || col < 0 || row < 0 || col >= board->cols || row >= board->rows) return -1;
    const HiveTile* t = board->TileAt(col, row);
    return t ? t->kind : -1;
}

}  // namespace Zest
