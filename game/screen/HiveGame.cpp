#include "game/screen/HiveGame.h"
#include <algorithm>
#include <climits>
#include <cstdio>
#include "framework/app/ZestAppBase.h"
#include "framework/audio/MusicInterface.h"
#include "framework/audio/SoundManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/HiveClassic.h"
#include "game/players/ProfileManager.h"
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

constexpr int kKeyEscape = 27, kKeySpace = 32, kKeyM = 77, kKeyP = 80;
// Keyboard play: the arrows move the block cursor, X turns the block
// clockwise and Z counter-clockwise.
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyX = 88, kKeyZ = 90;

ZestAppBase* RunningApp() { return dynamic_cast<ZestAppBase*>(GetWidgetHost()); }

// The low-time warning through the application's sound manager.
class AppLoopingSound : public LoopingSound {
public:
    explicit AppLoopingSound(int id) : id(id) {}
    ~AppLoopingSound() override { Stop(); }
    void Loop() override {
        Stop();
        ZestAppBase* app = RunningApp();
        if (id < 0 || !app || !app->soundManager) return;
        instance = app->soundManager->GetSoundInstance(unsigned(id));
        if (instance) instance->Play(true, false);
    }
    void Stop() override {
        if (!instance) return;
        instance->Stop();
        instance->Release();
        instance = nullptr;
    }
    bool IsPlaying() override { return instance && instance->IsPlaying(); }

private:
    int id;
    SoundInstance* instance = nullptr;
};

std::string Numbered(const char* pattern, int n) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

}  // namespace

int FontTextRenderer::Height(Font* font) { return font ? font->GetHeight() : 0; }

int FontTextRenderer::Width(Font* font, const std::string& text) { return font ? font->StringWidth(text) : 0; }

void FontTextRenderer::DrawString(Graphics& g, Font* font, const std::string& text, int x, int y) {
    if (!font) return;
    g.SetFont(font);
    g.DrawString(text, x, y);
}

HiveGame::HiveGame(GameServices& s, HiveGameHooks h, bool demo) : Game(s, h.clock), hooks(std::move(h)), demo(demo) {
    if (!hooks.clock) hooks.clock = [] { return GetClock().ProcessClockMs(); };
    if (!hooks.random) {
        hooks.random = [] {
            ZestAppBase* app = RunningApp();
            static Rand fallback;
            return app ? app->NextRand() : fallback.Next();
        };
    }
    levelDef.random = hooks.random;
    levelDef.maxLevels = std::max(1, services.GetMaxLevels());

    mainUi = services.LoadImage("images/mdw/MDW_game_main-ui");
    textFont = services.GetResourceFont("HIVE_FONT_TEXT1");
    cursorImage = services.GetResourceImage("HIVE_IMAGE_TILE_CURSOR");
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
    motion = LoadMotion();
    floatingText.font = textFont;
    floatingText.renderer = &textRenderer;
    floatingText.speedBonus = services.GetSpeedBonus();
    floatingText.speedPoints = services.GetSpeedPoints();

    mode = services.GetGameMode() == kModeRelaxed ? kModeRelaxed : kModeClassic;
    ProfileManager* profiles = demo ? nullptr : services.GetProfiles();
    savedGame = profiles ? profiles->GetSavedGame(mode) : nullptr;
    if (!savedGame) savedGame = &ownRecord;
    // Nobody is there to read the help.
    if (demo) helpShown = true;
    level = savedGame->level;

    levelDef.LoadLevel(1);
    scoreKeeper.Reset();
    MakeBoard();
    levelTimer.Set(levelDef.time);
    levelTimer.Reset();
    levelTimer.Start();

    goalMeter = std::make_unique<HiveGoalMeter>(services.GetResourceImage("HIVE_IMAGE_LEVEL_PROGRESS_METER"),
                                                board->hudX + 23, board->hudY + 171);
    HiveTimeMeter::Looks looks;
    looks.bar = services.GetResourceImage("HIVE_IMAGE_TIME_METER");
    looks.alert = services.GetResourceImage("HIVE_IMAGE_TIME_METER_ALERT_ANIM");
    looks.frame = services.LoadImage("images/mdw/MDW_game_timer-ui");
    looks.plate = services.LoadImage("images/mdw/MDW_game_no-timer");
    std::unique_ptr<LoopingSound> alert =
        hooks.alertSound ? hooks.alertSound()
                         : std::make_unique<AppLoopingSound>(services.GetResourceSound("KORARES_SFX_TIME_LOW"));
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

    if (savedGame->level != 0) {
        gameId = savedGame->gameId;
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
        NewGame(false);
    }
}

