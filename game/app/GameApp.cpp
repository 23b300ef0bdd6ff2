#include "game/app/GameApp.h"
#include "framework/app/StartupTiming.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include "framework/audio/MusicInterface.h"
#include "framework/audio/SoundCue.h"
#include "framework/audio/SoundManager.h"
#include "framework/core/Buffer.h"
#include "framework/core/IniFile.h"
#include "framework/fonts/DescParser.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Dialogs.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Platform.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/DynamicDialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/Recorder.h"
#include "game/app/ScriptRunner.h"
#include "game/frontend/ChoiceDialogParts.h"
#include "game/frontend/ChoosePlayerDialog.h"
#include "game/frontend/CreditsDialog.h"
#include "game/frontend/HighScoresDialog.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/NewPlayerDialog.h"
#include "game/frontend/OptionsDialog.h"
#include "game/frontend/ResumeSavedGameDialog.h"
#include "game/frontend/StartGameDialog.h"
#include "game/frontend/TAMessageBox.h"
#include "game/frontend/TitleScreen.h"
#include "game/players/GameCounter.h"
#include "game/players/GameIdentity.h"
#include "game/players/HighScoreTable.h"
#include "game/players/ProfileManager.h"
#include "game/screen/GameMenuDialog.h"
#include "game/screen/GameScreenView.h"
#include "game/screen/HelpDialog.h"
#include "game/screen/HiveGame.h"
#include "game/screen/StringsTable.h"
#include "MeadowMashVersion.h"

