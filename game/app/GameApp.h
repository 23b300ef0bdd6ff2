#pragma once
#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "framework/app/ZestAppBase.h"
#include "framework/audio/MusicInterface.h"
#include "game/frontend/SplashScreenWidget.h"
#include "game/screen/GameServices.h"

namespace Zest {

class ImageFont;
class MainMenuScreen;
class Recorder;
class ScriptRunner;
class SoundCueTable;
class TitleScreen;

// The identifiers each resource group must provide; the game looks them up
// by name later, so a missing one is found at loading, not in play.
struct ResourceIds {
    std::vector<const char*> images, sounds, fonts;
};
const ResourceIds& GroupIds(const std::string& group);

// The music as the game sees it: passes everything on and remembers the
// song last started or faded in (-1 once it is stopped or fading out).
class SongTracker : public MusicInterface {
public:
    MusicInterface* target = nullptr;
    int song = -1;
    bool LoadMusic(int id, const std::string& path) override { return target && target->LoadMusic(id, path); }
    void PlayMusic(int id, int offset, bool noLoop) override;
    void StopMusic(int id) override;
    void PauseMusic(int id) override {
        if (target) target->PauseMusic(id);
    }
    void ResumeMusic(int id) override {
        if (target) target->ResumeMusic(id);
    }
    void StopAllMusic() override;
    void UnloadMusic(int id) override {
        if (target) target->UnloadMusic(id);
    }
    void UnloadAllMusic() override {
        if (target) target->UnloadAllMusic();
    }
    void PauseAllMusic() override {
        if (target) target->PauseAllMusic();
    }
    void ResumeAllMusic() override {
        if (target) target->ResumeAllMusic();
    }
    void FadeIn(int id, int offset, double speed, bool noLoop) override;
    void FadeOut(int id, bool stopSong, double speed) override;
    void FadeOutAll(bool stopSong, double speed) override;
    void SetSongVolume(int id, double volume) override {
        if (target) target->SetSongVolume(id, volume);
    }
    void SetSongMaxVolume(int id, double volume) override {
        if (target) target->SetSongMaxVolume(id, volume);
    }
    bool IsPlaying(int id) override { return target && target->IsPlaying(id); }
    void SetVolume(double volume) override {
        if (target) target->SetVolume(volume);
    }
    void SetMusicAmplify(int id, double amplify) override {
        if (target) target->SetMusicAmplify(id, amplify);
    }
    void UpdateFades() override {
        if (target) target->UpdateFades();
    }
};

// The number of the next new game: never one the high-score tables or a
// saved game already hold, whatever the counter file says (it may be stale
// after a crash, or cut short), and never below 1.
int32_t ChooseNextGameId(int32_t fromFile, int32_t maxScoreGameId, int32_t maxSavedGameId);

// Where a game controller's input goes: the game screen, the game choice
// or the saved-game question (two answers, one on each side), or any other
// screen or dialog of the front end.
enum class PadTarget { Game, Menu, GameChoice, ResumeChoice };
// The key a pad key stands for there (a d-pad direction is an arrow key, A
// turns or answers, B turns back or goes back, Start pauses or answers), or
// 0 when it means nothing there.
int PadKeyMeaning(uint32_t padKey, PadTarget target);

// The game's application object: the game's identity and display settings on
// top of the framework. Screens, resources and the front end attach here,
// and reach it only through GameServices.
class GameApp : public ZestAppBase, public GameServices {
public:
    GameApp();
    ~GameApp() override;

    void Init() override;
    void LoadingThreadBody() override;
    void OnLoadingComplete() override;
    bool UpdateApp() override;
    void OnGotFocus() override;
    void OnLostFocus() override;
    void UpdateTick() override;
    void OnInitComplete() override;
    void SetWindowIcon();
    void HandleCommandLineParam(const std::string& name, const std::string& value) override;
    // Pad keys become the keys they mean where the input goes; the rest as the
    // framework handles them.
    void HandleMessage(const MessageRecord& m) override;
    PadTarget CurrentPadTarget();
    // A tester's report beside a debug screenshot, opened for editing.
    void WriteTesterReport(const std::string& fileName) override;
    // The text of that report.
    std::string TesterReportText();