HiveGame::~HiveGame() {
    if (timeMeter) timeMeter->StopAlertSound();
    SaveGameState();
    // The board's tiles point at nothing owned here; the board goes first.
    board.reset();
}

void HiveGame::MakeBoard() {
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
    scoreKeeper.SnapshotLevelStart();
    Game::StartLevel(n);
    // Always the level in range: a level 0 would load defaults nobody made.
    levelDef.LoadLevel(level);
    levelResult = LevelResult{};
    goalMeter->maximum = levelDef.goal;
    goalMeter->SetValue(0);
    levelTimer.Set(levelDef.time);
    timeMeter->visible = mode != kModeRelaxed;
    timeMeter->maximum = levelDef.time;
    timeMeter->SetValue(levelDef.time);
    timeMeter->StartMeter();
    livesMeter->visible = mode == kModeClassic;
    scoreMeter->visible = true;
    levelMeter->SetLevel(level);
    levelMeter->visible = true;
    floatingText.Clear();
    levelCompleteQueued = false;
    MakeBoard();
    LayoutHud();
    triggers.Add(std::make_unique<SetFocusTrigger>(this, kSetFocusDelay));
}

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
    scoreKeeper.Reset();
    scoreMeter->SetValue(0);
    livesMeter->SetValue(ScoreKeeper::kMaxLives);
    StartLevel(1);
    if (freshLook) {
        ChooseBackground(-1);
        ChooseRandomMusic();
    }
    FadeToGameMusic();
}

void HiveGame::NextLevel() {
    CancelLevelTriggers();
    Game::NextLevel();
    ChooseBackground(-1);
    ChooseRandomMusic();
    StartLevel(level);
    PlayLevelStartSound();
    // The new level's song is heard from its start (the summary's fade ran
    // before it was loaded); not under a game-over dialog and its end song.
    if (!gameEnded) FadeToGameMusic();
}

void HiveGame::RetryLevel() {
    CancelLevelTriggers();
    scoreKeeper.RestoreLevelStart();
    scoreMeter->SetValue(scoreKeeper.score);
    livesMeter->SetValue(scoreKeeper.lives);
    StartLevel(level);
    PlayLevelStartSound();
}

void HiveGame::AdvanceAfterLevel() {
    if (mode == kModeClassic && level >= maxLevel) {
        ShowGameOver();
        return;
    }
    if (mode == kModeRelaxed && level >= maxLevel) ShowGameOver();
    NextLevel();
}

void HiveGame::ResumeSavedGame() {
    FadeToGameMusic();
    CancelLevelTriggers();
    const SavedGame record = *savedGame;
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
    if (gameEnded) return true;
    savedGame->secondsLeft = levelTimer.secondsLeft;
    if (!board || board->state != kStateSettle) {
        StoreToDisk();
        return true;
    }
    savedGame->gameId = gameId;
    savedGame->backgroundNumber = backgroundNumber;
    savedGame->musicNumber = musicNumber;
    savedGame->level = level;
    savedGame->goalProgress = goalMeter->value;
    board->SaveState(*savedGame);
    scoreKeeper.SaveTo(*savedGame);
    StoreToDisk();
    return true;
}

void HiveGame::StoreToDisk() {
    // The screen's own record (nobody playing, or a demo) stays off the disk.
    if (savedGame == &ownRecord) return;
    if (ProfileManager* profiles = services.GetProfiles()) profiles->SaveCurrentPlayer();
}

