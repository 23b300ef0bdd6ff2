#pragma once
#include <memory>
#include "framework/app/ZestAppBase.h"
#include "game/screen/GameServices.h"

namespace Zest {

class SoundCueTable;

// The game's application object: the game's identity and display settings on
// top of the framework. Screens, resources and the front end attach here,
// and reach it only through GameServices.
class GameApp : public ZestAppBase, public GameServices {
public:
    GameApp();
    ~GameApp() override;

    void UpdateTick() override;
    void OnInitComplete() override;
    void SetWindowIcon();
    void HandleCommandLineParam(const std::string& name, const std::string& value) override;
    // A tester's report beside a debug screenshot, opened for editing.
    void WriteTesterReport(const std::string& fileName) override;
    // The text of that report.
    std::string TesterReportText();

    // 100 title, 101 main menu, 103 game, 104 exit; 0 before the first screen.
    int32_t screenState = 0;
    std::string buildNumber = "1.0";
    std::string buildDate = "July 13, 2006";
    std::string helpUrl = "https://larkfield.games/meadowmash/help";
    std::string settingsFileName = "hivesave.bin";
    bool cheatKeys = false;

    // Dialogs hold the game paused while they live.
    void PauseGame(bool pause) override { pauseCount += pause ? 1 : (pauseCount > 0 ? -1 : 0); }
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
    MusicInterface* GetMusic() override { return music.get(); }
    void FadeToMenuMusic() override;
    void FadeToGameMusic() override;
    ProfileManager* GetProfiles() override { return profiles.get(); }
    HighScoreTable* GetHighScores() override { return highScores.get(); }
    int GetGameMode() const override { return gameMode; }
    void SetGameMode(int mode) override { gameMode = mode; }
    int TakeGameId() override { return nextGameId++; }
    int GetMaxLevels() const override { return maxLevels; }
    std::string GetVersion() const override { return productVersion; }
    std::string GetBuildNumber() const override { return buildNumber; }
    std::string GetBuildDate() const override { return buildDate; }
    // Screens and dialogs that are not built yet say so on the debug output
    // and show nothing.
    void ShowTitleScreen() override;
    void LeaveTitleScreen() override;
    void StartGame(int mode) override;
    void RequestMainMenu() override;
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
    bool IsLoadingComplete() const override { return ZestAppBase::IsLoadingComplete(); }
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
    GameScreenView* GetGameScreen() override { return gameScreen; }

    int32_t gameMode = kModeClassic;
    // Kept in "hivesave.bin" once start-up reads and writes it.
    int32_t nextGameId = 1;
    // Classic levels; "app.ini" may say otherwise (the shipped one says 120).
    int32_t maxLevels = 100;
    bool showWelcome = true;
    // Plain until they are the current player's settings.
    bool helpFlag = false, tipFlag = false;
    GameScreenView* gameScreen = nullptr;
    // Made by start-up once it reads the players, the scores and
    // "sounds.ini"; they write their files when they go, so until then none.
    std::unique_ptr<ProfileManager> profiles;
    std::unique_ptr<HighScoreTable> highScores;
    std::unique_ptr<SoundCueTable> soundCues;

    // Quit after this many update steps (0: run until asked to quit).
    int32_t quitAfterUpdates = 0;
    // The name=value parameters given on the command line (they have no effect).
    std::vector<std::pair<std::string, std::string>> commandLineParams;
};

}  // namespace Zest