    // 100 title, 101 main menu, 103 game, 104 exit; 0 before the first screen.
    int32_t screenState = 0, requestedScreenState = 0;
    // Screen changes asked for from inside handlers wait here for the top of
    // the next loop step.
    enum class ScreenAction { Title, Menu, Game, MenuFromGame };
    std::deque<ScreenAction> screenActions;
    bool screenChangePending = false;
    // Applies the queued screen changes (the loop does it at depth 0).
    void ApplyScreenActions();
    void RequestScreenChange() { screenChangePending = true; }

    // The front screens; each leaves the widget tree and is deleted by the
    // safe-delete list when it hands over, so these only point.
    SplashScreenWidget* splashScreen = nullptr;
    TitleScreen* titleScreen = nullptr;
    MainMenuScreen* mainMenuScreen = nullptr;
    std::unique_ptr<MemoryImage> loadingImage;

    // --- "app.ini" ---
    // Reads "app.ini" at path, then forces the values the game never takes
    // from it.
    void ReadAppIni(const std::string& path);
    bool skipSplash = false, skipMainMenu = false, wantTitleBackground = false, wantLevelEditor = false;
    SplashSettings splash;
    float speedBonus = -1.0f, speedPoints = -1.0f;
    // Reads "hivesave.bin" and settles the counter against the stores.
    void LoadGameCounterFile();
    bool counterLoaded = false;
    void SaveForFatalExit() override;

    // --- resources ---
    std::unique_ptr<ResourceManager> resources;
    // Loads a group whole and checks its identifiers; false (with the
    // manager's error text in loadError) on failure.
    bool LoadGroupNow(const std::string& group);
    bool BindGroup(const std::string& group);
    // Loads a group one resource at a time, counting loadDone; false on
    // failure or when shutdown interrupts.
    bool LoadGroupCounted(const std::string& group);
    // The first stage: "Init" and "TitleScreen" on the main thread.
    bool LoadFirstStage(const std::string& manifest);
    // Set by the loading thread when the second stage failed; the main
    // thread shows the box and ends the run.
    std::atomic<bool> loadFailed{false};
    bool loadFailureShown = false;
    std::mutex loadErrorMutex;
    std::string loadError;
    std::string manifestPath = "properties/resources.xml";
    // The process exit code: 1 after a fatal loading failure, 3 after a
    // failed script check.
    int exitCode = 0;
    // A picture by path; a missing file shows the "Missing file" box.
    std::unique_ptr<MemoryImage> LoadDisplayImage(const std::string& path);
    // One copy of each picture, shared by the manifest's images and the
    // fonts' sheets (either thread may ask); isNew when this call read it.
    std::shared_ptr<MemoryImage> GetSharedImage(const std::string& path, const std::string& variant,
                                                uint32_t alphaColor, bool& isNew);
    std::mutex sharedImagesMutex;
    std::map<std::string, std::shared_ptr<MemoryImage>> sharedImages;
    bool fontLoaderSet = false;
    std::array<std::unique_ptr<ImageFont>, 7> fonts;

    // --- the game screen ---
    // The game screen as the application holds it: the widget, what it
    // reads from it, and how it pauses it.
    std::unique_ptr<Widget> gameScreenWidget;
    std::function<void(bool paused)> setGameScreenPaused;
    void DestroyGameScreen();