bool HiveGame::CheckLevelComplete() {
    if (goalMeter->value < goalMeter->maximum) return false;
    timeMeter->StopAlertSound();
    timeMeter->PauseMeter();
    // The board asks on every update of its finished state; one summary.
    if (!levelCompleteQueued) {
        levelCompleteQueued = true;
        autoplayTurns = 0;
        triggers.Add(std::make_unique<HiveLevelCompleteTrigger>(this));
    }
    return true;
}

void HiveGame::ShowEndDialog(int id, bool playSound) {
    autoplayTurns = 0;
    if (playSound) services.PlaySound("KORARES_SFX_LEVEL_COMPLETE");
    DynamicDialog* dialog = nullptr;
    if (id == kLevelSummaryId)
        dialog = new HiveLevelSummaryDialog(*this, id);
    else if (id == kGameOverId)
        dialog = new HiveGameOverDialog(*this, id);
    else
        dialog = new HiveTryAgainDialog(*this, id);
    dialog->Move((800 - dialog->width) / 2, (600 - dialog->height) / 2);
    services.AddDialog(id, dialog);
    if (manager) manager->SetFocus(dialog);
}

void HiveGame::DemoGoOn(DemoNext next) {
    autoplayTurns = 0;
    demoNext = next;
    demoWait = kDemoEndSteps;
}

bool HiveGame::DemoWaiting() {
    if (demoOver) return true;
    if (demoNext == DemoNext::None) return false;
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
    return demoOver;
}

void HiveGame::ShowLevelSummary() {
    levelCompleteQueued = false;
    if (demo) {
        services.PlaySound("KORARES_SFX_LEVEL_COMPLETE");
        DemoGoOn(DemoNext::NextLevel);
        return;
    }
    ShowEndDialog(kLevelSummaryId, true);
    StoreToDisk();
}

void HiveGame::ShowGameOver() {
    if (demo) {
        *savedGame = SavedGame{};
        gameEnded = true;
        autoplayTurns = 0;
        if (!demoOver) services.RequestMainMenu();
        demoOver = true;
        return;
    }
    ShowEndDialog(kGameOverId, false);
    // The game is over: a stored copy must not be resumed.
    if (ProfileManager* profiles = services.GetProfiles(); profiles && savedGame != &ownRecord)
        profiles->ResetSavedGame(*savedGame);
    else
        *savedGame = SavedGame{};
    StoreToDisk();
    gameEnded = true;
}

void HiveGame::ShowTryAgain() {
    if (demo) {
        DemoGoOn(DemoNext::Retry);
        return;
    }
    ShowEndDialog(kTryAgainId, false);
    StoreToDisk();
}

void HiveGame::ChooseBackground(int n) {
    if (n == -1) n = int(NextRand() % 5) + 1;
    if (n < 1 || n > 5) n = 1;
    if (background && n == backgroundNumber) return;
    background.reset();
    background = services.LoadImage(Numbered("images/mdw/MDW_screen_game_BG0%d", n));
    backgroundNumber = n;
}

void HiveGame::ChooseMusic(int n) {
    if (MusicInterface* music = services.GetMusic()) {
        music->StopMusic(1);
        music->UnloadMusic(1);
        music->LoadMusic(1, Numbered("music/gameMusic%d.ogg", n));
    }
    musicNumber = n;
}

void HiveGame::ChooseRandomMusic() {
    int n;
    do {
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
    if (menuButton) menuButton->Resize(hx + 56, hy + 424, menuButton->width, menuButton->height);
}

void HiveGame::PlayLevelStartSound() { services.PlaySound("KORARES_SFX_LEVEL_START"); }

void HiveGame::Pause() {
    Game::Pause();
    timeMeter->PauseMeter();
    board->Pause();
}

void HiveGame::Resume() {
    Game::Resume();
    timeMeter->ResumeMeter();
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
        drawnLook = 0;
        return;
    }
    // The board stands still (its finished state would end the level again).
    if (DemoWaiting()) {
        MarkDirty();
        return;
    }
    if (autoplayTurns > 0) AutoplayTurn();
    board->Update();
    // A settled board puts the cursor under the mouse; keyboard play keeps it
    // on the keys' block.
    if (keyCursorActive && !goalMeter->Full()) ShowKeyCursor();
    if (!helpShown) {
        triggers.Add(std::make_unique<HiveShowHelpTrigger>(this, 1));
        helpShown = true;
    }
    if (timeMeter->visible && !goalMeter->Full()) timeMeter->Update();
    levelTimer.Tick();
    goalMeter->Update();
    // A board at rest under a still HUD is not drawn again.
    const uint64_t look = LookDigest(), clock = ClockDigest(), hint = HintDigest();
    if (look == 0 || look != drawnLook) {
        MarkDirty();
    } else {
        if (clock != drawnClock) MarkDirtyRect(ClockArea());
        if (hint != drawnHint) MarkDirtyRect(HintArea());
    }
    drawnLook = look;
    drawnClock = clock;
    drawnHint = hint;
}

