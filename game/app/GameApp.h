#pragma once
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "framework/app/ZestAppBase.h"
#include "game/app/GameAudio.h"
#include "game/app/GameLoader.h"
#include "game/app/GameResources.h"
#include "game/app/PadMapping.h"
#include "game/app/ScreenManager.h"
#include "game/frontend/SplashScreenWidget.h"
#include "game/players/GameCounter.h"
#include "game/players/PlayerSettings.h"
#include "game/screen/GameServices.h"

namespace Zest {

class ImageFont;
class Recorder;
class ScriptRunner;
class SoundCueTable;

// The game's application object: the game's identity and display settings on
// top of the framework, and the services the screens and dialogs reach it
// through (GameServices): resources, sound and music, the players' files,
// the options, the dialogs. The screens themselves belong to the screen
// manager (screens).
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
    void OnShutdown() override;
    void UpdateTick() override;
    void OnInitComplete() override;
    void SetWindowIcon();
    void HandleCommandLineParam(const std::string& name, const std::string& value) override;
    // Pad keys become the keys they mean where the input goes; a demo ends on
    // the player's input; the rest as the framework handles it.
    void HandleMessage(const MessageRecord& m) override;
    PadTarget CurrentPadTarget();
    // A tester's report beside a debug screenshot, opened for editing.
    void WriteTesterReport(const std::string& fileName) override;
    // The text of that report.
    std::string TesterReportText();

    // The splash, title, menu and game screens.
    std::unique_ptr<ScreenManager> screens;
    std::unique_ptr<MemoryImage> loadingImage;

    // --- "app.ini" ---
    // Reads "app.ini" at path: the splash, the level count and the speed
    // values are the file's to choose (its other keys have no effect).
    void ReadAppIni(const std::string& path);
    SplashSettings splash;
    float speedBonus = -1.0f, speedPoints = -1.0f;
    // Reads "hivesave.bin" and settles the counter against the stores.
    void LoadGameCounterFile();
    bool counterLoaded = false;
    void SaveForFatalExit() override;

    // --- resources ---
    GameLoader loader{*this};
    // The first stage, then the splash.
    bool LoadFirstStage(const std::string& manifest);
    bool loadFailureShown = false;
    std::string manifestPath = "properties/resources.xml";
    // The process exit code: 1 after a fatal loading failure, 3 after a
    // failed script check.
    int exitCode = 0;
    // A picture by path; a missing file shows the "Missing file" box.
    std::unique_ptr<MemoryImage> LoadDisplayImage(const std::string& path);
    std::array<std::unique_ptr<ImageFont>, 7> fonts;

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
    std::unique_ptr<LoopingSound> MakeLoopingSound(const std::string& id) override;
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
    bool SavePlayer() override;
    int GetMaxLevels() const override { return maxLevels; }
    float GetSpeedBonus() const override { return speedBonus; }
    float GetSpeedPoints() const override { return speedPoints; }
    std::string GetVersion() const override { return productVersion; }
    std::string GetBuildNumber() const override { return buildNumber; }
    std::string GetBuildDate() const override { return buildDate; }
    void ShowTitleScreen() override { screens->Request(ScreenManager::Action::Title); }
    void LeaveTitleScreen() override { screens->Request(ScreenManager::Action::Menu); }
    void StartGame(int mode) override;
    void RequestMainMenu() override { screens->RequestMenuFromGame(); }
    void StartDemo() override { screens->StartDemo(); }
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
    using ZestAppBase::NextRand;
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
    bool IsLoadingComplete() const override { return ZestAppBase::IsLoadingComplete() && !loader.Failed(); }
    double GetLoadingProgress() const override { return ZestAppBase::GetLoadingProgress(); }
    bool OpenUrl(const std::string& url, bool quitAfter) override { return ZestAppBase::OpenUrl(url, quitAfter); }
    void Shutdown() override { ZestAppBase::Shutdown(); }
    uint32_t NextRand() override { return ZestAppBase::NextRand(); }
    void NoteStartupMoment(const char* what) override;
    void PostInput(const MessageRecord& m, bool own) override;
    bool InputPending() const override { return !messageQueue.empty(); }
    bool GetShowWelcome() const override { return showWelcome; }
    void SetShowWelcome(bool show) override { showWelcome = show; }
    void DrawDimmer(Graphics& g) override;
    // The help, tip and motion flags are the current player's settings,
    // saved when they change; plain values while nobody plays.
    bool GetHelpFlag() const override;
    void SetHelpFlag(bool show) override;
    bool GetTipFlag() const override;
    void SetTipFlag(bool seen) override;
    bool GetReduceMotion() const override;
    void SetReduceMotion(bool reduce) override;
    // What the framework's dialog fades and shakes ask.
    bool ReduceMotion() const override { return GetReduceMotion(); }
    GameScreenView* GetGameScreen() override { return screens->Game(); }

    int32_t gameMode = kModeClassic;
    // Kept in "hivesave.bin" once start-up reads and writes it.
    int32_t nextGameId = 1;
    // Classic levels; "app.ini" may say otherwise (the shipped one says 120).
    int32_t maxLevels = 100;
    bool showWelcome = true;
    // The flags while nobody plays.
    bool helpFlag = true, tipFlag = false, reduceMotion = false;
    // Saves of the player's files that failed (each is logged).
    int32_t saveFailures = 0;
    // Made by start-up once it reads the players, the scores and
    // "sounds.ini"; until then none.
    std::unique_ptr<ProfileManager> profiles;
    std::unique_ptr<HighScoreTable> highScores;
    std::unique_ptr<SoundCueTable> soundCues;
    PadKeys padKeys;

    // Quit after this many update steps (0: run until asked to quit).
    int32_t quitAfterUpdates = 0;
    // The name=value parameters given on the command line (they have no effect).
    std::vector<std::pair<std::string, std::string>> commandLineParams;

private:
    // During a demo no input reaches the game: a key, click, wheel or pad
    // button ends the demo; mouse motion alone does not (a nudged mouse should
    // not stop the show). True when the message is taken.
    bool DemoTakesInput(const MessageRecord& m);
    // A player setting changed: the player's file is saved.
    void SetPlayerFlag(uint8_t PlayerSettings::*flag, bool value, bool& plain);
};

}  // namespace Zest