    // --- the demo game (attract mode) ---
    // A demo plays for at most three minutes.
    static constexpr int32_t kDemoMaxSteps = 18000;
    bool demoPlaying = false;
    // The main menu has been asked for to end it.
    bool demoEnding = false;
    int32_t demoSteps = 0;
    // Demos alternate Classic and Relaxed, Classic first.
    int32_t demoCount = 0;
    // The mode the player had chosen, given back when the demo ends.
    int32_t modeBeforeDemo = kModeClassic;
    // The demo took the place of the first start's name question, which comes
    // back with the menu.
    bool demoReplacedNewPlayer = false;
    // During a demo no input reaches the game: a key, click, wheel or pad
    // button ends the demo; mouse motion alone does not (a nudged mouse should
    // not stop the show). True when the message is taken.
    bool DemoTakesInput(const MessageRecord& m);
    // Each update of a demo: the built-in player on, and the time limit.
    void DemoStep();
    void EndDemo();

    // --- scripted runs ---
    std::unique_ptr<ScriptRunner> script;
    bool headlessRun = false;
    // Set while the player's input is being recorded (--record).
    std::unique_ptr<Recorder> recorder;
    // Recorded and replayed runs keep the game's time in update steps, so that
    // a replay sees the same times however fast the recording ran.
    bool stepClock = false;
    // The window test screen: the framework starts, the game does not.
    bool testScreenOnly = false;
    // The state of the run as one JSON object.
    std::string StateJson();
    std::vector<std::pair<std::string, std::string>> StateFields();
    // The value of one field of it, as JSON text.
    std::string StateField(const std::string& name);
    bool WriteStateJson(const std::string& path);
    bool WriteShot(const std::string& path);
    // The build's number and date (the commit count and the commit's date).
    std::string buildNumber, buildDate;
    // The player's guide the package installs; the game has no web site.
    std::string helpUrl = "file:///usr/share/doc/meadowmash/README.md";
    std::string settingsFileName = "hivesave.bin";
    bool cheatKeys = false;

    // Dialogs hold the game paused while they live.
    void PauseGame(bool pause) override;
    int GetPauseCount() const override { return pauseCount; }
    int32_t pauseCount = 0;