namespace {

// FNV-1a over the bytes of each value mixed in.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void Mix(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof v; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void MixTile(const HiveTile* t) {
        Mix(t);
        if (!t) return;
        Mix(t->x), Mix(t->y), Mix(t->offsetX), Mix(t->offsetY), Mix(t->frame), Mix(t->image);
        Mix(t->stopped), Mix(t->finished), Mix(t->tinted), Mix(t->colorOn), Mix(t->specialMark);
        for (int c : t->fader.current) Mix(c);
        for (int c : t->color) Mix(c);
    }
    void MixMeter(const Meter& m) { Mix(m.x), Mix(m.y), Mix(m.value), Mix(m.maximum), Mix(m.fill), Mix(m.visible); }
};

}  // namespace

uint64_t HiveGame::LookDigest() const {
    const HiveClassic& b = *board;
    // Effects, falls and rising texts move by themselves.
    if (!b.tileFx.Finished() || !b.backFx.Finished() || !b.endFx.Finished() || !b.fallList.empty() ||
        !floatingText.entries.empty() || (b.state != kStateIdle && b.state != kStateLevelDone))
        return 0;
    Digest d;
    d.Mix(Paused()), d.Mix(b.state), d.Mix(b.cursorVisible), d.Mix(b.cursorCol), d.Mix(b.cursorRow);
    d.Mix(b.hintShown), d.Mix(b.hintCol), d.Mix(b.hintRow), d.Mix(services.GetTipFlag());
    // The hint's pulse is digested apart; the special tiles' overlay
    // animates only where it is drawn.
    bool overlayShown = false;
    for (const HiveTile* t : b.tileLayer) {
        d.MixTile(t);
        overlayShown = overlayShown || (t && t->specialMark == 999);
    }
    if (overlayShown) d.MixTile(b.overlayTile);
    for (const HiveTile* t : b.backLayer) d.MixTile(t);
    d.Mix(b.hudX), d.Mix(b.hudY), d.Mix(timeMeter->x), d.Mix(timeMeter->y), d.Mix(timeMeter->visible);
    for (const Meter* m : {static_cast<const Meter*>(goalMeter.get()), static_cast<const Meter*>(livesMeter.get()),
                           static_cast<const Meter*>(scoreMeter.get()), static_cast<const Meter*>(levelMeter.get())})
        d.MixMeter(*m);
    return d.h == 0 ? 1 : d.h;
}

uint64_t HiveGame::HintDigest() const {
    const HiveClassic& b = *board;
    Digest d;
    if (b.hintShown && b.hintCol >= 0 && b.hintRow >= 0) {
        d.MixTile(&b.hintMarker);
        for (int c : b.hintMarker.pulse.current) d.Mix(c);
    }
    return d.h;
}

