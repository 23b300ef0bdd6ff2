/*
 * Runs the game's application object: it sets window defaults, then at Init reads strings and
 * app.ini and builds the high scores, the profiles, the game counter and the button cue. It then
 * loads the first resource stage, while the second stage loads on loadingThread. Each outer
 * UpdateApp checks for a failed load, applies pending screen changes, and steps any demo and
 * script. The screens reach fonts, resources, sounds, music fades and per-player flags through the
 * service methods. Player input passes the recorder, the demo and pad-key translation before the
 * base class sees it. The destructor takes everything down in dependency order.
 */
#include "game/app/GameApp.h"
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include "framework/app/StartupTiming.h"
#include "framework/audio/SoundCue.h"
#include "framework/audio/SoundManager.h"
#include "framework/core/Buffer.h"
#include "framework/core/IniFile.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/DebugOut.h"
#include "framework/platform/Dialogs.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Platform.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/Recorder.h"
#include "game/app/ScriptRunner.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/ResumeSavedGameDialog.h"
#include "game/frontend/StartGameDialog.h"
#include "game/frontend/TitleScreen.h"
#include "game/players/GameCounter.h"
#include "game/players/GameIdentity.h"
#include "game/players/HighScoreTable.h"
#include "game/players/ProfileManager.h"
#include "game/screen/GameScreenView.h"
#include "game/screen/StringsTable.h"
#include "MeadowMashVersion.h"