    // --- GameServices ---
    // The font table and the picture loader come with resource loading and
    // give none yet; resources by id are none while resourceManager is null.
    Font* GetFont(int index) override;
    Image* GetResourceImage(const std::string& id) override;
    Font* GetResourceFont(const std::string& id) override;
    int GetResourceSound(const std::string& id) override;
    std::unique_ptr<MemoryImage> LoadImage(const std::string& path) override;
    void PlaySound(const std::string& id) override;
    void PlayButtonSound() override;
    MusicInterface* GetMusic() override;
    SongTracker songTracker;
    void FadeToMenuMusic() override;
    void FadeToGameMusic() override;
    ProfileManager* GetProfiles() override { return profiles.get(); }
    HighScoreTable* GetHighScores() override { return highScores.get(); }
    int GetGameMode() const override { return gameMode; }
    void SetGameMode(int mode) override { gameMode = mode; }
    int TakeGameId() override;
    int GetMaxLevels() const override { return maxLevels; }
    float GetSpeedBonus() const override { return speedBonus; }
    float GetSpeedPoints() const override { return speedPoints; }
    std::string GetVersion() const override { return productVersion; }
    std::string GetBuildNumber() const override { return buildNumber; }
    std::string GetBuildDate() const override { return buildDate; }
    // Screens and dialogs that are not built yet say so on the debug output
    // and show nothing.
    void ShowTitleScreen() override;
    void LeaveTitleScreen() override;
    void StartGame(int mode) override;
    void RequestMainMenu() override;
    void StartDemo() override;
    void ShowOptionsDialog() override;
    void ShowHelpDialog() override;
    void ShowCreditsDialog() override;
    void ShowHighScoresDialog() override;
    void ShowPauseMenu() override;
    void ShowNewPlayerDialog() override;
    void ShowChoosePlayerDialog() override;
    void ShowStartGameDialog() override;
    void ShowResumeSavedGameDialog(int mode) override;
    void OpenMessageBox(const MessageBoxRequest& box) override;
    // What GameServices shares with the framework's application.
    using ZestAppBase::AddDialog;
    using ZestAppBase::KillDialog;
    using ZestAppBase::SwitchScreenMode;
    Dialog* GetDialog(int id) override { return ZestAppBase::GetDialog(id); }
    void AddDialog(int id, Dialog* dialog) override { ZestAppBase::AddDialog(id, dialog); }
    bool KillDialog(int id) override { return ZestAppBase::KillDialog(id); }
    void SafeDeleteWidget(Widget* widget) override { ZestAppBase::SafeDeleteWidget(widget); }
    double GetMusicVolume() const override { return ZestAppBase::GetMusicVolume(); }
    void SetMusicVolume(double volume) override { ZestAppBase::SetMusicVolume(volume); }
    double GetSfxVolume() const override { return ZestAppBase::GetSfxVolume(); }
    void SetSfxVolume(double volume) override { ZestAppBase::SetSfxVolume(volume); }
    bool IsWindowed() const override { return window.windowed; }
    bool IsWindowedImpossible() const override { return window.windowedImpossible; }
    bool Is3D() const override { return window.Is3D(); }
    bool Is3DPossible() const override { return window.threeDTest.Possible(); }
    bool Is3DRecommended() const override { return window.threeDTest.Recommended(); }
    void SwitchScreenMode(bool windowed, bool want3D, bool force) override {
        ZestAppBase::SwitchScreenMode(windowed, want3D, force);
    }
    // A failed loading never counts as complete.
    bool IsLoadingComplete() const override { return ZestAppBase::IsLoadingComplete() && !loadFailed; }
    double GetLoadingProgress() const override { return ZestAppBase::GetLoadingProgress(); }
    bool OpenUrl(const std::string& url, bool quitAfter) override { return ZestAppBase::OpenUrl(url, quitAfter); }
    void Shutdown() override { ZestAppBase::Shutdown(); }
    bool GetShowWelcome() const override { return showWelcome; }
    void SetShowWelcome(bool show) override { showWelcome = show; }
    void DrawDimmer(Graphics& g) override;
    bool GetHelpFlag() const override { return helpFlag; }
    void SetHelpFlag(bool show) override { helpFlag = show; }
    bool GetTipFlag() const override { return tipFlag; }
    void SetTipFlag(bool seen) override { tipFlag = seen; }
    // Kept in the current player's settings; plain while nobody plays.
    bool GetReduceMotion() const override;
    void SetReduceMotion(bool reduce) override;
    // What the framework's dialog fades and shakes ask.
    bool ReduceMotion() const override { return GetReduceMotion(); }
    GameScreenView* GetGameScreen() override { return gameScreen; }

    int32_t gameMode = kModeClassic;
    // Kept in "hivesave.bin" once start-up reads and writes it.
    int32_t nextGameId = 1;
    // Classic levels; "app.ini" may say otherwise (the shipped one says 120).
    int32_t maxLevels = 100;
    bool showWelcome = true;
    // Plain until they are the current player's settings.
    bool helpFlag = false, tipFlag = false;
    bool reduceMotion = false;
    GameScreenView* gameScreen = nullptr;
    // Made by start-up once it reads the players, the scores and
    // "sounds.ini"; they write their files when they go, so until then none.
    std::unique_ptr<ProfileManager> profiles;
    std::unique_ptr<HighScoreTable> highScores;
    std::unique_ptr<SoundCueTable> soundCues;

    // The key each held pad key was sent as, so its release goes to the same
    // key even when a dialog opened in between.
    std::map<uint32_t, int> padKeysHeld;

    // Quit after this many update steps (0: run until asked to quit).
    int32_t quitAfterUpdates = 0;
    // The name=value parameters given on the command line (they have no effect).
    std::vector<std::pair<std::string, std::string>> commandLineParams;

private:
    // Makes the game screen for gameMode (gameScreenWidget, gameScreen and
    // setGameScreenPaused), or leaves it null.
    void CreateGameScreen();
};

}  // namespace Zest
