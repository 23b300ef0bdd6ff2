#pragma once
#include "framework/app/ZestAppBase.h"
#include "framework/widgets/DialogHost.h"

namespace Zest {

// The game's application object: the game's identity and display settings on
// top of the framework. Screens, resources and the front end attach here.
class GameApp : public ZestAppBase, public DialogHost {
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

    // Quit after this many update steps (0: run until asked to quit).
    int32_t quitAfterUpdates = 0;
    // The name=value parameters given on the command line (they have no effect).
    std::vector<std::pair<std::string, std::string>> commandLineParams;
};

}  // namespace Zest