namespace Zest {

namespace {

// "GLOBAL_SFX_BUTTON_ACCEPT" in the cue table.
constexpr int kButtonCue = 2;
// This is handed to RegisterCue together with the button cue.
constexpr int kCueSoundIdBase = 100;

// GetFont builds entry i on first use for index i.
constexpr const char* kFontFiles[7] = {
    "fonts/CooperBlack16.txt", "fonts/CooperBlack18.txt", "fonts/MaiandraGD10.txt", "fonts/MaiandraGD11.txt",
    "fonts/MaiandraGD19.txt",  "fonts/MaiandraGD22.txt",  "fonts/MaiandraGD28.txt",
};

}  // namespace

// Callers reach the music through songTracker, which is pointed at the current music object on
// each call. The result is null when there is no music.
MusicInterface* GameApp::GetMusic() {
    if (!music) return nullptr;
    songTracker.target = music.get();
    return &songTracker;
}

GameApp::GameApp()
    : screens(std::make_unique<ScreenManager>(*this)),
      buildNumber(MEADOWMASH_BUILD_NUMBER),
      buildDate(MEADOWMASH_BUILD_DATE) {
    // app.ini later resets productVersion and debugKeysEnabled to these same values, whatever the
    // file says.
    productName = title = kGameTitle;
    settings.registryKey = kGameSettingsKey;
    productVersion = "1.0";
    window.width = 800;
    window.height = 600;
    window.fullscreenBits = 32;
    window.autoEnable3D = true;
    pacer.vsyncUpdates = true;
    debugKeysEnabled = false;
    window.fullscreenOnFirstLaunch = true;
}

GameApp::~GameApp() {
    // Everything below may still be in use by the loader: stop it first.
    Shutdown();
    // The loading thread is joined before anything it loads into is freed.
    if (loadingThread.joinable()) loadingThread.join();
    if (soundCues) soundCues->UnregisterCue(kButtonCue);
    // Screens and dialogs use the stores, fonts and resources: they go first.
    dialogRegistry.DeleteAll();
    ProcessSafeDeleteList();
    // Widgets still queued after processing are deleted here directly.
    for (auto& [depth, w] : safeDeleteList) delete w;
    safeDeleteList.clear();
    screens.reset();
    for (auto& font : fonts) font.reset();
    soundCues.reset();
    highScores.reset();
    profiles.reset();
    loadingImage.reset();
    FreeStrings();
    if (music) {
        music->UnloadMusic(kSongGame);
        music->UnloadMusic(kSongMenu);
        music->UnloadMusic(kSongEnd);
    }
    if (soundManager) soundManager->ReleaseSounds();
    // Cursor images are cleared before the loader releases its resources.
    for (int kind = 0; kind < WindowController::NumCursorKinds; ++kind) window.cursorImages[kind] = nullptr;
    loader.Release();
}

// ---------------------------------------------------------------- start-up

void GameApp::Init() {
    ZestAppBase::Init();
    // Nothing of the game is set up when the base class has already asked to quit or only a test
    // screen is wanted.
    if (shutdownRequested || testScreenOnly) return;
    LoadStrings();
    // app.ini comes first because the maxLevels it sets feeds ProfileManager and the counter
    // below.
    ReadAppIni("app.ini");
    highScores = std::make_unique<HighScoreTable>();
    profiles = std::make_unique<ProfileManager>(maxLevels);
    profiles->SelectLastPlayer();
    // The profiles and high scores both exist before the counter is settled, because
    // SettleGameCounter takes both of them.
    LoadGameCounterFile();
    soundCues = std::make_unique<SoundCueTable>(soundManager.get());
    soundCues->RegisterCue(kButtonCue, "GLOBAL_SFX_BUTTON_ACCEPT", kCueSoundIdBase);
    loadingImage = LoadDisplayImage("images/mdw/MDW_screen_Loading");
    // A failed first stage shows the loader's error and quits with exit code 1, and no music is
    // loaded.
    if (!LoadFirstStage(manifestPath)) {
        ShowFatalError(loader.Error());
        exitCode = 1;
        Shutdown();
        return;
    }
    if (MusicInterface* songs = GetMusic()) {
        songs->LoadMusic(kSongMenu, "music\\introMusic.ogg");
        songs->LoadMusic(kSongGame, "music\\gameMusic.ogg");
        songs->LoadMusic(kSongEnd, "music\\StoryModeEndMusic.ogg");
        songs->FadeIn(kSongMenu, 0, 0.002, false);
    }
    StartupStage("first-stage-loaded");
}

void GameApp::ReadAppIni(const std::string& path) {
    // -1 marks a speed value the file does not give.
    speedBonus = speedPoints = -1.0f;
    // Whatever the file says: a release build's version, no debug keys.
    productVersion = "1.0";
    debugKeysEnabled = false;
    IniFile ini;
    if (!ini.OpenRead(path)) return;
    int n = 0;
    float f = 0;
    auto number = [&](const char* section, const char* key, int& field) {
        // A field keeps its value unless ReadInt returns 0 or more.
        if (ini.ReadInt(section, key, n) >= 0) field = n;
    };
    number("splash", "count", splash.count);
    number("splash", "time1", splash.time1);
    number("splash", "time2", splash.time2);
    number("splash", "time3", splash.time3);
    int levels = maxLevels;
    number("main", "maxLevels", levels);
    // A negative maxLevels becomes 1, so -5 gives 1, while 0 stays 0.
    maxLevels = levels < 0 ? 1 : levels;
    if (ini.ReadFloat("main", "speedBonus", f) >= 0) speedBonus = f;
    if (ini.ReadFloat("main", "speedPoints", f) >= 0) speedPoints = f;
}

void GameApp::LoadGameCounterFile() {
    nextGameId = SettleGameCounter(profiles.get(), highScores.get(), maxLevels);
    // counterLoaded keeps SaveForFatalExit from writing a counter that was never read.
    counterLoaded = true;
}

void GameApp::SaveForFatalExit() {
    if (counterLoaded) SaveGameCounter(nextGameId);
    screens->StoreGame();
    if (profiles) profiles->SaveCurrentPlayer();
    if (highScores) highScores->SaveScores();
}

// Returns the current number and advances it, stopping at INT32_MAX. From then on every call
// returns INT32_MAX.
int GameApp::TakeGameId() {
    int id = nextGameId;
    if (nextGameId < INT32_MAX) ++nextGameId;
    // Written at once, so a crash cannot hand this number out again.
    SaveGameCounter(nextGameId);
    return id;
}

bool GameApp::SavePlayer() {
    // Returns true when there is no profile store or the save worked. A failure is counted,
    // written to the debug output and the error log, and returns false.
    if (!profiles || profiles->SaveCurrentPlayer()) return true;
    ++saveFailures;
    const std::string text = "Could not save the player " + profiles->currentName + "'s files\r\n";
    DebugWrite(text);
    LogErrorToFile(text);
    return false;
}

void GameApp::OnShutdown() {
    // Closing the window stores the game being played; everything else was
    // written when it changed.
    screens->StoreGame();
}

// ---------------------------------------------------------------- resources

bool GameApp::LoadFirstStage(const std::string& manifest) {
    if (!loader.LoadFirstStage(manifest)) return false;
    // The splash is shown only once the first stage has loaded.
    screens->ShowSplash(splash);
    return true;
}

// This runs on loadingThread.
void GameApp::LoadingThreadBody() { loader.LoadSecondStage(); }

void GameApp::OnLoadingComplete() {
    // Nothing is shown after a failed load, which UpdateApp reports, or while a shutdown is
    // waiting.
    if (loader.Failed() || deferredShutdown) return;
    if (TitleScreen* title = screens->Title()) title->ShowClickButton();
}

std::unique_ptr<MemoryImage> GameApp::LoadDisplayImage(const std::string& path) {
    auto picture = ImageLib::LoadImageFile(path, true);
    // A missing file, or one without pixels, gives a warning and null. Otherwise the pixels are
    // copied into a new MemoryImage.
    if (!picture || !picture->GetBits()) {
        // From the loading thread this is posted to the main thread's pump.
        ShowMessageBox("Missing file: " + path, "WARNING!", MB_OK);
        return nullptr;
    }
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(picture->GetBits(), picture->width, picture->height);
    return image;
}

// ---------------------------------------------------------------- the loop

bool GameApp::UpdateApp() {
    // Only the outermost update does this work. Nested updates, with updateDepth above 0, skip it.
    if (updateDepth == 0) {
        // A seeded run takes the loading in at its first step, however long
        // the loader takes in real time, so that it runs the same each time.
        if (fixedSeed && loadingStarted)
            while (!loadingDone.load(std::memory_order_acquire))
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (loader.Failed() && !loadFailureShown) {
            // loadFailureShown limits the error to a single dialog.
            loadFailureShown = true;
            ShowFatalError(loader.Error());
            exitCode = 1;
            Shutdown();
            return false;
        }
        // Pending screen changes are applied before the base class updates.
        screens->Apply();
    }
    bool updated = ZestAppBase::UpdateApp();
    // The demo and script advance only after a real outer update.
    if (updated && updateDepth == 0) screens->DemoStep();
    if (updated && updateDepth == 0 && script) script->AfterUpdate();
    return updated;
}

void GameApp::PauseGame(bool pause) {
    // Pauses nest. Each true adds one, and each false removes one but never goes below zero. For
    // example, true, true, false leaves 1, so the game stays paused.
    pauseCount += pause ? 1 : (pauseCount > 0 ? -1 : 0);
    screens->SetGamePaused(pauseCount > 0);
}

void GameApp::OnLostFocus() { PauseGame(true); }

void GameApp::OnGotFocus() { PauseGame(false); }

void GameApp::OnInitComplete() {
    DebugWrite(std::string("Last Shutdown Was Graceful: ") + (lastShutdownGraceful ? "1" : "0") + "\r\n");
    SetWindowIcon();
}

void GameApp::SetWindowIcon() {
    // The bee, first cel of its strip.
    Platform& platform = GetPlatform();
    // Without a windows interface on the platform, no icon is set.
    if (!platform.windows) return;
    auto strip = ImageLib::LoadImageFile("images/tiles/tile-6-bee", true);
    if (!strip || !strip->GetBits()) return;
    // The icon is the strip's top-left square, copied row by row with the strip's width as the
    // stride. A 320 by 64 strip gives a 64 by 64 icon.
    int side = std::min(strip->width, strip->height);
    std::vector<uint32_t> icon(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            icon[size_t(y) * size_t(side) + size_t(x)] = strip->GetBits()[size_t(y) * size_t(strip->width) + size_t(x)];
    platform.windows->SetIcon(icon.data(), side, side);
}

void GameApp::UpdateTick() {
    ZestAppBase::UpdateTick();
    // A value of 0 or less never quits.
    if (quitAfterUpdates > 0 && pacer.updateCount >= quitAfterUpdates) Shutdown();
}

void GameApp::HandleCommandLineParam(const std::string& name, const std::string& value) {
    // Parameters are only stored here, in the order they arrive.
    commandLineParams.emplace_back(name, value);
}

// ---------------------------------------------------------------- GameServices

Font* GameApp::GetFont(int index) {
    // An out-of-range index gives null. Otherwise the font is made on first request and kept.
    if (index < 0 || index >= int(fonts.size())) return nullptr;
    if (!fonts[size_t(index)]) fonts[size_t(index)] = std::make_unique<ImageFont>(this, kFontFiles[index]);
    return fonts[size_t(index)].get();
}

Image* GameApp::GetResourceImage(const std::string& id) {
    // Without a resource manager these lookups give null, or -1 for sounds.
    return resourceManager ? resourceManager->GetImage(id).get() : nullptr;
}

Font* GameApp::GetResourceFont(const std::string& id) {
    return resourceManager ? resourceManager->GetFont(id) : nullptr;
}

int GameApp::GetResourceSound(const std::string& id) { return resourceManager ? resourceManager->GetSound(id) : -1; }

std::unique_ptr<MemoryImage> GameApp::LoadImage(const std::string& path) { return LoadDisplayImage(path); }

void GameApp::PlaySound(const std::string& id) {
    // A negative sound id plays nothing.
    if (int sound = GetResourceSound(id); sound >= 0) PlaySample(sound);
}

std::unique_ptr<LoopingSound> GameApp::MakeLoopingSound(const std::string& id) {
    // An unknown id passes -1 to the looping sound.
    return std::make_unique<AppLoopingSound>(soundManager.get(), GetResourceSound(id));
}

void GameApp::PlayButtonSound() {
    if (soundCues) soundCues->PlayCue(kButtonCue);
}

void GameApp::FadeToMenuMusic() {
    MusicInterface* songs = GetMusic();
    // Fades happen only while a game screen exists and there is music. The game song fades out and
    // the menu song fades in.
    if (!screens->Game() || !songs) return;
    songs->FadeOut(kSongGame, true, 0.004);
    songs->FadeIn(kSongMenu, 0, 0.002, false);
}

void GameApp::FadeToGameMusic() {
    MusicInterface* songs = GetMusic();
    if (!screens->Game() || !songs) return;
    songs->FadeOut(kSongMenu, true, 0.004);
    songs->FadeIn(kSongGame, 0, 0.002, false);
}

void GameApp::NoteStartupMoment(const char* what) { Zest::NoteStartupMoment(what); }

void GameApp::PostInput(const MessageRecord& m, bool own) {
    MessageRecord input = m;
    // own marks input the game makes itself, which HandleMessage neither records nor treats as the
    // player's.
    input.own = own;
    ReceiveMessage(input);
}

void GameApp::StartGame(int mode) {
    gameMode = mode;
    screens->Request(ScreenManager::Action::Game);
}

bool GameApp::GetHelpFlag() const {
    // With a selected player the flag comes from their settings. Otherwise it comes from the app's
    // own copy.
    return profiles && profiles->currentId >= 0 ? profiles->settings.showHelp != 0 : helpFlag;
}

void GameApp::SetHelpFlag(bool show) { SetPlayerFlag(&PlayerSettings::showHelp, show, helpFlag); }

bool GameApp::GetTipFlag() const {
    return profiles && profiles->currentId >= 0 ? profiles->settings.hintPanelSeen != 0 : tipFlag;
}

void GameApp::SetTipFlag(bool seen) { SetPlayerFlag(&PlayerSettings::hintPanelSeen, seen, tipFlag); }

bool GameApp::GetReduceMotion() const {
    return profiles && profiles->currentId >= 0 ? profiles->settings.reduceMotion != 0 : reduceMotion;
}

void GameApp::SetReduceMotion(bool reduce) { SetPlayerFlag(&PlayerSettings::reduceMotion, reduce, reduceMotion); }

void GameApp::SetPlayerFlag(uint8_t PlayerSettings::*flag, bool value, bool& plain) {
    // The plain copy is always set. With a current player, their settings byte becomes 1 or 0 and
    // the player is saved at once.
    plain = value;
    if (!profiles || profiles->currentId < 0) return;
    profiles->settings.*flag = value ? 1 : 0;
    SavePlayer();
}

// ---------------------------------------------------------------- input

PadTarget GameApp::CurrentPadTarget() {
    // The widget with the focus, or the dialog or screen holding it, says.
    for (WidgetContainer* w = widgetManager->focusWidget; w; w = w->parent) {
        // The walk goes from the focus upward, and the first match wins: the game widget, then the
        // two choice dialogs, then any other dialog. If nothing matches, the result is Menu.
        if (w == screens->GameWidget()) return PadTarget::Game;
        if (dynamic_cast<StartGameDialog*>(w)) return PadTarget::GameChoice;
        if (dynamic_cast<ResumeSavedGameDialog*>(w)) return PadTarget::ResumeChoice;
        if (dynamic_cast<Dialog*>(w)) return PadTarget::Menu;
    }
    return PadTarget::Menu;
}

bool GameApp::DemoTakesInput(const MessageRecord& m) {
    // During a demo, key downs, button downs and the wheel end it. These and ups, chars and moves
    // are all swallowed.
    switch (m.message) {
        case MSG_KEYDOWN:
        case MSG_BUTTONDOWN:
        case MSG_MOUSEWHEEL: screens->EndDemo(); return true;
        case MSG_KEYUP:
        case MSG_CHAR:
        case MSG_BUTTONUP:
        case MSG_MOUSEMOVE: return true;
        default: return false;
    }
}

void GameApp::HandleMessage(const MessageRecord& m) {
    // The game's own input (a demo's player) is neither recorded nor the
    // player's: it ends no demo and keeps no menu awake.
    if (!m.own) {
        // A message the recorder refuses, with Observe returning false, goes no further.
        if (recorder && !recorder->Observe(m, pacer.updateCount)) return;
        const bool input = m.message == MSG_KEYDOWN || m.message == MSG_KEYUP || m.message == MSG_CHAR ||
                           m.message == MSG_BUTTONDOWN || m.message == MSG_BUTTONUP || m.message == MSG_MOUSEMOVE ||
                           m.message == MSG_MOUSEWHEEL;
        if (input && screens->Menu()) screens->Menu()->NoteInput();
        if (screens->DemoPlaying() && DemoTakesInput(m)) return;
    }
    // Anything other than a key down or up of a pad key goes straight to the base class.
    if ((m.message != MSG_KEYDOWN && m.message != MSG_KEYUP) || !IsPadKey(m.wParam)) {
        ZestAppBase::HandleMessage(m);
        return;
    }
    MessageRecord keys[2];
    // A pad key becomes at most two messages, the size of keys, chosen for the current target.
    const int n = padKeys.Translate(m, CurrentPadTarget(), keys);
    for (int i = 0; i < n; ++i) ZestAppBase::HandleMessage(keys[i]);
}

}  // namespace Zest