namespace Zest {

namespace {

// "GLOBAL_SFX_BUTTON_ACCEPT" in the cue table.
constexpr int kButtonCue = 2;
constexpr int kCueSoundIdBase = 100;

constexpr const char* kFontFiles[7] = {
    "fonts/CooperBlack16.txt", "fonts/CooperBlack18.txt", "fonts/MaiandraGD10.txt", "fonts/MaiandraGD11.txt",
    "fonts/MaiandraGD19.txt",  "fonts/MaiandraGD22.txt",  "fonts/MaiandraGD28.txt",
};

}  // namespace

void SongTracker::PlayMusic(int id, int offset, bool noLoop) {
    song = id;
    if (target) target->PlayMusic(id, offset, noLoop);
}

void SongTracker::StopMusic(int id) {
    if (song == id) song = -1;
    if (target) target->StopMusic(id);
}

void SongTracker::StopAllMusic() {
    song = -1;
    if (target) target->StopAllMusic();
}

void SongTracker::FadeIn(int id, int offset, double speed, bool noLoop) {
    song = id;
    if (target) target->FadeIn(id, offset, speed, noLoop);
}

void SongTracker::FadeOut(int id, bool stopSong, double speed) {
    if (song == id) song = -1;
    if (target) target->FadeOut(id, stopSong, speed);
}

void SongTracker::FadeOutAll(bool stopSong, double speed) {
    song = -1;
    if (target) target->FadeOutAll(stopSong, speed);
}

MusicInterface* GameApp::GetMusic() {
    if (!music) return nullptr;
    songTracker.target = music.get();
    return &songTracker;
}

const ResourceIds& GroupIds(const std::string& group) {
    static const ResourceIds init{{"KORARES_IMAGE_CUSTOM_DRAGGING", "KORARES_IMAGE_CUSTOM_HAND",
                                   "KORARES_IMAGE_CUSTOM_POINTER", "KORARES_IMAGE_CUSTOM_TEXT"},
                                  {},
                                  {"FONT_DEFAULT"}};
    static const ResourceIds title{{"KORARES_IMAGE_LOADER_BAR", "KORARES_IMAGE_LOADER_LOADINGTXT"}, {}, {}};
    static const ResourceIds game{{"HIVE_IMAGE_LEVEL_PROGRESS_METER",
                                   "HIVE_IMAGE_LIVES",
                                   "HIVE_IMAGE_NUMBERS_LEVEL",
                                   "HIVE_IMAGE_NUMBERS_SCORE",
                                   "HIVE_IMAGE_PANEL_HINT",
                                   "HIVE_IMAGE_PROGRESS_BAR_ANIM",
                                   "HIVE_IMAGE_PROGRESS_GROW_ANIM",
                                   "HIVE_IMAGE_TIME_METER",
                                   "HIVE_IMAGE_TIME_METER_ALERT_ANIM",
                                   "KORARES_IMAGE_BUTTON_CANCEL",
                                   "KORARES_IMAGE_BUTTON_CREDITS",
                                   "KORARES_IMAGE_BUTTON_DONE",
                                   "KORARES_IMAGE_BUTTON_HELP",
                                   "KORARES_IMAGE_BUTTON_MAINMENU",
                                   "KORARES_IMAGE_BUTTON_MENU",
                                   "KORARES_IMAGE_BUTTON_NO",
                                   "KORARES_IMAGE_BUTTON_OKAY",
                                   "KORARES_IMAGE_BUTTON_OPTIONS",
                                   "KORARES_IMAGE_BUTTON_RADIO_OFF",
                                   "KORARES_IMAGE_BUTTON_RADIO_ON",
                                   "KORARES_IMAGE_BUTTON_RESUME",
                                   "KORARES_IMAGE_BUTTON_YES",
                                   "KORARES_IMAGE_CHECKBOX",
                                   "KORARES_IMAGE_CHECKBOX_ON",
                                   "KORARES_IMAGE_MENU_BUTTON_STRIP",
                                   "KORARES_IMAGE_SLIDER_TRACK"},
                                  {"KORARES_SFX_LEVEL_COMPLETE", "KORARES_SFX_LEVEL_START", "KORARES_SFX_ROLLOVER",
                                   "KORARES_SFX_TIME_EXPIRED", "KORARES_SFX_TIME_LOW"},
                                  {}};
    static const ResourceIds hive{{"HIVE_IMAGE_OVERLAY_REMOVE_ALL",
                                   "HIVE_IMAGE_TILE_1",
                                   "HIVE_IMAGE_TILE_2",
                                   "HIVE_IMAGE_TILE_3",
                                   "HIVE_IMAGE_TILE_4",
                                   "HIVE_IMAGE_TILE_5",
                                   "HIVE_IMAGE_TILE_6",
                                   "HIVE_IMAGE_TILE_7",
                                   "HIVE_IMAGE_TILE_8",
                                   "HIVE_IMAGE_TILE_9",
                                   "HIVE_IMAGE_TILE_1_ALL",
                                   "HIVE_IMAGE_TILE_2_ALL",
                                   "HIVE_IMAGE_TILE_3_ALL",
                                   "HIVE_IMAGE_TILE_BGA_1",
                                   "HIVE_IMAGE_TILE_BGA_2",
                                   "HIVE_IMAGE_TILE_BGA_3",
                                   "HIVE_IMAGE_TILE_BGA_4",
                                   "HIVE_IMAGE_TILE_BGA_5",
                                   "HIVE_IMAGE_TILE_BGA_6",
                                   "HIVE_IMAGE_TILE_BGA_7",
                                   "HIVE_IMAGE_TILE_BGA_8",
                                   "HIVE_IMAGE_TILE_BGA_9",
                                   "HIVE_IMAGE_TILE_BGA_OBSTACLE",
                                   "HIVE_IMAGE_TILE_BG_1",
                                   "HIVE_IMAGE_TILE_BG_2",
                                   "HIVE_IMAGE_TILE_BG_3",
                                   "HIVE_IMAGE_TILE_BG_4",
                                   "HIVE_IMAGE_TILE_BG_5",
                                   "HIVE_IMAGE_TILE_BG_6",
                                   "HIVE_IMAGE_TILE_BG_7",
                                   "HIVE_IMAGE_TILE_BG_8",
                                   "HIVE_IMAGE_TILE_BG_9",
                                   "HIVE_IMAGE_TILE_BG_OBSTACLE",
                                   "HIVE_IMAGE_TILE_CURSOR",
                                   "HIVE_IMAGE_TILE_HINT",
                                   "HIVE_IMAGE_TILE_OBSTACLE"},
                                  {"HIVE_SFX_BONUS", "HIVE_SFX_BONUS2", "HIVE_SFX_CASCADE", "HIVE_SFX_EXTRA_LIFE",
                                   "HIVE_SFX_INVALID", "HIVE_SFX_LEVEL_CLEAR", "HIVE_SFX_LEVEL_FAILED",
                                   "HIVE_SFX_MATCH", "HIVE_SFX_NO_MORE_MOVES", "HIVE_SFX_OUT_OF_TIME"},
                                  {"HIVE_FONT_LEVEL", "HIVE_FONT_SCORE", "HIVE_FONT_TEXT1"}};
    static const ResourceIds none;
    if (group == "Init") return init;
    if (group == "TitleScreen") return title;
    if (group == "Game") return game;
    if (group == "Hive") return hive;
    return none;
}

int32_t ChooseNextGameId(int32_t fromFile, int32_t maxScoreGameId, int32_t maxSavedGameId) {
    int64_t next = std::max<int64_t>({int64_t(fromFile), int64_t(maxScoreGameId) + 1, int64_t(maxSavedGameId) + 1,
                                      int64_t(1)});
    return int32_t(std::min<int64_t>(next, INT32_MAX));
}

GameApp::GameApp() : buildNumber(MEADOWMASH_BUILD_NUMBER), buildDate(MEADOWMASH_BUILD_DATE) {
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
    if (loadingThread.joinable()) loadingThread.join();
    // Only a counter that was read is written back: a run that never
    // started the game must not reset it.
    if (counterLoaded) SaveGameCounter(nextGameId);
    if (soundCues) soundCues->UnregisterCue(kButtonCue);
    // Screens and dialogs use the stores, fonts and resources: they go first.
    dialogRegistry.DeleteAll();
    ProcessSafeDeleteList();
    for (auto& [depth, w] : safeDeleteList) delete w;
    safeDeleteList.clear();
    DestroyGameScreen();
    for (Widget* w : std::initializer_list<Widget*>{splashScreen, titleScreen, mainMenuScreen}) {
        if (!w) continue;
        widgetManager->RemoveWidget(w);
        delete w;
    }
    splashScreen = nullptr;
    titleScreen = nullptr;
    mainMenuScreen = nullptr;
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
    for (int kind = 0; kind < WindowController::NumCursorKinds; ++kind) window.cursorImages[kind] = nullptr;
    resourceManager = nullptr;
    resources.reset();
    if (fontLoaderSet) SetFontImageLoader(nullptr);
    sharedImages.clear();
}

// ---------------------------------------------------------------- start-up

void GameApp::Init() {
    ZestAppBase::Init();
    if (shutdownRequested || testScreenOnly) return;
    LoadStrings();
    ReadAppIni("app.ini");
    highScores = std::make_unique<HighScoreTable>();
    profiles = std::make_unique<ProfileManager>(maxLevels);
    profiles->SelectLastPlayer();
    LoadGameCounterFile();
    soundCues = std::make_unique<SoundCueTable>(soundManager.get());
    soundCues->RegisterCue(kButtonCue, "GLOBAL_SFX_BUTTON_ACCEPT", kCueSoundIdBase);
    loadingImage = LoadDisplayImage("images/mdw/MDW_screen_Loading");
    if (!LoadFirstStage(manifestPath)) {
        ShowFatalError(loadError);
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
    speedBonus = speedPoints = -1.0f;
    IniFile ini;
    if (ini.OpenRead(path)) {
        int n = 0;
        float f = 0;
        auto flag = [&](const char* section, const char* key, bool& field) {
            if (ini.ReadInt(section, key, n) >= 0) field = n == 1;
        };
        auto number = [&](const char* section, const char* key, int& field) {
            if (ini.ReadInt(section, key, n) >= 0) field = n;
        };
        flag("main", "cheatKeys", cheatKeys);
        flag("main", "skipMainMenu", skipMainMenu);
        flag("main", "skipSplash", skipSplash);
        number("splash", "count", splash.count);
        number("splash", "time1", splash.time1);
        number("splash", "time2", splash.time2);
        number("splash", "time3", splash.time3);
        flag("main", "wantTitleBackground", wantTitleBackground);
        flag("main", "wantLevelEditor", wantLevelEditor);
        int levels = maxLevels;
        number("main", "maxLevels", levels);
        maxLevels = levels < 0 ? 1 : levels;
        if (ini.ReadFloat("main", "speedBonus", f) >= 0) speedBonus = f;
        if (ini.ReadFloat("main", "speedPoints", f) >= 0) speedPoints = f;
    }
    // Only the splash, the level count and the speed values are the file's
    // to choose.
    productVersion = "1.0";
    wantLevelEditor = false;
    skipSplash = false;
    skipMainMenu = false;
    wantTitleBackground = true;
    cheatKeys = false;
    debugKeysEnabled = false;
}

void GameApp::LoadGameCounterFile() {
    Buffer buffer;
    int32_t fromFile = 1;
    // A file cut short or holding nonsense counts as no file; the stores
    // below still keep the new number clear of every game they know.
    if (ReadPlayerFile(kGameCounterFile, buffer) == FileStatus::Ok && buffer.GetDataLength() == 4)
        fromFile = ParseGameCounter(buffer);
    int32_t maxSaved = 0;
    if (profiles) {
        profiles->ListPlayers();
        for (const auto& [id, name] : profiles->playerList) {
            Buffer save;
            if (ReadPlayerFile("user" + std::to_string(id) + ".sav", save) != FileStatus::Ok) continue;
            auto games = ProfileManager::ParseSavedGames(save.GetData(), size_t(save.GetDataLength()), maxLevels,
                                                         nullptr);
            for (const SavedGame& g : games) maxSaved = std::max(maxSaved, g.gameId);
        }
        for (const SavedGame& g : profiles->savedGames) maxSaved = std::max(maxSaved, g.gameId);
    }
    nextGameId = ChooseNextGameId(fromFile, highScores ? highScores->MaxGameId() : 0, maxSaved);
    counterLoaded = true;
}

void GameApp::SaveForFatalExit() {
    if (counterLoaded) SaveGameCounter(nextGameId);
    if (profiles) profiles->SaveCurrentPlayer();
    if (highScores) highScores->SaveScores();
}

int GameApp::TakeGameId() {
    int id = nextGameId;
    if (nextGameId < INT32_MAX) ++nextGameId;
    // Written at once, so a crash cannot hand this number out again.
    SaveGameCounter(nextGameId);
    return id;
}

// ---------------------------------------------------------------- resources

bool GameApp::BindGroup(const std::string& group) {
    const ResourceIds& ids = GroupIds(group);
    try {
        for (const char* id : ids.images) resources->GetImageThrow(id);
        for (const char* id : ids.sounds) resources->GetSoundThrow(id);
        for (const char* id : ids.fonts) resources->GetFontThrow(id);
    } catch (const ResourceManagerException& e) {
        std::lock_guard<std::mutex> lock(loadErrorMutex);
        loadError = e.what();
        return false;
    }
    return true;
}

bool GameApp::LoadGroupNow(const std::string& group) {
    if (!resources->LoadResources(group) || resources->HadError()) {
        std::lock_guard<std::mutex> lock(loadErrorMutex);
        loadError = resources->GetErrorText();
        return false;
    }
    return BindGroup(group);
}

bool GameApp::LoadGroupCounted(const std::string& group) {
    resources->StartLoadResources(group);
    while (resources->LoadNextResource()) {
        ++loadDone;
        if (shutdownRequested) return false;
    }
    if (resources->HadError()) {
        std::lock_guard<std::mutex> lock(loadErrorMutex);
        loadError = resources->GetErrorText();
        return false;
    }
    return BindGroup(group);
}

std::shared_ptr<MemoryImage> GameApp::GetSharedImage(const std::string& path, const std::string& variant,
                                                     uint32_t alphaColor, bool& isNew) {
    isNew = false;
    std::lock_guard<std::mutex> lock(sharedImagesMutex);
    const std::string key = UpperCase(path) + "\n" + UpperCase(variant);
    if (auto it = sharedImages.find(key); it != sharedImages.end()) return it->second;
    auto picture = ImageLib::LoadImageFile(ResolvePath(path), true, alphaColor);
    if (!picture || !picture->GetBits()) return nullptr;
    auto image = std::make_shared<MemoryImage>();
    image->SetBits(picture->GetBits(), picture->width, picture->height);
    sharedImages[key] = image;
    isNew = true;
    return image;
}

bool GameApp::LoadFirstStage(const std::string& manifest) {
    resources = std::make_unique<ResourceManager>(soundManager.get(), this);
    resourceManager = resources.get();
    ResourceLoaders loaders;
    loaders.getSharedImage = [this](const std::string& path, const std::string& variant, uint32_t alphaColor,
                                    bool& isNew) { return GetSharedImage(path, variant, alphaColor, isNew); };
    resources->SetLoaders(std::move(loaders));
    SetFontImageLoader([this](const std::string& path) -> std::shared_ptr<Image> {
        bool isNew = false;
        return GetSharedImage(path, "", 0xFFFFFF, isNew);
    });
    fontLoaderSet = true;
    if (!resources->ParseResourcesFile(manifest)) {
        loadError = resources->GetErrorText();
        return false;
    }
    // Progress is the second stage's: the first is over before anything shows.
    loadTotal = resources->GetNumResources("Game") + resources->GetNumResources("Hive");
    loadDone = 0;
    if (!LoadGroupNow("Init")) return false;
    SetCursorImage(0, resources->GetImage("KORARES_IMAGE_CUSTOM_POINTER").get());
    SetCursorImage(1, resources->GetImage("KORARES_IMAGE_CUSTOM_HAND").get());
    SetCursorImage(2, resources->GetImage("KORARES_IMAGE_CUSTOM_DRAGGING").get());
    SetCursorImage(3, resources->GetImage("KORARES_IMAGE_CUSTOM_TEXT").get());
    if (!LoadGroupNow("TitleScreen")) return false;
    if (skipSplash) {
        ShowTitleScreen();
    } else {
        splashScreen = new SplashScreenWidget(*this, splash);
        widgetManager->AddWidget(splashScreen);
    }
    return true;
}

void GameApp::LoadingThreadBody() {
    if (!resources) return;
    bool ok = LoadGroupCounted("Game") && LoadGroupCounted("Hive");
    if (!ok && !shutdownRequested) loadFailed = true;
}

void GameApp::OnLoadingComplete() {
    if (loadFailed || deferredShutdown) return;
    if (titleScreen) titleScreen->ShowClickButton();
}

std::unique_ptr<MemoryImage> GameApp::LoadDisplayImage(const std::string& path) {
    auto picture = ImageLib::LoadImageFile(path, true);
    if (!picture || !picture->GetBits()) {
        // From the loading thread this is posted to the main thread's pump.
        ShowMessageBox("Missing file: " + path, "WARNING!", MB_OK);
        return nullptr;
    }
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(picture->GetBits(), picture->width, picture->height);
    return image;
}

// ---------------------------------------------------------------- the loop and the screens

bool GameApp::UpdateApp() {
    if (updateDepth == 0) {
        // A seeded run takes the loading in at its first step, however long
        // the loader takes in real time, so that it runs the same each time.
        if (fixedSeed && loadingStarted)
            while (!loadingDone.load(std::memory_order_acquire))
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (loadFailed && !loadFailureShown) {
            loadFailureShown = true;
            std::string text;
            {
                std::lock_guard<std::mutex> lock(loadErrorMutex);
                text = loadError;
            }
            ShowFatalError(text);
            exitCode = 1;
            Shutdown();
            return false;
        }
        ApplyScreenActions();
    }
    bool updated = ZestAppBase::UpdateApp();
    if (updated && updateDepth == 0 && demoPlaying) DemoStep();
    if (updated && updateDepth == 0 && script) script->AfterUpdate();
    return updated;
}

void GameApp::ApplyScreenActions() {
    if (screenChangePending) {
        screenChangePending = false;
        screenState = requestedScreenState;
    }
    while (!screenActions.empty()) {
        ScreenAction action = screenActions.front();
        screenActions.pop_front();
        switch (action) {
            case ScreenAction::Title: {
                screenState = 100;
                auto* screen = new TitleScreen(*this);
                if (wantTitleBackground) screen->SetBackground(std::move(loadingImage));
                screen->Resize(0, 0, window.width, window.height);
                screen->CreateClickButton();
                titleScreen = screen;
                widgetManager->AddWidget(screen);
                widgetManager->SetFocus(screen);
                if (loadingCompleteHandled && !loadFailed) screen->ShowClickButton();
                break;
            }
            case ScreenAction::MenuFromGame:
                DestroyGameScreen();
                if (demoPlaying) {
                    demoPlaying = demoEnding = false;
                    gameMode = modeBeforeDemo;
                    if (MusicInterface* songs = GetMusic()) {
                        songs->FadeOutAll(true, 0.004);
                        songs->FadeIn(kSongMenu, 0, 0.002, false);
                    }
                }
                [[fallthrough]];
            case ScreenAction::Menu: {
                screenState = 101;
                auto* menu = new MainMenuScreen(*this);
                menu->Resize(0, 0, window.width, window.height);
                menu->CreateContents();
                mainMenuScreen = menu;
                widgetManager->AddWidget(menu);
                widgetManager->SetFocus(menu);
                const bool askAgain = action == ScreenAction::Menu || std::exchange(demoReplacedNewPlayer, false);
                if (askAgain && profiles && profiles->currentId < 0) ShowNewPlayerDialog();
                break;
            }
            case ScreenAction::Game:
                if (mainMenuScreen) {
                    widgetManager->RemoveWidget(mainMenuScreen);
                    SafeDeleteWidget(mainMenuScreen);
                    mainMenuScreen = nullptr;
                }
                CreateGameScreen();
                if (gameScreenWidget) {
                    gameScreenWidget->Resize(0, 0, window.width, window.height);
                    widgetManager->AddWidget(gameScreenWidget.get());
                    widgetManager->SetFocus(gameScreenWidget.get());
                }
                screenState = 103;
                break;
        }
    }
}

void GameApp::CreateGameScreen() {
    HiveGameHooks hooks;
    if (stepClock) hooks.clock = [this] { return uint32_t(pacer.updateCount) * uint32_t(pacer.frameTimeMs); };
    auto screen = std::make_unique<HiveGame>(*this, std::move(hooks), demoPlaying);
    HiveGame* game = screen.get();
    gameScreen = game;
    // The screen hears of each change between paused and running once, however
    // often the count moves in between.
    auto paused = std::make_shared<bool>(false);
    setGameScreenPaused = [game, paused](bool nowPaused) {
        if (nowPaused == *paused) return;
        *paused = nowPaused;
        if (nowPaused)
            game->Pause();
        else
            game->Resume();
    };
    gameScreenWidget = std::move(screen);
    // A dialog still fading out over the menu may hold the count up.
    setGameScreenPaused(pauseCount > 0);
}

void GameApp::DestroyGameScreen() {
    if (gameScreenWidget) {
        widgetManager->RemoveWidget(gameScreenWidget.get());
        gameScreenWidget.reset();
    }
    gameScreen = nullptr;
    setGameScreenPaused = nullptr;
}

void GameApp::PauseGame(bool pause) {
    pauseCount += pause ? 1 : (pauseCount > 0 ? -1 : 0);
    if (setGameScreenPaused) setGameScreenPaused(pauseCount > 0);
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
    if (!platform.windows) return;
    auto strip = ImageLib::LoadImageFile("images/tiles/tile-6-bee", true);
    if (!strip || !strip->GetBits()) return;
    int side = std::min(strip->width, strip->height);
    std::vector<uint32_t> icon(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            icon[size_t(y) * size_t(side) + size_t(x)] = strip->GetBits()[size_t(y) * size_t(strip->width) + size_t(x)];
    platform.windows->SetIcon(icon.data(), side, side);
}

void GameApp::UpdateTick() {
    ZestAppBase::UpdateTick();
    if (quitAfterUpdates > 0 && pacer.updateCount >= quitAfterUpdates) Shutdown();
}

void GameApp::HandleCommandLineParam(const std::string& name, const std::string& value) {
    commandLineParams.emplace_back(name, value);
}

// ---------------------------------------------------------------- GameServices

Font* GameApp::GetFont(int index) {
    if (index < 0 || index >= int(fonts.size())) return nullptr;
    if (!fonts[size_t(index)]) fonts[size_t(index)] = std::make_unique<ImageFont>(this, kFontFiles[index]);
    return fonts[size_t(index)].get();
}

Image* GameApp::GetResourceImage(const std::string& id) {
    return resourceManager ? resourceManager->GetImage(id).get() : nullptr;
}

Font* GameApp::GetResourceFont(const std::string& id) {
    return resourceManager ? resourceManager->GetFont(id) : nullptr;
}

int GameApp::GetResourceSound(const std::string& id) { return resourceManager ? resourceManager->GetSound(id) : -1; }

std::unique_ptr<MemoryImage> GameApp::LoadImage(const std::string& path) { return LoadDisplayImage(path); }

void GameApp::PlaySound(const std::string& id) {
    if (int sound = GetResourceSound(id); sound >= 0) PlaySample(sound);
}

void GameApp::PlayButtonSound() {
    if (soundCues) soundCues->PlayCue(kButtonCue);
}

void GameApp::FadeToMenuMusic() {
    MusicInterface* songs = GetMusic();
    if (!gameScreen || !songs) return;
    songs->FadeOut(kSongGame, true, 0.004);
    songs->FadeIn(kSongMenu, 0, 0.002, false);
}

void GameApp::FadeToGameMusic() {
    MusicInterface* songs = GetMusic();
    if (!gameScreen || !songs) return;
    songs->FadeOut(kSongMenu, true, 0.004);
    songs->FadeIn(kSongGame, 0, 0.002, false);
}

void GameApp::ShowTitleScreen() {
    splashScreen = nullptr;
    requestedScreenState = 100;
    screenActions.push_back(ScreenAction::Title);
}

void GameApp::LeaveTitleScreen() {
    titleScreen = nullptr;
    if (resources) resources->DeleteResources("TitleScreen");
    if (skipMainMenu)
        screenActions.push_back(ScreenAction::Game);
    else
        screenActions.push_back(ScreenAction::Menu);
}

void GameApp::StartGame(int mode) {
    gameMode = mode;
    screenActions.push_back(ScreenAction::Game);
}

void GameApp::RequestMainMenu() {
    // A demo's game over and its time limit may fall on one step: one menu.
    if (demoPlaying && std::exchange(demoEnding, true)) return;
    requestedScreenState = 101;
    screenActions.push_back(ScreenAction::MenuFromGame);
}

void GameApp::StartDemo() {
    if (demoPlaying || !mainMenuScreen) return;
    // The blank name question of a first start makes way; the menu asks again.
    if (auto* ask = dynamic_cast<DynamicDialog*>(GetDialog(NewPlayerDialog::kDialogId))) {
        ask->ReleasePause();
        KillDialog(NewPlayerDialog::kDialogId);
        demoReplacedNewPlayer = true;
    }
    demoPlaying = true;
    demoEnding = false;
    demoSteps = 0;
    modeBeforeDemo = gameMode;
    gameMode = demoCount++ % 2 == 0 ? kModeClassic : kModeRelaxed;
    screenActions.push_back(ScreenAction::Game);
}

void GameApp::DemoStep() {
    if (demoEnding || !gameScreen) return;
    gameScreen->Autoplay(1);
    if (++demoSteps >= kDemoMaxSteps) EndDemo();
}

void GameApp::EndDemo() {
    if (demoPlaying) RequestMainMenu();
}

bool GameApp::DemoTakesInput(const MessageRecord& m) {
    switch (m.message) {
        case MSG_KEYDOWN:
        case MSG_BUTTONDOWN:
        case MSG_MOUSEWHEEL: EndDemo(); return true;
        case MSG_KEYUP:
        case MSG_CHAR:
        case MSG_BUTTONUP:
        case MSG_MOUSEMOVE: return true;
        default: return false;
    }
}

void GameApp::ShowOptionsDialog() {
    auto* dialog = new OptionsDialog(*this);
    dialog->Move(55, 20);
    AddDialog(OptionsDialog::kId, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::ShowHelpDialog() {
    auto* help = new HelpDialog(*this);
    help->Move(23, 11);
    AddDialog(HelpDialog::kId, help);
    widgetManager->SetFocus(help);
}

void GameApp::ShowCreditsDialog() {
    auto* dialog = new CreditsDialog(*this);
    dialog->Move((window.width - dialog->width) / 2, (window.height - dialog->height) / 2);
    AddDialog(CreditsDialog::kId, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::ShowHighScoresDialog() {
    auto* dialog = new HighScoresDialog(*this);
    dialog->Move(54, 40);
    AddDialog(HighScoresDialog::kId, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::ShowPauseMenu() {
    auto* menu = new GameMenuDialog(*this);
    menu->Move(55, 20);
    AddDialog(GameMenuDialog::kId, menu);
    widgetManager->SetFocus(menu);
}

void GameApp::ShowNewPlayerDialog() {
    auto* dialog = new NewPlayerDialog(*this, nullptr);
    dialog->Move(178, 98);
    OpenDialogWithFocus(*this, NewPlayerDialog::kDialogId, dialog);
}

void GameApp::ShowChoosePlayerDialog() {
    // The welcome line waits until a player is chosen.
    showWelcome = false;
    auto* dialog = new ChoosePlayerDialog(*this);
    dialog->Move(55, 41);
    OpenDialogWithFocus(*this, ChoosePlayerDialog::kDialogId, dialog);
}

void GameApp::ShowStartGameDialog() {
    auto* dialog = new StartGameDialog(*this);
    dialog->Move((window.width - dialog->width) / 2, (window.height - dialog->height) / 2);
    OpenDialogWithFocus(*this, StartGameDialog::kDialogId, dialog);
    // Games are stored per player: with nobody current, the player is chosen
    // (or made) first, over the game choice.
    if (!profiles || profiles->currentId < 0) {
        if (profiles && profiles->PlayerCount() > 0)
            ShowChoosePlayerDialog();
        else
            ShowNewPlayerDialog();
    }
}

void GameApp::ShowResumeSavedGameDialog(int mode) {
    // Its answers go to the game choice beneath it.
    auto* owner = dynamic_cast<StartGameDialog*>(GetDialog(StartGameDialog::kDialogId));
    if (!owner || (mode != kModeClassic && mode != kModeRelaxed)) {
        DebugWrite("ShowResumeSavedGameDialog(" + std::to_string(mode) + "): no game choice open\r\n");
        return;
    }
    owner->chosenMode = mode;
    auto* dialog = new ResumeSavedGameDialog(*this, owner,
                                             mode == kModeClassic ? StartGameDialog::kClassicId
                                                                  : StartGameDialog::kRelaxedId);
    dialog->Move((window.width - dialog->width) / 2, (window.height - dialog->height) / 2);
    OpenDialogWithFocus(*this, ResumeSavedGameDialog::kDialogId, dialog);
}

void GameApp::OpenMessageBox(const MessageBoxRequest& box) {
    auto* dialog = new TAMessageBox(*this, box);  // the dialog registry deletes it
    AddDialog(box.id, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::DrawDimmer(Graphics& g) {
    g.SetColor(Color(0, 0, 0, 128));
    g.FillRect(0, 0, window.width, window.height);
}

int PadKeyMeaning(uint32_t padKey, PadTarget target) {
    constexpr int kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
    const bool game = target == PadTarget::Game;
    switch (padKey) {
        case VK_PAD_UP: return kUp;
        case VK_PAD_DOWN: return kDown;
        // The two answers of a choice lie left and right: the d-pad picks one.
        case VK_PAD_LEFT:
            return target == PadTarget::GameChoice ? 'C' : target == PadTarget::ResumeChoice ? 'R' : kLeft;
        case VK_PAD_RIGHT:
            return target == PadTarget::GameChoice ? 'R' : target == PadTarget::ResumeChoice ? 'N' : kRight;
        case VK_PAD_A: return game ? 'X' : kEnter;
        case VK_PAD_B: return game ? 'Z' : kEscape;
        case VK_PAD_START: return game ? 'P' : kEnter;
        case VK_PAD_BACK: return kEscape;
        default: return 0;
    }
}

PadTarget GameApp::CurrentPadTarget() {
    // The widget with the focus, or the dialog or screen holding it, says.
    for (WidgetContainer* w = widgetManager->focusWidget; w; w = w->parent) {
        if (gameScreenWidget && w == gameScreenWidget.get()) return PadTarget::Game;
        if (dynamic_cast<StartGameDialog*>(w)) return PadTarget::GameChoice;
        if (dynamic_cast<ResumeSavedGameDialog*>(w)) return PadTarget::ResumeChoice;
        if (dynamic_cast<Dialog*>(w)) return PadTarget::Menu;
    }
    return PadTarget::Menu;
}

void GameApp::HandleMessage(const MessageRecord& m) {
    if (recorder && !recorder->Observe(m, pacer.updateCount)) return;
    const bool input = m.message == MSG_KEYDOWN || m.message == MSG_KEYUP || m.message == MSG_CHAR ||
                       m.message == MSG_BUTTONDOWN || m.message == MSG_BUTTONUP || m.message == MSG_MOUSEMOVE ||
                       m.message == MSG_MOUSEWHEEL;
    if (input && mainMenuScreen) mainMenuScreen->NoteInput();
    if (demoPlaying && DemoTakesInput(m)) return;
    const bool down = m.message == MSG_KEYDOWN;
    if ((!down && m.message != MSG_KEYUP) || !IsPadKey(m.wParam)) {
        ZestAppBase::HandleMessage(m);
        return;
    }
    MessageRecord key = m;
    if (down) {
        int meaning = PadKeyMeaning(m.wParam, CurrentPadTarget());
        if (!meaning) return;
        padKeysHeld[m.wParam] = meaning;
        key.wParam = uint32_t(meaning);
        ZestAppBase::HandleMessage(key);
        // As from the keyboard: text fields take Enter and Escape as characters.
        if (meaning == 13 || meaning == 27) {
            key.message = MSG_CHAR;
            ZestAppBase::HandleMessage(key);
        }
        return;
    }
    auto held = padKeysHeld.find(m.wParam);
    if (held == padKeysHeld.end()) return;
    key.wParam = uint32_t(held->second);
    padKeysHeld.erase(held);
    ZestAppBase::HandleMessage(key);
}

bool GameApp::GetReduceMotion() const {
    if (profiles && profiles->currentId >= 0) return profiles->settings.reduceMotion != 0;
    return reduceMotion;
}

void GameApp::SetReduceMotion(bool reduce) {
    reduceMotion = reduce;
    if (!profiles || profiles->currentId < 0) return;
    profiles->settings.reduceMotion = reduce ? 1 : 0;
    profiles->SaveCurrentPlayer();
}

}  // namespace Zest