Rect HiveGame::HintArea() const {
    // The marker over each tile of the hinted block, and the tip's panel.
    const HiveClassic& b = *board;
    const Image* marker = b.hintMarker.image;
    if (!marker || b.hintCol < 0 || b.hintRow < 0) return Rect(0, 0, width, height);
    const int mw = marker->GetCelWidth(), mh = marker->GetCelHeight();
    int l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, bottom = INT32_MIN;
    auto add = [&](int x, int y, int w, int h) {
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x + w), bottom = std::max(bottom, y + h);
    };
    HiveTile* first = b.TileAt(b.hintCol, b.hintRow);
    for (const HiveTile* tile : {first, b.TileAt(b.hintCol + 1, b.hintRow), b.TileAt(b.hintCol + 1, b.hintRow + 1),
                                 b.TileAt(b.hintCol, b.hintRow + 1)}) {
        if (!tile) return Rect(0, 0, width, height);
        add(int(tile->x) + int(b.hintMarker.offsetX) - 1, int(tile->y) + int(b.hintMarker.offsetY) - 1, mw + 2, mh + 2);
    }
    if (b.panelImage) {
        const auto [px, py] = b.PanelPosition(int(first->x), int(first->y), b.panelImage->width, b.panelImage->height);
        add(px, py, b.panelImage->width, b.panelImage->height);
    }
    return Rect(l, t, r - l, bottom - t);
}

uint64_t HiveGame::ClockDigest() const {
    const HiveTimeMeter& tm = *timeMeter;
    Digest d;
    d.MixMeter(tm);
    d.Mix(tm.running), d.Mix(tm.alertAnim.frame), d.Mix(tm.alertAnim.stopped), d.Mix(tm.alertAnim.finished);
    d.Mix(tm.alertAnim.loopsDone), d.Mix(tm.alertAnim.maxLoops);
    return d.h;
}

Rect HiveGame::ClockArea() const {
    // Everything the time meter draws: its frame, the bar and the alert.
    const HiveTimeMeter& tm = *timeMeter;
    int l = tm.x + 151, t = tm.y + 14, r = l + tm.width, bottom = t + tm.height;
    auto add = [&](int x, int y, int w, int h) {
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x + w), bottom = std::max(bottom, y + h);
    };
    if (tm.looks.frame) add(tm.x, tm.y, tm.looks.frame->width, tm.looks.frame->height);
    if (tm.looks.plate) add(tm.x + 151, tm.y + 11, tm.looks.plate->width, tm.looks.plate->height);
    if (Image* a = tm.looks.alert)
        add(tm.x + 157 + int(tm.alertAnim.offsetX), tm.y + 294 + int(tm.alertAnim.offsetY), a->width, a->height);
    return Rect(l, t, r - l, bottom - t);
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
    if (key == kKeyM || key == kKeyP || key == kKeyEscape || key == kKeySpace) {
        ButtonDepress(kMenuButtonId);
        return;
    }
    if (Paused() || goalMeter->Full()) return;
    switch (key) {
        case kKeyLeft: MoveKeyCursor(-1, 0); break;
        case kKeyRight: MoveKeyCursor(1, 0); break;
        case kKeyUp: MoveKeyCursor(0, -1); break;
        case kKeyDown: MoveKeyCursor(0, 1); break;
        case kKeyX:
        case kKeyZ:
            if (!keyCursorActive) {
                MoveKeyCursor(0, 0);
            } else if (board->state == kStateIdle && board->cursorCol == keyCol && board->cursorRow == keyRow) {
                TurnBlockAt(keyCol, keyRow, key == kKeyX);
                // The pointer the turn used is the block itself, not the mouse.
                ShowKeyCursor();
            }
            break;
        default: break;
    }
}

void HiveGame::MoveKeyCursor(int dc, int dr) {
    HiveClassic& b = *board;
    if (b.cols < 2 || b.rows < 2) return;
    if (!keyCursorActive) {
        // The first key starts where the mouse left the cursor, or in the middle.
        keyCol = b.cursorCol >= 0 ? b.cursorCol : (b.cols - 2) / 2;
        keyRow = b.cursorRow >= 0 ? b.cursorRow : (b.rows - 2) / 2;
        keyCursorActive = true;
    } else {
        keyCol = std::clamp(keyCol + dc, 0, b.cols - 2);
        keyRow = std::clamp(keyRow + dr, 0, b.rows - 2);
    }
    ShowKeyCursor();
}

void HiveGame::ShowKeyCursor() {
    HiveClassic& b = *board;
    if (!keyCursorActive || b.state != kStateIdle) return;
    if (b.cursorCol == keyCol && b.cursorRow == keyRow && b.cursorVisible) return;
    b.HoverAt(b.CellCentreX(keyCol), b.CellCentreY(keyRow));
}

void HiveGame::MouseMove(int x, int y) {
    // The mouse takes the cursor back from the keys.
    keyCursorActive = false;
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

// --- autoplay ---

namespace {
bool LineThrough(const std::vector<int>& k, int cols, int rows, int c, int r) {
    const int kind = k[size_t(c + r * cols)];
    if (kind < 0 || kind == 9) return false;
    int n = 1;
    for (int x = c - 1; x >= 0 && k[size_t(x + r * cols)] == kind; --x) ++n;
    for (int x = c + 1; x < cols && k[size_t(x + r * cols)] == kind; ++x) ++n;
    if (n >= 3) return true;
    n = 1;
    for (int y = r - 1; y >= 0 && k[size_t(c + y * cols)] == kind; --y) ++n;
    for (int y = r + 1; y < rows && k[size_t(c + y * cols)] == kind; ++y) ++n;
    return n >= 3;
}
}  // namespace

void HiveGame::AutoplayTurn() {
    HiveClassic& b = *board;
    if (b.state != kStateIdle || b.moveList.empty() || goalMeter->Full()) return;
    const auto [col, row] = b.moveList[NextRand() % b.moveList.size()];
    // Which way the block turns to make its line: a quarter turn clockwise
    // moves top-left to top-right, top-right to bottom-right, and so on.
    std::vector<int> k(size_t(b.count), -1);
    for (int i = 0; i < b.count; ++i)
        if (b.tileLayer[size_t(i)]) k[size_t(i)] = b.tileLayer[size_t(i)]->kind;
    const int tl = col + row * b.cols, tr = tl + 1, bl = tl + b.cols, br = bl + 1;
    std::vector<int> turned = k;
    turned[size_t(tr)] = k[size_t(tl)];
    turned[size_t(br)] = k[size_t(tr)];
    turned[size_t(bl)] = k[size_t(br)];
    turned[size_t(tl)] = k[size_t(bl)];
    const bool clockwise = LineThrough(turned, b.cols, b.rows, col, row) ||
                           LineThrough(turned, b.cols, b.rows, col + 1, row) ||
                           LineThrough(turned, b.cols, b.rows, col, row + 1) ||
                           LineThrough(turned, b.cols, b.rows, col + 1, row + 1);
    if (TurnBlockAt(col, row, clockwise)) --autoplayTurns;
}

bool HiveGame::TurnBlockAt(int col, int row, bool clockwise) {
    HiveClassic& b = *board;
    // Press in the block's top-left cell; dragging right above the block's
    // centre turns it clockwise, as a player's mouse would.
    const int px = b.CellCentreX(col), py = b.CellCentreY(row);
    const int sign = clockwise ? 1 : -1;
    b.MouseMove(px, py);
    if (b.cursorCol != col || b.cursorRow != row) return false;
    b.MouseDown(px, py, 1);
    for (int i = 1; i <= 12; ++i) b.MouseDrag(px + sign * 4 * i, py);
    b.MouseUp(px + sign * 48, py, 1);
    return true;
}

// --- board host ---

void HiveGame::RestoreLevelStart() { scoreKeeper.RestoreLevelStart(); }

void HiveGame::GoalMeterAdd(int delta) { goalMeter->Add(delta); }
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

int HiveGame::TextFontHeight() const { return textFont ? textFont->GetHeight() : 16; }
bool HiveGame::GetTipFlag() const { return services.GetTipFlag(); }
void HiveGame::SetTipFlag(bool seen) {
    // The built-in player's clicks are not the player's.
    if (!demo) services.SetTipFlag(seen);
}

void HiveGame::LastMousePosition(int& x, int& y) const {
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
    triggers.Add(std::make_unique<HiveScoreUpdateTrigger>(this, scoreKeeper.score, delta), true);
}

void HiveGame::AwardExtraLife() {
    livesMeter->SetValue(scoreKeeper.lives);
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
    if (!board || col < 0 || row < 0 || col >= board->cols || row >= board->rows) return -1;
    const HiveTile* t = board->TileAt(col, row);
    return t ? t->kind : -1;
}

}  // namespace Zest
